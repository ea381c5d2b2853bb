// DOS text files as the shell reads and writes them: lines ending in CR LF
// (split as base::SplitDosLines splits them), read cut to a fixed length,
// written whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace menu {

// The shell's name for base::SplitDosLines.
inline std::vector<std::string> SplitTextLines(std::string_view text, size_t maxLen) {
  return base::SplitDosLines(text, maxLen);
}
// Each line followed by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);

// The whole file; the DOS error code, 0 on success.
int ReadWholeFile(const std::string& dosPath, std::string& text);
int ReadTextLines(const std::string& dosPath, size_t maxLen, std::vector<std::string>& lines);

// Creates (or truncates) the file and writes `content`; with `durable` the
// data reaches the disk before the call returns. The DOS error code.
int WriteWholeFile(const std::string& dosPath, std::string_view content, bool durable);

// Makes what was written to the file durable. The DOS error code.
int SyncFile(const std::string& dosPath);
// Renames a file by the DOS service (fails when `to` exists).
int RenameFile(const std::string& from, const std::string& to);

// Replaces the file so that a reader finds the old or the new file whole at
// every moment: a temporary file beside it, flushed to disk, renamed over it.
// A read-only file or a directory of that name is left alone (5, access
// denied). The DOS error code.
int WriteFileDurably(const std::string& dosPath, std::string_view content);

}  // namespace menu
