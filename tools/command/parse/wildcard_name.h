// DOS wildcard targets ("COPY *.TXT *.BAK", "REN A?.DOC B?.DOC"): a target
// pattern applied to each source name, the name and extension fields apart.
#pragma once

#include <string>
#include <string_view>

namespace command {

bool HasWildcards(std::string_view name);

// The name a source gets under a target pattern: "?" keeps the source's
// character at that place, "*" the rest of the source's field, any other
// character stands as it is. A pattern of "*" alone keeps the whole name.
std::string MapWildcardName(std::string_view source, std::string_view pattern);

}  // namespace command
