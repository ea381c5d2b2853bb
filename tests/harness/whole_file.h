// Files that one process writes and another waits for: a reader that finds
// the file finds it whole, because it is written under another name beside
// it and then renamed into place. Small enough for the helper programs that
// the tests start.
#pragma once

#include <string>
#include <string_view>

namespace harness {

// Writes `bytes` to `path` so that the file appears whole or not at all.
bool WriteWhole(const std::string& path, std::string_view bytes);
// Adds `text` at the end of `path` (made when missing) the same way: a
// reader sees the old or the new contents, never half a line.
bool AppendWhole(const std::string& path, std::string_view text);
// The file's contents, "" when it cannot be read.
std::string ReadWhole(const std::string& path);
// Waits until `path` exists (written by WriteWhole, so whole); false after
// `seconds`.
bool WaitForFile(const std::string& path, double seconds = 10);
// Waits until the file holds at least `count` lines; false after `seconds`.
bool WaitForLines(const std::string& path, size_t count, double seconds = 10);

}  // namespace harness
