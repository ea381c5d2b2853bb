// The key sequences a terminal's terminfo entry names, with the PC key each
// one stands for.
#pragma once

#include <string>
#include <vector>

#include "host/key_decoder.h"

namespace host {

struct TerminfoKey {
  std::string sequence;
  KeyStroke stroke;
};

// The keys of the entry for `term` (TERM when null) that begin with Esc; empty
// when the terminal is unknown. Leaves any terminal set up by others in place.
std::vector<TerminfoKey> TerminfoKeys(const char* term);

}  // namespace host
