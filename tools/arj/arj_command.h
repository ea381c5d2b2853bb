// The ARJ adapter's reading of an arj command line:
//
//   arj <command> [-switches...] <archive>[.ARJ] [base\] [names...] [-switches]
//
// The command is the first word; every later word that begins with "-" is a
// switch (a word "--" ends the switches, so that later words are names even
// when they begin with "-"); the first other word is the archive, a next word
// ending in "\" or "/" the base folder, and the rest names. After the
// archive, a word that names an existing file is a name even when it begins
// with "-": a file called "-hcDEL" must never become arj's switch that runs a
// command.
#pragma once

#include <string>
#include <vector>

namespace arj {

enum class Kind { kExtract, kList, kPack, kDelete, kRead, kOther };

struct ArjCommand {
  std::string command;  // as typed ("A" and "a" alike to arj)
  Kind kind = Kind::kOther;
  bool flatExtract = false;  // "e": without the stored folders
  bool move = false;         // "m"
  std::vector<std::string> switches;
  std::string archive;
  std::string baseFolder;  // "" when none was given
  std::vector<std::string> names;

  bool Has(const std::string& sw) const;            // exactly this switch (case-insensitive)
  bool HasPrefix(const std::string& prefix) const;  // a switch beginning so
};

// The user's switches to hand on to arj, without those whose prefix is in
// drop (the adapter does their work itself), and "-+" so that the ARJ_SW
// variable cannot add switches the adapter does not see.
std::vector<std::string> PassedSwitches(const ArjCommand& cmd,
                                        const std::vector<std::string>& drop);

// The value of the first switch with this prefix ("-ht" in "-htC:\OUT"), or "".
std::string SwitchValue(const ArjCommand& cmd, const std::string& prefix);

// isFile tells whether a word names an existing file (null: none does).
bool ParseArjCommand(const std::vector<std::string>& words, ArjCommand& cmd, std::string& error,
                     bool (*isFile)(const std::string&) = nullptr);

// The file test the adapter uses: the word resolves (as a DOS or host path)
// to an existing file or folder.
bool WordNamesFile(const std::string& word);

}  // namespace arj
