/*
 * Turns switch text into a DirOptions and applies those choices to the entries found. Each switch
 * goes through ApplyOne, which sets a flag, reads the letters of /A or /O, or undoes an earlier
 * choice, so a later switch overrides an earlier one on the same struct. The /O letters are
 * checked while they are parsed, and SortEntries relies on that when it reads them back.
 */
#include "tools/command/dir/dir_options.h"

#include <algorithm>

#include "host/dos/attributes.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/switches.h"

namespace command {
namespace {

// 0 stands for a letter that names no attribute, which ApplyAttributes takes as an error.
uint8_t AttributeOfLetter(char letter) {
  switch (letter) {
    case 'D':
      return dos::kAttrDirectory;
    case 'R':
      return dos::kAttrReadOnly;
    case 'H':
      return dos::kAttrHidden;
    case 'A':
      return dos::kAttrArchive;
    case 'S':
      return dos::kAttrSystem;
    default:
      return 0;
  }
}

// The letters after "A" or "O", without a leading ":".
std::string LettersAfter(const std::string& sw) {
  std::string rest = sw.substr(1);
  if (!rest.empty() && rest.front() == ':') rest.erase(0, 1);
  return rest;
}

// Each /A starts from empty masks, so it replaces an earlier one. A "-" counts only for the next
// letter: "-DH" excludes folders and requires hidden.
bool ApplyAttributes(const std::string& letters, DirOptions& options) {
  options.allAttributes = true;
  options.required = options.excluded = 0;
  bool negate = false;
  for (char c : letters) {
    if (c == '-' && !negate) {
      negate = true;
      continue;
    }
    uint8_t attr = AttributeOfLetter(c);
    if (attr == 0) return false;
    (negate ? options.excluded : options.required) |= attr;
    negate = false;
  }
  // A "-" with no letter after it makes the switch invalid.
  return !negate;
}

bool ApplyOrder(const std::string& letters, DirOptions& options) {
  if (letters.empty()) {
    // Plain /O puts folders first and sorts by name within each group.
    options.order = "GN";
    return true;
  }
  bool negate = false;
  options.order.clear();
  for (char c : letters) {
    if (c == '-' && !negate) {
      negate = true;
      continue;
    }
    if (std::string_view("NEDSG").find(c) == std::string_view::npos) return false;
    // The sign is stored only together with its letter, so order does not end in "-".
    if (negate) options.order += '-';
    options.order += c;
    negate = false;
  }
  return !negate;
}

// The switches that only turn something on.
bool* FlagOf(const std::string& name, DirOptions& options) {
  if (name == "P") return &options.pause;
  if (name == "W") return &options.wide;
  if (name == "B") return &options.bare;
  if (name == "L") return &options.lower;
  if (name == "S") return &options.subdirs;
  return nullptr;
}

// /C and /CH show DoubleSpace ratios: no drive of this system is compressed.
bool IsCompressionSwitch(const std::string& name) { return name == "C" || name == "CH"; }

// Only the bare letter is taken: "-A" drops the /A choice, while "-A:H" is refused.
bool TurnOff(const std::string& name, DirOptions& options) {
  if (bool* flag = FlagOf(name, options)) {
    *flag = false;
  } else if (name == "A") {
    options.allAttributes = false;
    options.required = options.excluded = 0;
  } else if (name == "O") {
    options.order.clear();
  } else {
    return IsCompressionSwitch(name);
  }
  return true;
}

// Reads sw[0], so sw must not be empty; ApplyDirSwitches checks that. Flags have to match as a
// whole, A and O by their first letter.
bool ApplyOne(const std::string& sw, DirOptions& options) {
  if (sw.size() > 1 && sw[0] == '-') return TurnOff(sw.substr(1), options);
  if (bool* flag = FlagOf(sw, options)) {
    *flag = true;
    return true;
  }
  if (sw[0] == 'A') return ApplyAttributes(LettersAfter(sw), options);
  if (sw[0] == 'O') return ApplyOrder(LettersAfter(sw), options);
  return IsCompressionSwitch(sw);
}

// "GOLF.EXE" gives "GOLF"; a name that starts with a dot is kept whole.
std::string NamePart(const std::string& name) {
  size_t dot = name.find('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string ExtensionPart(const std::string& name) {
  size_t dot = name.find('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

// <0, 0, >0 for one sort letter.
int CompareBy(char key, const dos::SearchRec& a, const dos::SearchRec& b) {
  switch (key) {
    case 'N':
      return NamePart(a.name).compare(NamePart(b.name));
    case 'E':
      return ExtensionPart(a.name).compare(ExtensionPart(b.name));
    case 'D':
      return a.time < b.time ? -1 : a.time > b.time ? 1 : 0;
    case 'S':
      return a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
    case 'G': {
      bool aDir = a.attr & dos::kAttrDirectory, bDir = b.attr & dos::kAttrDirectory;
      // Folders come before files; "-G" turns that round.
      return aDir == bDir ? 0 : aDir ? -1 : 1;
    }
    default:
      return 0;
  }
}

}  // namespace

// Switches ahead of the refused one have already changed options by the time this returns.
std::string ApplyDirSwitches(const std::vector<std::string>& switches, DirOptions& options) {
  for (const std::string& sw : switches)
    if (sw.empty() || !ApplyOne(sw, options)) return "/" + sw;
  return {};
}

// Words in the value that are not switches are dropped.
std::vector<std::string> SwitchesOf(const std::string& text) {
  return SeparateSwitches(SplitWords(text, WordRules::kInternal)).switches;
}

bool AttributesWanted(const DirOptions& options, uint8_t attr) {
  // With both masks 0 every entry passes.
  return (attr & options.required) == options.required && (attr & options.excluded) == 0;
}

void SortEntries(const std::string& order, std::vector<dos::SearchRec>& entries) {
  if (order.empty()) return;
  // "." and ".." stay first, as DOS keeps them.
  auto first = std::find_if(entries.begin(), entries.end(), [](const dos::SearchRec& rec) {
    return rec.name != "." && rec.name != "..";
  });
  std::stable_sort(first, entries.end(),
                   [&order](const dos::SearchRec& a, const dos::SearchRec& b) {
                     for (size_t i = 0; i < order.size(); ++i) {
                       // With "G-S", the step at index 1 finds "-" and moves on to S, so among
                       // files the larger ones come first.
                       bool reverse = order[i] == '-';
                       char key = reverse ? order[++i] : order[i];
                       int result = CompareBy(key, a, b);
                       if (result != 0) return reverse ? result > 0 : result < 0;
                     }
                     // Ties fall back to ascending names, even under a reversed letter.
                     return a.name < b.name;
                   });
}

}  // namespace command
