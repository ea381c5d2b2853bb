// The DOS environment of the interpreter: names in upper case, kept in the
// order they were set. The DOS search path is the variable PATH here; the
// host's own PATH is kept apart so that host programs still find theirs.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/dos/boot_environment.h"

namespace command {

// The host variable that carries the DOS PATH to child programs.
inline constexpr const char* kDosPathVariable = dos::kDosPathVariable;

struct Environment {
  std::vector<std::pair<std::string, std::string>> vars;
  std::string hostPath;  // the host's PATH, handed to every child as PATH
};

// Takes the process environment: every variable but PATH as it is, PATH from
// TAMBRIL_DOS_PATH.
Environment EnvironmentFromHost(char** environ);

// The value of a variable (names compare without regard to case); empty when
// it is not set.
std::string GetVar(const Environment& env, std::string_view name);
bool HasVar(const Environment& env, std::string_view name);
// Sets a variable (name stored in upper case); an empty value removes it.
void SetVar(Environment& env, std::string_view name, std::string_view value);

// The environment for a child program: "NAME=value" strings with the host
// PATH as PATH and the DOS PATH in TAMBRIL_DOS_PATH (empty when there is
// none, so that the child does not take the boot PATH again).
std::vector<std::string> ChildEnvironment(const Environment& env);

}  // namespace command
