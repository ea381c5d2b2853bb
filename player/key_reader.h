// Keys as DOS's character input gives them: an ordinary key is its
// character, an extended key a 0 and then, at the next read, its scan code.
#pragma once

#include <cstdint>

namespace player {

class KeyReader {
 public:
  // A character is waiting (the scan code of an extended key included).
  bool KeyPressed();
  // The next character; waits for a key when none is waiting.
  uint8_t ReadChar();

 private:
  int pendingScan_ = -1;
};

}  // namespace player
