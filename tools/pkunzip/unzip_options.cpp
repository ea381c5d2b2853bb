/*
 * Turns the words of the command line into UnzipOptions. ReadSwitchesAndArchive takes the
 * switches, handing them to ParseSwitch, and the archive name; the next word may be the target,
 * and the rest are member specs. On false the options may be partly filled and error holds the
 * message.
 */
#include "tools/pkunzip/unzip_options.h"

#include <sys/stat.h>

#include "tools/archive/argument_paths.h"
#include "tools/archive/tool_start.h"

namespace pkunzip {
namespace {

// No letters means all three attributes; commas between letters are accepted, as in "r,h".
bool SetAttributeLetters(const std::string& letters, bool restore, UnzipOptions& o,
                         std::string& error) {
  if (letters.empty()) {
    o.restoreReadOnly = o.restoreHidden = o.restoreSystem = restore;
    return true;
  }
  for (char c : letters) {
    switch (c) {
      case 'r':
      case 'R':
        o.restoreReadOnly = restore;
        break;
      case 'h':
      case 'H':
        o.restoreHidden = restore;
        break;
      case 's':
      case 'S':
        o.restoreSystem = restore;
        break;
      case ',':
        break;
      default:
        error = std::string("Unknown attribute letter '") + c + "' in -J";
        return false;
    }
  }
  return true;
}

// Reads a word letter by letter after its switch character, so "-do" sets two options. When
// several actions are given the last one wins: "-tv" lists.
bool ParseSwitch(const std::string& word, UnzipOptions& o, std::string& error) {
  for (size_t i = 1; i < word.size(); ++i) {
    char c = word[i];
    switch (c) {
      case 'o':
      case 'O':
        o.overwrite = true;
        break;
      case 'd':
      case 'D':
        o.restoreFolders = true;
        break;
      case 't':
      case 'T':
        o.action = Action::kTest;
        break;
      case 'v':
      case 'V':
        o.action = Action::kView;
        break;
      case 'J':
        // The rest of the word belongs to J, so it must come last: "-doJrh" sets overwrite and
        // folders, then restores r and h. Unlike the other letters, J and j differ in meaning.
        return SetAttributeLetters(word.substr(i + 1), true, o, error);
      case 'j':
        return SetAttributeLetters(word.substr(i + 1), false, o, error);
      case '@':
        o.action = Action::kNameList;
        // The list name also takes the rest of the word, whatever letters it contains.
        o.listFile = word.substr(i + 1);
        if (o.listFile.empty()) {
          error = "-@ needs the name of the list file";
          return false;
        }
        return true;
      default:
        error = "Unknown option: " + word;
        return false;
    }
  }
  return true;
}

// The spelling is judged first and the disk is asked last, so "DOCS" is a target if such a folder
// exists and a member name otherwise.
bool IsTargetWord(const std::string& word) {
  if (word.empty()) return false;
  char last = word.back();
  if (last == '\\' || last == '/') return true;
  if (word.size() >= 2 && word[1] == ':') return true;
  if (word.front() == '/') return true;
  std::string host;
  struct stat st;
  return archive::ResolveWord(word, true, host) == 0 && stat(host.c_str(), &st) == 0 &&
         S_ISDIR(st.st_mode);
}

}  // namespace

bool ParseUnzipOptions(const std::vector<std::string>& words, UnzipOptions& options,
                       std::string& error) {
  options = {};
  size_t i = 0;
  auto parseSwitch = [&](const std::string& word, std::string& e) {
    return ParseSwitch(word, options, e);
  };
  if (!archive::ReadSwitchesAndArchive(words, parseSwitch, options.archive, i, error)) return false;
  // Only the word right after the archive can be the target; a later folder name is taken as a
  // member spec.
  if (i < words.size() && IsTargetWord(words[i])) options.target = words[i++];
  for (; i < words.size(); ++i) options.specs.push_back(words[i]);
  return true;
}

}  // namespace pkunzip
