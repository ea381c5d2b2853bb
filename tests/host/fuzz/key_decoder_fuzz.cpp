// Terminal input of any kind: the decoder must not crash, must give the same
// events however the reads split the bytes, and must hold nothing once the
// Esc timeout has passed.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "host/keyboard/key_decoder.h"

namespace {

std::string Events(host::KeyDecoder& d) {
  std::string out;
  host::InputEvent e;
  while (d.Next(e)) {
    if (e.kind == host::InputEvent::kKey) {
      if (e.key.ch == 0 && e.key.scan == 0) std::abort();  // no PC key is 0 with 0
      out += 'k';
      out += char(e.key.ch);
      out += char(e.key.scan);
    } else {
      if (e.mouse.col < 0 || e.mouse.row < 0 || e.mouse.buttons > 3) std::abort();
      out += 'm' + std::to_string(e.mouse.col) + ',' + std::to_string(e.mouse.row) + ',' +
             std::to_string(e.mouse.buttons);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t chunk = 1 + data[0] % 16;  // the first byte chooses how the reads split
  ++data;
  --size;

  host::KeyDecoder whole("dumb"), split("dumb");
  whole.Feed(data, size);
  for (size_t at = 0; at < size; at += chunk) split.Feed(data + at, std::min(chunk, size - at));
  if (Events(whole) != Events(split)) std::abort();

  whole.ExpireEscape();
  Events(whole);
  if (whole.HasPartial()) std::abort();
  return 0;
}
