/*
 * Turns the command words into a ZipOptions. The shared reader takes the switches and the archive
 * name, passing each switch word to the letter parser here; the words after the name are then
 * sorted into list files and patterns. Nothing is checked against the disk.
 */
#include "tools/pkzip/zip_options.h"

#include "tools/archive/tool_start.h"

namespace pkzip {
namespace {

// Returns false with o untouched when the letter is no mode, which lets the caller read it as a
// switch of its own.
bool SetCompression(char mode, ZipOptions& o) {
  switch (mode) {
    case 'x':
    case 'X':
      o.level = 9;
      return true;
    case 'n':
    case 'N':
      o.level = 6;
      return true;
    case 'f':
    case 'F':
      o.level = 3;
      return true;
    case 's':
    case 'S':
      o.level = 1;
      return true;
    case '0':
      o.store = true;
      return true;
    default:
      return false;
  }
}

// Letters are taken left to right and a later action replaces an earlier one: "-uf" freshens. Case
// matters only for p and P.
bool ParseSwitch(const std::string& word, ZipOptions& o, std::string& error) {
  for (size_t i = 1; i < word.size(); ++i) {
    char c = word[i];
    switch (c) {
      case 'a':
      case 'A':
        o.action = Action::kAdd;
        break;
      case 'u':
      case 'U':
        o.action = Action::kUpdate;
        break;
      case 'f':
      case 'F':
        o.action = Action::kFreshen;
        break;
      case 'd':
      case 'D':
        o.action = Action::kDelete;
        break;
      case 'v':
      case 'V':
        o.action = Action::kView;
        break;
      case 'm':
      case 'M':
        o.move = true;
        break;
      case 'r':
      case 'R':
        o.recurse = true;
        break;
      case 'p':
        o.relativePaths = true;
        break;
      case 'P':
        o.givenPaths = true;
        break;
      case 'e':
      case 'E':
        // The next letter is consumed only if it names a mode: "-esr" gives level 1 and recursion,
        // "-er" gives level 6 and recursion, and "-ef" means fast, not freshen.
        if (i + 1 < word.size() && SetCompression(word[i + 1], o)) {
          ++i;
        } else {
          o.level = 6;
        }
        break;
      case '@':
        if (i + 1 >= word.size()) {
          error = "-@ needs the name of a list file";
          return false;
        }
        o.listFiles.push_back(word.substr(i + 1));
        // The rest of the word is the file name, so no switch can follow in it.
        return true;
      default:
        error = "Unknown option: " + word;
        return false;
    }
  }
  return true;
}

}  // namespace

bool ParseZipOptions(const std::vector<std::string>& words, ZipOptions& options,
                     std::string& error) {
  options = {};
  size_t i = 0;
  auto parseSwitch = [&](const std::string& word, std::string& e) {
    return ParseSwitch(word, options, e);
  };
  if (!archive::ReadSwitchesAndArchive(words, parseSwitch, options.archive, i, error)) return false;
  for (; i < words.size(); ++i) {
    const std::string& w = words[i];
    // A lone "@" is kept as a pattern. From here on a word starting with "-" is a pattern too,
    // since switches end at the archive name.
    if (w.size() > 1 && w[0] == '@') {
      options.listFiles.push_back(w.substr(1));
    } else {
      options.specs.push_back(w);
    }
  }
  return true;
}

}  // namespace pkzip
