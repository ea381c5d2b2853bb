/*
 * Maps what a terminal sends (the finals and numbers of escape sequences, bytes, code points) to a
 * character and scan code as the BIOS gives them. CsiLetterKey, Ss3LetterKey, VtNumberKey and
 * LinuxConsoleFKey yield a NamedKey, the first three with the modifiers the sequence implies;
 * NamedKeyStroke turns such a key and its modifiers into a stroke from kForms. ByteKey, AltByteKey
 * and ModifiedCharKey handle characters and use NamedKeyStroke for Backspace, Tab, Enter and Esc.
 * The tables are constant, except the reverse code page table, which is built on first use.
 */
#include "host/key_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "host/presenter.h"

namespace host {

namespace {

constexpr KeyStroke Ext(uint8_t scan) { return KeyStroke{0, scan}; }

// What the BIOS gives for a key alone and with Shift, Ctrl or Alt. A zero
// scan code marks a combination the PC does not have.
struct KeyForms {
  KeyStroke plain, shift, ctrl, alt;
};

// F1 (n = 0) gives 59, 84, 94 and 104, F10 (n = 9) gives 68, 93, 103 and 113. F11 and F12 do not
// continue these runs and have rows of their own in kForms.
constexpr KeyForms FKeyForms(int n) {  // F1..F10, n from 0
  return {Ext(uint8_t(59 + n)), Ext(uint8_t(84 + n)), Ext(uint8_t(94 + n)),
          Ext(uint8_t(104 + n))};
}

// Indexed by the value of NamedKey, so the rows must stand in the order of that enum; a row left
// out would shift those after it and leave a zero one at the end.
constexpr std::array<KeyForms, size_t(NamedKey::kCount)> kForms = {{
    FKeyForms(0), FKeyForms(1), FKeyForms(2), FKeyForms(3), FKeyForms(4),
    FKeyForms(5), FKeyForms(6), FKeyForms(7), FKeyForms(8), FKeyForms(9),
    {Ext(133), Ext(135), Ext(137), Ext(139)},  // F11
    {Ext(134), Ext(136), Ext(138), Ext(140)},  // F12
    {Ext(71), Ext(71), Ext(119), Ext(151)},    // Home
    {Ext(72), Ext(72), Ext(141), Ext(152)},    // Up
    {Ext(73), Ext(73), Ext(132), Ext(153)},    // PgUp
    {Ext(75), Ext(75), Ext(115), Ext(155)},    // Left
    {Ext(76), Ext(76), Ext(143), Ext(0)},      // keypad 5
    {Ext(77), Ext(77), Ext(116), Ext(157)},    // Right
    {Ext(79), Ext(79), Ext(117), Ext(159)},    // End
    {Ext(80), Ext(80), Ext(145), Ext(160)},    // Down
    {Ext(81), Ext(81), Ext(118), Ext(161)},    // PgDn
    {Ext(82), Ext(82), Ext(146), Ext(162)},    // Ins
    {Ext(83), Ext(83), Ext(147), Ext(163)},    // Del
    {{9, 15}, Ext(15), Ext(148), Ext(165)},    // Tab; Shift-Tab is 0 with 15
    {{13, 28}, {13, 28}, {10, 28}, Ext(28)},   // Enter
    {{8, 14}, {8, 14}, {127, 14}, Ext(14)},    // Backspace
    {{27, 1}, {27, 1}, {27, 1}, Ext(1)},       // Esc
}};

// Scan codes of the printable ASCII characters on the US layout, from 0x20.
constexpr uint8_t kPrintableScan[95] = {
    57, 2,  40, 4,  5,  6,  8,  40, 10, 11, 9,  13, 51, 12, 52, 53,  // space .. /
    11, 2,  3,  4,  5,  6,  7,  8,  9,  10,                          // 0 .. 9
    39, 39, 51, 13, 52, 53, 3,                                       // : .. @
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,              // A .. M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,              // N .. Z
    26, 43, 27, 7,  12, 41,                                          // [ .. `
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,              // a .. m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,              // n .. z
    26, 43, 27, 41,                                                  // { .. ~
};

// Valid only for 0x20 to 0x7E, as the index is not checked. Both characters of a key share its
// scan code: '1' and '!' give 2.
uint8_t PrintableScan(uint8_t ch) { return kPrintableScan[ch - 0x20]; }

bool IsLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Ctrl with a key that is not a letter, where the PC gives a character.
bool CtrlSymbolKey(uint32_t c, KeyStroke& stroke) {
  // The digits and the minus stand for the shifted character on the same key, so Ctrl-6 gives the
  // same stroke as Ctrl-^.
  switch (c) {
    case ' ': stroke = {32, 57}; return true;
    case '@': case '2': stroke = Ext(3); return true;
    case '^': case '6': stroke = {30, 7}; return true;
    case '_': case '-': stroke = {31, 12}; return true;
    case '[': stroke = {27, 26}; return true;
    case ']': stroke = {29, 27}; return true;
    case '\\': stroke = {28, 43}; return true;
    default: return false;
  }
}

}  // namespace

KeyStroke NamedKeyStroke(NamedKey key, unsigned mods) {
  const KeyForms& forms = kForms[size_t(key)];
  const KeyStroke* chosen = &forms.plain;
  // One form is chosen, not a combination: Alt or Meta wins over Ctrl, and Ctrl over Shift.
  if (mods & (kModAlt | kModMeta)) {
    chosen = &forms.alt;
  } else if (mods & kModCtrl) {
    chosen = &forms.ctrl;
  } else if (mods & kModShift) {
    chosen = &forms.shift;
  }
  // A combination the PC lacks falls back to the plain key: Alt with keypad 5 has scan 0 in the
  // table and so gives 76.
  return chosen->scan != 0 ? *chosen : forms.plain;
}

// On false the key is left as it was, but impliedMods is already 0.
bool CsiLetterKey(uint8_t final, NamedKey& key, unsigned& impliedMods) {
  impliedMods = 0;
  switch (final) {
    case 'A': key = NamedKey::kUp; return true;
    case 'B': key = NamedKey::kDown; return true;
    case 'C': key = NamedKey::kRight; return true;
    case 'D': key = NamedKey::kLeft; return true;
    case 'E': case 'G': key = NamedKey::kCenter; return true;
    case 'F': key = NamedKey::kEnd; return true;
    case 'H': key = NamedKey::kHome; return true;
    case 'P': key = NamedKey::kF1; return true;
    case 'Q': key = NamedKey::kF2; return true;
    case 'R': key = NamedKey::kF3; return true;
    case 'S': key = NamedKey::kF4; return true;
    case 'Z': key = NamedKey::kTab; impliedMods = kModShift; return true;
    case 'a': key = NamedKey::kUp; impliedMods = kModShift; return true;
    case 'b': key = NamedKey::kDown; impliedMods = kModShift; return true;
    case 'c': key = NamedKey::kRight; impliedMods = kModShift; return true;
    case 'd': key = NamedKey::kLeft; impliedMods = kModShift; return true;
    default: return false;
  }
}

bool Ss3LetterKey(uint8_t final, NamedKey& key, unsigned& impliedMods) {
  // The CSI table supplies the arrow, then its Shift is overwritten with Ctrl: 'a' is Shift-Up
  // there and Ctrl-Up here.
  if (final >= 'a' && final <= 'd') {
    CsiLetterKey(final, key, impliedMods);
    impliedMods = kModCtrl;
    return true;
  }
  if (final == 'M') {
    key = NamedKey::kEnter;
    impliedMods = 0;
    return true;
  }
  // CsiLetterKey would accept both letters, as keypad 5 and Shift-Tab, so they must be turned away
  // before the call.
  if (final == 'G' || final == 'Z') return false;
  return CsiLetterKey(final, key, impliedMods);
}

bool Ss3KeypadKey(uint8_t final, KeyStroke& stroke) {
  // Digits 0..9 sit on the keys of Ins, End, Down, PgDn, Left, 5, Right,
  // Home, Up and PgUp.
  static constexpr uint8_t kDigitScan[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
  // 'p' to 'y' stand for 0 to 9: 'r' gives '2' with scan 80, the key of Down.
  if (final >= 'p' && final <= 'y') {
    stroke = {uint8_t('0' + final - 'p'), kDigitScan[final - 'p']};
    return true;
  }
  switch (final) {
    case 'j': stroke = {'*', 55}; return true;
    case 'k': stroke = {'+', 78}; return true;
    case 'l': stroke = {',', 51}; return true;
    case 'm': stroke = {'-', 74}; return true;
    case 'n': stroke = {'.', 83}; return true;
    case 'o': stroke = {'/', 53}; return true;
    case 'X': stroke = {'=', 13}; return true;
    default: return false;
  }
}

bool VtNumberKey(int number, NamedKey& key, unsigned& impliedMods) {
  struct Entry {
    int number;
    NamedKey key;
    unsigned mods;
  };
  static constexpr Entry kEntries[] = {
      {1, NamedKey::kHome, 0},  {2, NamedKey::kIns, 0},   {3, NamedKey::kDel, 0},
      {4, NamedKey::kEnd, 0},   {5, NamedKey::kPgUp, 0},  {6, NamedKey::kPgDn, 0},
      {7, NamedKey::kHome, 0},  {8, NamedKey::kEnd, 0},   {11, NamedKey::kF1, 0},
      {12, NamedKey::kF2, 0},   {13, NamedKey::kF3, 0},   {14, NamedKey::kF4, 0},
      {15, NamedKey::kF5, 0},   {17, NamedKey::kF6, 0},   {18, NamedKey::kF7, 0},
      {19, NamedKey::kF8, 0},   {20, NamedKey::kF9, 0},   {21, NamedKey::kF10, 0},
      {23, NamedKey::kF11, 0},  {24, NamedKey::kF12, 0},
      {25, NamedKey::kF3, kModShift},  {26, NamedKey::kF4, kModShift},
      {28, NamedKey::kF5, kModShift},  {29, NamedKey::kF6, kModShift},
      {31, NamedKey::kF7, kModShift},  {32, NamedKey::kF8, kModShift},
      {33, NamedKey::kF9, kModShift},  {34, NamedKey::kF10, kModShift},
  };
  // The numbers have gaps (9, 10, 16, 22, 27, 30), so the list is searched and not indexed; a
  // number in a gap leaves both outputs untouched.
  for (const Entry& e : kEntries) {
    if (e.number == number) {
      key = e.key;
      impliedMods = e.mods;
      return true;
    }
  }
  return false;
}

bool LinuxConsoleFKey(uint8_t final, NamedKey& key) {
  if (final < 'A' || final > 'E') return false;
  // Needs F1 to F5 to be consecutive in NamedKey: 'C' gives kF1 + 2, which is F3. CsiLetterKey
  // reads the letters A to E as other keys, so the caller must know which form it has.
  key = NamedKey(int(NamedKey::kF1) + (final - 'A'));
  return true;
}

KeyStroke ByteKey(uint8_t byte) {
  switch (byte) {
    case 0: return Ext(3);  // Ctrl-@
    case 8: case 127: return NamedKeyStroke(NamedKey::kBackspace, 0);
    case 9: return NamedKeyStroke(NamedKey::kTab, 0);
    case 10: return {10, 36};  // Ctrl-J
    case 13: return NamedKeyStroke(NamedKey::kEnter, 0);
    case 27: return NamedKeyStroke(NamedKey::kEsc, 0);
    case 28: return {28, 43};
    case 29: return {29, 27};
    case 30: return {30, 7};
    case 31: return {31, 12};
    default: break;
  }
  // Ctrl with a letter: byte 3 becomes 'c' and gives {3, 46}. Bytes 8, 9 and 13 never get here,
  // because the switch has taken them as Backspace, Tab and Enter.
  if (byte < 27) return {byte, PrintableScan(uint8_t('a' + byte - 1))};
  if (byte < 127) return {byte, PrintableScan(byte)};
  // Only 128 to 255 are left, characters that have no key in the scan table.
  return {byte, 0};
}

bool AltByteKey(uint8_t byte, KeyStroke& stroke) {
  switch (byte) {
    case 8: case 127: stroke = NamedKeyStroke(NamedKey::kBackspace, kModAlt); return true;
    case 9: stroke = NamedKeyStroke(NamedKey::kTab, kModAlt); return true;
    case 13: stroke = NamedKeyStroke(NamedKey::kEnter, kModAlt); return true;
    case 27: stroke = NamedKeyStroke(NamedKey::kEsc, kModAlt); return true;
    case ' ': stroke = {32, 57}; return true;
    default: break;
  }
  if (byte >= 1 && byte <= 26) byte = uint8_t('a' + byte - 1);  // Ctrl-Alt-letter
  // Refuses 0, 28 to 31 and everything from 128 up, which also keeps the lookup below inside its
  // table.
  if (byte < 0x21 || byte > 0x7E) return false;
  uint8_t scan = PrintableScan(byte);
  // These scans are the top row from 1 to =. '!' shares scan 2 with '1', so Alt with either gives
  // 120.
  if (scan >= 2 && scan <= 13) {
    stroke = Ext(uint8_t(scan + 118));  // Alt-1 .. Alt-= are 120 .. 131
  } else {
    stroke = Ext(scan);
  }
  return true;
}

KeyStroke ModifiedCharKey(uint32_t c, unsigned mods) {
  switch (c) {
    case 8: case 127: return NamedKeyStroke(NamedKey::kBackspace, mods);
    case 9: return NamedKeyStroke(NamedKey::kTab, mods);
    case 13: return NamedKeyStroke(NamedKey::kEnter, mods);
    case 27: return NamedKeyStroke(NamedKey::kEsc, mods);
    default: break;
  }
  KeyStroke stroke{0, 0};
  // Above ASCII the modifiers are dropped and the scan is 0; a character the code page lacks gives
  // {0, 0}. Returning here also keeps the casts to uint8_t below from cutting c short.
  if (c > 0x7E) {
    uint8_t ch = c < 0x80 ? 0 : Cp437FromUnicode(c);
    return {ch, 0};
  }
  if (c < 0x20) return ByteKey(uint8_t(c));
  // Alt is tried before Ctrl, the order NamedKeyStroke keeps too, so Ctrl-Alt-A gives the stroke
  // of Alt-A.
  if ((mods & (kModAlt | kModMeta)) && AltByteKey(uint8_t(c), stroke)) return stroke;
  if (mods & kModCtrl) {
    // Setting bit 0x20 folds the case: 'C' and 'c' both become 3, the byte a terminal sends for
    // Ctrl-C.
    if (IsLetter(c)) return ByteKey(uint8_t((c | 0x20) - 'a' + 1));
    if (CtrlSymbolKey(c, stroke)) return stroke;
  }
  // Shift raises letters only; '1' with Shift stays '1'.
  if ((mods & kModShift) && c >= 'a' && c <= 'z') c -= 'a' - 'A';
  return ByteKey(uint8_t(c));
}

uint8_t Cp437FromUnicode(uint32_t codepoint) {
  // The reverse of the screen's table, for the characters above ASCII.
  using Pair = std::pair<uint32_t, uint8_t>;
  // Built once, by decoding the UTF-8 text of each upper character, and sorted by code point for
  // the binary search below.
  static const std::array<Pair, 128> kReverse = [] {
    std::array<Pair, 128> pairs{};
    for (int ch = 128; ch < 256; ++ch) {
      const auto* s = reinterpret_cast<const unsigned char*>(Cp437ToUtf8(uint8_t(ch)));
      uint32_t cp = 0;
      if (s[0] < 0x80) {
        cp = s[0];
      } else if (s[0] < 0xE0) {
        cp = (s[0] & 0x1Fu) << 6 | (s[1] & 0x3Fu);
      } else if (s[0] < 0xF0) {
        // Three bytes carry 4, 6 and 6 bits: E2 96 88 gives 0x2588.
        cp = (s[0] & 0x0Fu) << 12 | (s[1] & 0x3Fu) << 6 | (s[2] & 0x3Fu);
      }
      pairs[ch - 128] = {cp, uint8_t(ch)};
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }();
  if (codepoint < 0x80) return 0;
  // Byte 0 sorts before every stored pair of the same code point, so the search lands on the first
  // of them.
  auto it = std::lower_bound(kReverse.begin(), kReverse.end(), Pair{codepoint, 0});
  return it != kReverse.end() && it->first == codepoint ? it->second : 0;
}

}  // namespace host
