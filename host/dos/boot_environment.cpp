/*
 * Gives the process environment its DOS defaults, replacing unset or empty variables but leaving
 * an empty DOS path alone.
 */
#include "host/dos/boot_environment.h"

#include <cstdlib>

namespace dos {
namespace {

void Default(const char* name, const char* value) {
  const char* now = std::getenv(name);
  // Overwrite is 1 because an empty variable still exists and would otherwise be kept.
  if (!now || !*now) setenv(name, value, 1);
}

}  // namespace

void ApplyBootEnvironment() {
  Default("TAMBRIL", kDefaultHome);
  Default("COMSPEC", kDefaultComspec);
  Default("BLASTER", kDefaultBlaster);
  Default("SOUND", kDefaultSound);
  if (!std::getenv(kDosPathVariable)) setenv(kDosPathVariable, kDefaultDosPath, 1);
}

}  // namespace dos
