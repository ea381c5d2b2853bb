// The texts a pane shows: an entry's line, its date and time, the totals.
#pragma once

#include <cstdint>
#include <string>

#include "shell/filemgr/pane/dir_list.h"

namespace filemgr {

// "Mar 05,1996    " in a single pane, "03/05/96 " in a dual pane.
std::string DateText(uint32_t packed, bool dualPane);
// " 1:05p", "12:30p", " 0:15a".
std::string TimeText(uint32_t packed);

// The entry as the pane shows it in its view and pane mode.
std::string FormatEntryLine(const DirEntry& e, const PaneState& pane);

// A count or size with thousands commas up to nine digits, as the totals
// line writes it; 64 bits, so that totals never wrap.
std::string CountText(int64_t value);

// The path for the frame's top: without its trailing "\" (a root keeps it),
// shortened to its first 2 characters, 11h and its last `room` - 3 when it
// is longer than `room`.
std::string ShortenedPath(const std::string& path, int room);

}  // namespace filemgr
