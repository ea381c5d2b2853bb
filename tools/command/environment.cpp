/*
 * Keeps the interpreter's variables as an ordered list of pairs and converts it from and to the
 * host's "NAME=value" strings. Two search paths change places on the way in: the host's PATH goes
 * into hostPath, and kDosPathVariable becomes the variable PATH. ChildEnvironment turns them back
 * for a child program. Lookups take the first name that matches.
 */
#include "tools/command/environment.h"

#include <strings.h>

#include "base/text.h"
#include "tools/command/parse/command_line.h"

namespace command {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

Environment EnvironmentFromHost(char** environ) {
  Environment env;
  std::string dosPath;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view text(*entry);
    size_t eq = text.find('=');
    // Only the first '=' splits, so "A=B=C" gives A the value "B=C"; text with no name before it
    // is dropped.
    if (eq == std::string_view::npos || eq == 0) continue;
    std::string_view name = text.substr(0, eq);
    std::string_view value = text.substr(eq + 1);
    if (name == "PATH") {
      env.hostPath = std::string(value);
    } else if (name == kDosPathVariable) {
      dosPath = std::string(value);
    } else {
      env.vars.emplace_back(std::string(name), std::string(value));
    }
  }
  if (!dosPath.empty()) env.vars.emplace_back("PATH", dosPath);
  return env;
}

std::string GetVar(const Environment& env, std::string_view name) {
  for (const auto& [key, value] : env.vars)
    if (SameName(key, name)) return value;
  return {};
}

bool HasVar(const Environment& env, std::string_view name) {
  for (const auto& entry : env.vars)
    if (SameName(entry.first, name)) return true;
  return false;
}

void SetVar(Environment& env, std::string_view name, std::string_view value) {
  for (auto it = env.vars.begin(); it != env.vars.end(); ++it) {
    if (!SameName(it->first, name)) continue;
    if (value.empty()) {
      env.vars.erase(it);
    } else {
      it->second = std::string(value);
    }
    return;
  }
  // A new variable goes to the end, while a changed one keeps its place and its stored spelling.
  if (!value.empty()) env.vars.emplace_back(base::AsciiUpper(name), std::string(value));
}

std::vector<std::string> ChildEnvironment(const Environment& env) {
  std::vector<std::string> out;
  for (const auto& [key, value] : env.vars)
    if (!SameName(key, "PATH")) out.push_back(key + "=" + value);
  out.push_back(std::string(kDosPathVariable) + "=" + GetVar(env, "PATH"));
  if (!env.hostPath.empty()) out.push_back("PATH=" + env.hostPath);
  return out;
}

}  // namespace command
