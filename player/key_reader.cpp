/*
 * Splits an extended key over two reads, holding its scan code in pendingScan_ (-1 for none)
 * between them.
 */
#include "player/key_reader.h"

#include "host/keyboard/bios_keyboard.h"

namespace player {

bool KeyReader::KeyPressed() { return pendingScan_ >= 0 || host::KeyWaiting(); }

uint8_t KeyReader::ReadChar() {
  if (pendingScan_ >= 0) {
    uint8_t scan = static_cast<uint8_t>(pendingScan_);
    pendingScan_ = -1;
    return scan;
  }
  host::KeyStroke key = host::ReadKeyStroke();
  // 0xE0 with scan code 0 is an ordinary character.
  bool extended = key.ch == 0 || (key.ch == 0xE0 && key.scan != 0);
  if (!extended) return key.ch;
  pendingScan_ = key.scan;
  return 0;
}

}  // namespace player
