// The key sequences a terminal's terminfo entry names, with the PC key each
// one stands for.
#pragma once

#include <string>
#include <vector>

#include "host/keyboard/key_decoder.h"

namespace host {

struct TerminfoKey {
  std::string sequence;
  KeyStroke stroke;
  // An unmodified key by its own name (kf1-kf12, khome, kcuu1, kcbt ...):
  // the entry is sure of it. The F keys above F12 and the modified keys only
  // follow a convention (xterm's F13 is Shift-F1, rxvt's Shift-F3).
  bool plain;
};

// The keys of the entry for `term` (TERM when null) that begin with Esc; empty
// when the terminal is unknown. Leaves any terminal set up by others in place.
std::vector<TerminfoKey> TerminfoKeys(const char* term);

}  // namespace host
