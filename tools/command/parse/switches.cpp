/*
 * Sorts words into switches and parameters by their leading slash, keeping the order within each
 * list, and looks up switches by exact match.
 */
#include "tools/command/parse/switches.h"

#include <algorithm>

#include "base/text.h"
#include "tools/command/parse/command_line.h"

namespace command {

Arguments SeparateSwitches(const std::vector<std::string>& words) {
  Arguments args;
  for (const std::string& word : words) {
    // A lone "/" counts as a parameter; "/w" is stored as "W".
    if (word.size() > 1 && word.front() == '/') {
      args.switches.push_back(base::AsciiUpper(word.substr(1)));
    } else {
      args.params.push_back(word);
    }
  }
  return args;
}

bool HasSwitch(const Arguments& args, std::string_view name) {
  // The name must be given as stored, in upper case and without the slash.
  return std::find(args.switches.begin(), args.switches.end(), name) != args.switches.end();
}

std::string UnknownSwitch(const Arguments& args, std::initializer_list<std::string_view> allowed) {
  for (const std::string& name : args.switches)
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) return "/" + name;
  return {};
}

}  // namespace command
