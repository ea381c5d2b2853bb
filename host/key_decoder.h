// Turns the byte sequences a terminal sends into what the PC's keyboard
// service gives (character and scan code) and into mouse reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace host {

// As the BIOS keyboard service gives a key: the character (0 for an extended
// key) and the scan code.
struct KeyStroke {
  uint8_t ch;
  uint8_t scan;
};

// A mouse report in cells counted from 0; buttons bit 0 left, bit 1 right.
struct MouseReport {
  int col, row;
  uint8_t buttons;
};

struct InputEvent {
  enum Kind : uint8_t { kKey, kMouse } kind;
  KeyStroke key;
  MouseReport mouse;
};

class KeyDecoder {
 public:
  // Uses the terminfo entry of `term` (TERM when null) where it knows more
  // than the built-in table.
  explicit KeyDecoder(const char* term = nullptr);
  ~KeyDecoder();
  KeyDecoder(const KeyDecoder&) = delete;
  KeyDecoder& operator=(const KeyDecoder&) = delete;

  void Feed(const uint8_t* bytes, size_t count);
  // Takes the next complete event; false when none is complete.
  bool Next(InputEvent& event);
  // Bytes are waiting that may start a longer sequence (a lone Esc so far).
  bool HasPartial() const;
  // The short Esc timeout has passed: what is pending becomes keys.
  void ExpireEscape();
  // Drops everything pending.
  void Clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Milliseconds after which a lone Esc is a key of its own.
constexpr int kEscapeTimeoutMs = 25;

}  // namespace host
