// Whether DOSBox can show its window. Without a display (no DISPLAY and no
// WAYLAND_DISPLAY) SDL would fall back to drawing in the terminal, which
// belongs to the system; only a driver that needs no display at all (dummy,
// the framebuffer console) may run then.
#pragma once

#include <string>

namespace dosbox {

struct DisplayVariables {
  std::string display;      // DISPLAY
  std::string wayland;      // WAYLAND_DISPLAY
  std::string videoDriver;  // SDL_VIDEODRIVER
};

bool CanShowDosbox(const DisplayVariables& vars);

// The SDL_VIDEODRIVER DOSBox is given when none is set: under X11, x11
// itself, so that a display that cannot be opened ends DOSBox with an error
// instead of SDL falling back to the terminal. Empty: leave it unset.
std::string VideoDriverFor(const DisplayVariables& vars);

}  // namespace dosbox
