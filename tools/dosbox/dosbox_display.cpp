/*
 * Decides from three environment values whether a window can appear and which SDL driver to force;
 * a driver the user has set takes precedence over both display variables.
 */
#include "tools/dosbox/dosbox_display.h"

#include <string_view>

namespace dosbox {
namespace {

bool NeedsNoDisplay(std::string_view driver) {
  return driver == "dummy" || driver == "fbcon" || driver == "directfb";
}

}  // namespace

bool CanShowDosbox(const DisplayVariables& vars) {
  if (!vars.videoDriver.empty()) {
    if (NeedsNoDisplay(vars.videoDriver)) return true;
    if (vars.videoDriver == "wayland") return !vars.wayland.empty();
    // Every other named driver, x11 included, depends on DISPLAY.
    return !vars.display.empty();
  }
  return !vars.display.empty() || !vars.wayland.empty();
}

std::string VideoDriverFor(const DisplayVariables& vars) {
  if (!vars.videoDriver.empty() || vars.display.empty()) return {};
  return "x11";
}

}  // namespace dosbox
