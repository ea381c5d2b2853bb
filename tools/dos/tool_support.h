// What the DOS programs share: their words, reading their command tails, the
// messages that name what they failed on, and the files a pattern matches.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos/search.h"
#include "tools/command/parse/file_param.h"
#include "tools/command/parse/switches.h"
#include "tools/dos/dos_tool.h"

namespace dostools {

namespace msg {
inline constexpr char kInvalidSwitch[] = "Invalid switch - ";
inline constexpr char kInvalidParameter[] = "Invalid parameter - ";
inline constexpr char kTooManyParameters[] = "Too many parameters - ";
inline constexpr char kRequiredParameterMissing[] = "Required parameter missing";
inline constexpr char kInvalidNumberOfParameters[] = "Invalid number of parameters";
inline constexpr char kFileNotFoundNamed[] = "File not found - ";
inline constexpr char kInvalidPath[] = "Invalid path - ";
inline constexpr char kNotResettingSystem[] = "Not resetting system file - ";
inline constexpr char kNotResettingHidden[] = "Not resetting hidden file - ";
}  // namespace msg

// The words of a command tail (blanks, ",", ";" and "=" separate, "/"
// starts a switch, double quotes group), switches apart.
command::Arguments ReadArguments(const std::string& tail);

// Says "Invalid switch - /X" for the first switch not allowed; true when
// there was one.
bool RefuseSwitches(const ToolCall& call, const command::Arguments& args,
                    std::initializer_list<std::string_view> allowed);

void Say(const ToolCall& call, std::string_view text);
void SayLine(const ToolCall& call, std::string_view text);

// DOS's words for an error met on a name: "Access denied - C:\X.TXT"; the
// critical errors name their drive instead ("Write protect error writing
// drive C").
std::string ErrorNaming(int code, std::string_view name);

// True for the errors that end a program's work on the drive.
bool IsDriveError(int code);

// A full DOS path made of a folder (full) and a name.
std::string InFolder(const std::string& folder, const std::string& name);

// True when the folder (a full DOS path) is, or holds, the current
// directory of its drive.
bool HoldsCurrentDirectory(const std::string& fullPath);

// The entries of a folder (full DOS path) that match the pattern and mask
// (hidden, system and directory entries only when the mask holds them). "."
// and ".." are left out. Returns 0 (also when none match) or the DOS error.
int MatchingEntries(const std::string& folder, const std::string& pattern, uint8_t mask,
                    std::vector<dos::SearchRec>& entries);

}  // namespace dostools
