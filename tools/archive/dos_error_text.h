// Short texts for the DOS errors the archivers report.
#pragma once

#include <string>

namespace archive {

std::string DosErrorText(int code);
// The text of a host errno value, through its DOS error.
std::string HostErrorText(int hostErrno);

}  // namespace archive
