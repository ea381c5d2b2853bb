// The PC keyboard as the BIOS keyboard service reports it (character and
// scan code), and the tables that name the keys of terminal sequences.
#pragma once

#include <cstdint>

#include "host/keyboard/key_decoder.h"

namespace host {

// Keys that terminals send as escape sequences, and those whose modified
// forms differ on the PC.
enum class NamedKey : uint8_t {
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kHome,
  kUp,
  kPgUp,
  kLeft,
  kCenter,
  kRight,
  kEnd,
  kDown,
  kPgDn,
  kIns,
  kDel,
  kTab,
  kEnter,
  kBackspace,
  kEsc,
  kCount
};

// Modifier bits as xterm encodes them in a parameter (the parameter less 1).
constexpr unsigned kModShift = 1;
constexpr unsigned kModAlt = 2;
constexpr unsigned kModCtrl = 4;
constexpr unsigned kModMeta = 8;

// The key with modifiers as the PC gives it: Alt wins over Ctrl, Ctrl over
// Shift; a combination the PC does not have gives the plain key.
KeyStroke NamedKeyStroke(NamedKey key, unsigned mods);

// The final letter of CSI 1;m X (and of CSI X): arrows, Home, End, the keypad
// centre, F1-F4, Shift-Tab, and rxvt's shifted arrows (with implied Shift).
bool CsiLetterKey(uint8_t final, NamedKey& key, unsigned& impliedMods);
// The final letter of SS3 X: the same keys, and rxvt's Ctrl arrows.
bool Ss3LetterKey(uint8_t final, NamedKey& key, unsigned& impliedMods);
// The keypad in application mode (SS3 p..y and operators): the character.
bool Ss3KeypadKey(uint8_t final, KeyStroke& stroke);
// The number of CSI n ~ (VT220 and rxvt): editing keys and F1-F20, where
// F13-F20 are the shifted F3-F10 as the Linux console and rxvt send them.
bool VtNumberKey(int number, NamedKey& key, unsigned& impliedMods);
// The Linux console's CSI [ A..E: F1-F5.
bool LinuxConsoleFKey(uint8_t final, NamedKey& key);

// One byte typed alone: printable ASCII and the control characters.
KeyStroke ByteKey(uint8_t byte);
// Esc followed by a byte, as terminals send Alt with a key; false when the
// PC has no Alt form for it.
bool AltByteKey(uint8_t byte, KeyStroke& stroke);
// A character with modifiers (CSI c;m u and CSI 27;m;c ~).
KeyStroke ModifiedCharKey(uint32_t codepoint, unsigned mods);
// The code page 437 character for a Unicode letter or symbol above ASCII; 0
// when code page 437 has none.
uint8_t Cp437FromUnicode(uint32_t codepoint);

}  // namespace host
