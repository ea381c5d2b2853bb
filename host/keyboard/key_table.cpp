#include "host/keyboard/key_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "host/terminal/charset.h"

namespace host {

namespace {

constexpr KeyStroke Ext(uint8_t scan) { return KeyStroke{0, scan}; }

// What the BIOS gives for a key alone and with Shift, Ctrl or Alt. A zero
// scan code marks a combination the PC does not have.
struct KeyForms {
  KeyStroke plain, shift, ctrl, alt;
};

constexpr KeyForms FKeyForms(int n) {  // F1..F10, n from 0
  return {Ext(uint8_t(59 + n)), Ext(uint8_t(84 + n)), Ext(uint8_t(94 + n)), Ext(uint8_t(104 + n))};
}

// clang-format off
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
// clang-format on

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

uint8_t PrintableScan(uint8_t ch) { return kPrintableScan[ch - 0x20]; }

bool IsLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A sequence's final byte or number and the key it names.
struct NamedEntry {
  int code;
  NamedKey key;
  unsigned mods;
};
// A byte and the key it gives.
struct StrokeEntry {
  int code;
  KeyStroke stroke;
};

template <typename Entry, size_t N>
const Entry* Find(const Entry (&table)[N], int code) {
  for (const Entry& e : table) {
    if (e.code == code) return &e;
  }
  return nullptr;
}

template <size_t N>
bool FindNamed(const NamedEntry (&table)[N], int code, NamedKey& key, unsigned& mods) {
  const NamedEntry* e = Find(table, code);
  if (e == nullptr) return false;
  key = e->key;
  mods = e->mods;
  return true;
}

template <size_t N>
bool FindStroke(const StrokeEntry (&table)[N], int code, KeyStroke& stroke) {
  const StrokeEntry* e = Find(table, code);
  if (e == nullptr) return false;
  stroke = e->stroke;
  return true;
}

// clang-format off
constexpr NamedEntry kCsiLetters[] = {
    {'A', NamedKey::kUp, 0},   {'B', NamedKey::kDown, 0},   {'C', NamedKey::kRight, 0},
    {'D', NamedKey::kLeft, 0}, {'E', NamedKey::kCenter, 0}, {'G', NamedKey::kCenter, 0},
    {'F', NamedKey::kEnd, 0},  {'H', NamedKey::kHome, 0},   {'P', NamedKey::kF1, 0},
    {'Q', NamedKey::kF2, 0},   {'R', NamedKey::kF3, 0},     {'S', NamedKey::kF4, 0},
    {'Z', NamedKey::kTab, kModShift},
    // rxvt's shifted arrows
    {'a', NamedKey::kUp, kModShift},    {'b', NamedKey::kDown, kModShift},
    {'c', NamedKey::kRight, kModShift}, {'d', NamedKey::kLeft, kModShift},
};

constexpr NamedEntry kSs3Letters[] = {
    {'A', NamedKey::kUp, 0},   {'B', NamedKey::kDown, 0},   {'C', NamedKey::kRight, 0},
    {'D', NamedKey::kLeft, 0}, {'E', NamedKey::kCenter, 0}, {'F', NamedKey::kEnd, 0},
    {'H', NamedKey::kHome, 0}, {'P', NamedKey::kF1, 0},     {'Q', NamedKey::kF2, 0},
    {'R', NamedKey::kF3, 0},   {'S', NamedKey::kF4, 0},     {'M', NamedKey::kEnter, 0},
    // rxvt's Ctrl arrows
    {'a', NamedKey::kUp, kModCtrl},    {'b', NamedKey::kDown, kModCtrl},
    {'c', NamedKey::kRight, kModCtrl}, {'d', NamedKey::kLeft, kModCtrl},
};

// The digits sit on the keys of Ins, End, Down, PgDn, Left, 5, Right, Home,
// Up and PgUp.
constexpr StrokeEntry kKeypad[] = {
    {'p', {'0', 82}}, {'q', {'1', 79}}, {'r', {'2', 80}}, {'s', {'3', 81}}, {'t', {'4', 75}},
    {'u', {'5', 76}}, {'v', {'6', 77}}, {'w', {'7', 71}}, {'x', {'8', 72}}, {'y', {'9', 73}},
    {'j', {'*', 55}}, {'k', {'+', 78}}, {'l', {',', 51}}, {'m', {'-', 74}}, {'n', {'.', 83}},
    {'o', {'/', 53}}, {'X', {'=', 13}},
};

// F13-F20 (25~ to 34~) are the shifted F3-F10, as rxvt and the Linux console
// send them.
constexpr NamedEntry kVtNumbers[] = {
    {1, NamedKey::kHome, 0},  {2, NamedKey::kIns, 0},   {3, NamedKey::kDel, 0},
    {4, NamedKey::kEnd, 0},   {5, NamedKey::kPgUp, 0},  {6, NamedKey::kPgDn, 0},
    {7, NamedKey::kHome, 0},  {8, NamedKey::kEnd, 0},
    {11, NamedKey::kF1, 0},   {12, NamedKey::kF2, 0},   {13, NamedKey::kF3, 0},
    {14, NamedKey::kF4, 0},   {15, NamedKey::kF5, 0},   {17, NamedKey::kF6, 0},
    {18, NamedKey::kF7, 0},   {19, NamedKey::kF8, 0},   {20, NamedKey::kF9, 0},
    {21, NamedKey::kF10, 0},  {23, NamedKey::kF11, 0},  {24, NamedKey::kF12, 0},
    {25, NamedKey::kF3, kModShift}, {26, NamedKey::kF4, kModShift},
    {28, NamedKey::kF5, kModShift}, {29, NamedKey::kF6, kModShift},
    {31, NamedKey::kF7, kModShift}, {32, NamedKey::kF8, kModShift},
    {33, NamedKey::kF9, kModShift}, {34, NamedKey::kF10, kModShift},
};

// Control bytes that are not Ctrl with a letter's scan code.
constexpr StrokeEntry kControlBytes[] = {
    {0, Ext(3)},        // Ctrl-@
    {8, {8, 14}},       // Backspace, as many terminals send it
    {9, {9, 15}},   {10, {10, 36}},  // Ctrl-J
    {13, {13, 28}}, {27, {27, 1}},  {28, {28, 43}}, {29, {29, 27}},
    {30, {30, 7}},  {31, {31, 12}}, {127, {8, 14}},  // Backspace
};

// Esc with a control byte or space, as terminals send Alt with those keys.
constexpr StrokeEntry kAltControls[] = {
    {8, Ext(14)}, {127, Ext(14)}, {9, Ext(165)}, {13, Ext(28)}, {27, Ext(1)}, {' ', {32, 57}},
};

// Ctrl with a key that is not a letter, where the PC gives a character.
constexpr StrokeEntry kCtrlSymbols[] = {
    {' ', {32, 57}}, {'@', Ext(3)},   {'2', Ext(3)},   {'^', {30, 7}},  {'6', {30, 7}},
    {'_', {31, 12}}, {'-', {31, 12}}, {'[', {27, 26}}, {']', {29, 27}}, {'\\', {28, 43}},
};

constexpr NamedEntry kNamedChars[] = {
    {8, NamedKey::kBackspace, 0}, {127, NamedKey::kBackspace, 0}, {9, NamedKey::kTab, 0},
    {13, NamedKey::kEnter, 0},    {27, NamedKey::kEsc, 0},
};
// clang-format on

}  // namespace

KeyStroke NamedKeyStroke(NamedKey key, unsigned mods) {
  const KeyForms& forms = kForms[size_t(key)];
  const KeyStroke* chosen = &forms.plain;
  if (mods & (kModAlt | kModMeta)) {
    chosen = &forms.alt;
  } else if (mods & kModCtrl) {
    chosen = &forms.ctrl;
  } else if (mods & kModShift) {
    chosen = &forms.shift;
  }
  return chosen->scan != 0 ? *chosen : forms.plain;
}

bool CsiLetterKey(uint8_t final, NamedKey& key, unsigned& impliedMods) {
  return FindNamed(kCsiLetters, final, key, impliedMods);
}

bool Ss3LetterKey(uint8_t final, NamedKey& key, unsigned& impliedMods) {
  return FindNamed(kSs3Letters, final, key, impliedMods);
}

bool Ss3KeypadKey(uint8_t final, KeyStroke& stroke) { return FindStroke(kKeypad, final, stroke); }

bool VtNumberKey(int number, NamedKey& key, unsigned& impliedMods) {
  return FindNamed(kVtNumbers, number, key, impliedMods);
}

bool LinuxConsoleFKey(uint8_t final, NamedKey& key) {
  if (final < 'A' || final > 'E') return false;
  key = NamedKey(int(NamedKey::kF1) + (final - 'A'));
  return true;
}

KeyStroke ByteKey(uint8_t byte) {
  KeyStroke stroke;
  if (FindStroke(kControlBytes, byte, stroke)) return stroke;
  if (byte < 27) return {byte, PrintableScan(uint8_t('a' + byte - 1))};  // Ctrl-letter
  if (byte < 127) return {byte, PrintableScan(byte)};
  return {byte, 0};
}

bool AltByteKey(uint8_t byte, KeyStroke& stroke) {
  if (FindStroke(kAltControls, byte, stroke)) return true;
  if (byte >= 1 && byte <= 26) byte = uint8_t('a' + byte - 1);  // Ctrl-Alt-letter
  if (byte < 0x21 || byte > 0x7E) return false;
  uint8_t scan = PrintableScan(byte);
  // Alt with the digit row (1 .. 0, - and =) has scan codes of its own: 120 .. 131.
  stroke = Ext(scan >= 2 && scan <= 13 ? uint8_t(scan + 118) : scan);
  return true;
}

KeyStroke ModifiedCharKey(uint32_t c, unsigned mods) {
  NamedKey key;
  unsigned implied;
  if (FindNamed(kNamedChars, int(c), key, implied)) return NamedKeyStroke(key, mods);
  if (c >= 0x80) return {Cp437FromUnicode(c), 0};
  if (c < 0x20) return ByteKey(uint8_t(c));
  KeyStroke stroke{0, 0};
  if ((mods & (kModAlt | kModMeta)) && AltByteKey(uint8_t(c), stroke)) return stroke;
  if (mods & kModCtrl) {
    if (IsLetter(c)) return ByteKey(uint8_t((c | 0x20) - 'a' + 1));
    if (FindStroke(kCtrlSymbols, int(c), stroke)) return stroke;
  }
  if ((mods & kModShift) && c >= 'a' && c <= 'z') c -= 'a' - 'A';
  return ByteKey(uint8_t(c));
}

uint8_t Cp437FromUnicode(uint32_t codepoint) {
  // The reverse of the screen's table, for the characters above ASCII.
  using Pair = std::pair<uint32_t, uint8_t>;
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
        cp = (s[0] & 0x0Fu) << 12 | (s[1] & 0x3Fu) << 6 | (s[2] & 0x3Fu);
      }
      pairs[ch - 128] = {cp, uint8_t(ch)};
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }();
  if (codepoint < 0x80) return 0;
  auto it = std::lower_bound(kReverse.begin(), kReverse.end(), Pair{codepoint, 0});
  return it != kReverse.end() && it->first == codepoint ? it->second : 0;
}

}  // namespace host
