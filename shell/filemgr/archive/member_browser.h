// The scrolling list of an archive's member names inside the archive
// window: 15 names a page at column 33 from row 6.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace filemgr {

// What Enter or Alt-V does on a member; its result replaces the key
// (Enter ends the browser, 0 goes on).
using MemberActionFn = std::function<uint8_t(const std::string& name, uint8_t key)>;

// Shows the names from the first and waits; returns Enter, Esc, Alt-N or
// Alt-E, with `selected` the 0-based position of the current name.
uint8_t MemberBrowser(const std::vector<std::string>& names, const MemberActionFn& action,
                      size_t& selected);

}  // namespace filemgr
