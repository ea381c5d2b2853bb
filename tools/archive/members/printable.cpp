/*
 * Copies a text with its control bytes replaced; bytes from 0x80 up stay as they are.
 */
#include "tools/archive/members/printable.h"

namespace archive {

std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return out;
}

}  // namespace archive
