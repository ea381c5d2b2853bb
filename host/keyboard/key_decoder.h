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
  enum Kind : uint8_t {
    kKey,
    kMouse,
    kRefused,  // a character that code page 437 lacks: the PC cannot type it
  } kind;
  KeyStroke key;
  MouseReport mouse;
  bool pasted;  // the key came in a bracketed paste
};

// How typed bytes above ASCII are read: as UTF-8, or as the characters of a
// single-byte set; and whether a byte that is no character is Meta with the
// low seven bits (the terminal's meta mode, terminfo km). In UTF-8 a high
// byte is never Meta.
struct TypedCharset {
  bool utf8 = true;
  bool metaKeys = false;
  // For a single-byte set: whether byte 128 + i is a character of the set,
  // and its code page 437 character (0 when code page 437 lacks it).
  bool isCharacter[128] = {};
  uint8_t cp437[128] = {};
};

class KeyDecoder {
 public:
  // Uses the terminfo entry of `term` (TERM when null) where it knows more
  // than the built-in table.
  explicit KeyDecoder(const char* term = nullptr, const TypedCharset& charset = {});
  ~KeyDecoder();
  KeyDecoder(const KeyDecoder&) = delete;
  KeyDecoder& operator=(const KeyDecoder&) = delete;

  void Feed(const uint8_t* bytes, size_t count);
  // Takes the next complete event; false when none is complete.
  bool Next(InputEvent& event);
  // Bytes are waiting that may start a longer sequence (a lone Esc so far).
  bool HasPartial() const;
  // The Esc timeout has passed: what is pending becomes keys. The rest of a
  // sequence cut short this way is dropped when it comes, until the line
  // has been quiet for another timeout (ForgetCutSequence).
  void ExpireEscape();
  bool AwaitsCutTail() const;
  void ForgetCutSequence();
  // Drops everything pending.
  void Clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Milliseconds after which a lone Esc is a key of its own, unless
// TAMBRIL_ESCDELAY names another number.
constexpr int kEscapeTimeoutMs = 100;
int EscapeDelayMs();

}  // namespace host
