// Separating a command's switches ("/W", "/P") from its parameters.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace command {

struct Arguments {
  std::vector<std::string> params;
  std::vector<std::string> switches;  // upper case, without the "/"
};

Arguments SeparateSwitches(const std::vector<std::string>& words);
bool HasSwitch(const Arguments& args, std::string_view name);
// The first switch that is not allowed, as typed ("/Q"); empty when none.
std::string UnknownSwitch(const Arguments& args, std::initializer_list<std::string_view> allowed);

}  // namespace command
