#include "host/terminal/charset.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>

#include "host/keyboard/key_table.h"
#include "host/terminal/terminal_caps.h"

namespace host {
namespace {

// Where a set lacks a character: its VT100 line-drawing name (acsc), and an
// ASCII stand-in for terminals without line drawing.
struct Fallback {
  uint8_t cp437;
  char acs;
  char ascii;
};

// clang-format off
constexpr Fallback kFallbacks[] = {
    {179, 'x', '|'}, {180, 'u', '+'}, {181, 'u', '+'}, {182, 'u', '+'}, {183, 'k', '+'},
    {184, 'k', '+'}, {185, 'u', '+'}, {186, 'x', '|'}, {187, 'k', '+'}, {188, 'j', '+'},
    {189, 'j', '+'}, {190, 'j', '+'}, {191, 'k', '+'}, {192, 'm', '+'}, {193, 'v', '+'},
    {194, 'w', '+'}, {195, 't', '+'}, {196, 'q', '-'}, {197, 'n', '+'}, {198, 't', '+'},
    {199, 't', '+'}, {200, 'm', '+'}, {201, 'l', '+'}, {202, 'v', '+'}, {203, 'w', '+'},
    {204, 't', '+'}, {205, 'q', '='}, {206, 'n', '+'}, {207, 'v', '+'}, {208, 'v', '+'},
    {209, 'w', '+'}, {210, 'w', '+'}, {211, 'm', '+'}, {212, 'm', '+'}, {213, 'l', '+'},
    {214, 'l', '+'}, {215, 'n', '+'}, {216, 'n', '+'}, {217, 'j', '+'}, {218, 'l', '+'},
    {176, 'a', '#'}, {177, 'a', '#'}, {178, 'a', '#'}, {219, '0', '#'}, {220, '0', '#'},
    {221, '0', '#'}, {222, '0', '#'}, {223, '0', '#'}, {254, '0', '#'},
    {248, 'f', 'o'}, {241, 'g', '+'}, {250, '~', '.'}, {249, '~', '.'}, {7, '~', '*'},
    {4, '`', '*'},   {24, '-', '^'},  {25, '.', 'v'},  {26, '+', '>'},  {27, ',', '<'},
    {30, '-', '^'},  {31, '.', 'v'},  {16, '+', '>'},  {17, ',', '<'},  {243, 'y', '<'},
    {242, 'z', '>'}, {227, '{', 'n'}, {156, '}', 'L'}, {18, 0, '|'},    {29, 0, '-'},
};
// clang-format on

const Fallback* FallbackOf(uint8_t ch) {
  for (const Fallback& f : kFallbacks)
    if (f.cp437 == ch) return &f;
  return nullptr;
}

// The terminal's character for a VT100 line-drawing name, 0 when it has none.
char AcsCharacter(const std::string& acsc, char name) {
  for (size_t i = 0; i + 1 < acsc.size(); i += 2)
    if (acsc[i] == name) return acsc[i + 1];
  return 0;
}

Glyph Bytes(const char* bytes, size_t length, bool lineDrawing) {
  Glyph g{};
  length = std::min(length, sizeof g.bytes);
  std::memcpy(g.bytes, bytes, length);
  g.length = static_cast<uint8_t>(length);
  g.lineDrawing = lineDrawing;
  return g;
}

Glyph Utf8Glyph(uint8_t ch) {
  const char* s = Cp437ToUtf8(ch);
  return Bytes(s, std::strlen(s), false);
}

// Converts one UTF-8 character with a converter; false when the set lacks it.
bool Convert(iconv_t cd, const char* utf8, std::string& out) {
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[8], result[16];
  std::strncpy(in, utf8, sizeof in - 1);
  in[sizeof in - 1] = '\0';
  char* inPtr = in;
  char* outPtr = result;
  size_t inLeft = std::strlen(in), outLeft = sizeof result;
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
  if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
  out.assign(result, static_cast<size_t>(outPtr - result));
  return !out.empty();
}

Glyph ConvertedGlyph(uint8_t ch, iconv_t exact, iconv_t translit, const std::string& acsc) {
  // Blank cells and the controls' blank glyph are spaces in every set.
  if (ch == 0 || ch == ' ' || ch == 255) return Bytes(" ", 1, false);
  std::string out;
  if (Convert(exact, Cp437ToUtf8(ch), out)) return Bytes(out.data(), out.size(), false);
  const Fallback* f = FallbackOf(ch);
  if (f && f->acs) {
    char acs = AcsCharacter(acsc, f->acs);
    if (acs) return Bytes(&acs, 1, true);
  }
  if (f) return Bytes(&f->ascii, 1, false);
  // A transliteration of one byte keeps the cell one cell wide (e for é).
  if (Convert(translit, Cp437ToUtf8(ch), out) && out.size() == 1 &&
      static_cast<unsigned char>(out[0]) >= 0x20)
    return Bytes(out.data(), 1, false);
  return Bytes("?", 1, false);
}

bool IsUtf8(const std::string& codeset) {
  std::string upper;
  for (char c : codeset)
    if (c != '-' && c != '_') upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return upper == "UTF8";
}

// The code page 437 character of each high byte of a single-byte set; a byte
// that only starts a character of a multibyte set is none.
void ReadTypedSet(const std::string& codeset, TypedCharset& typed) {
  iconv_t cd = iconv_open("UTF-32LE", codeset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return;
  for (int b = 0x80; b < 0x100; ++b) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in = static_cast<char>(b);
    char* inPtr = &in;
    uint32_t cp = 0;
    char* outPtr = reinterpret_cast<char*>(&cp);
    size_t inLeft = 1, outLeft = sizeof cp;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || outLeft != 0)
      continue;
    if (cp < 0xA0) continue;  // C1 controls are no characters
    typed.isCharacter[b - 0x80] = true;
    typed.cp437[b - 0x80] = Cp437FromUnicode(cp);
  }
  iconv_close(cd);
}

}  // namespace

Charset MakeCharset(const std::string& codeset, const std::string& acsc, bool metaKeys) {
  Charset c;
  c.utf8 = IsUtf8(codeset);
  c.typed.utf8 = c.utf8;
  if (c.utf8) {
    for (int ch = 0; ch < 256; ++ch) c.glyphs[ch] = Utf8Glyph(static_cast<uint8_t>(ch));
    return c;
  }
  c.typed.metaKeys = metaKeys;
  // Transliteration follows the thread's locale: the user's, for its tables,
  // while the program itself stays in the C locale.
  locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) user = newlocale(LC_CTYPE_MASK, "C.UTF-8", user);
  locale_t before = user ? uselocale(user) : static_cast<locale_t>(0);
  iconv_t exact = iconv_open(codeset.c_str(), "UTF-8");
  iconv_t translit = iconv_open((codeset + "//TRANSLIT").c_str(), "UTF-8");
  for (int ch = 0; ch < 256; ++ch)
    c.glyphs[ch] = ConvertedGlyph(static_cast<uint8_t>(ch), exact, translit, acsc);
  if (exact != reinterpret_cast<iconv_t>(-1)) iconv_close(exact);
  if (translit != reinterpret_cast<iconv_t>(-1)) iconv_close(translit);
  if (user) {
    uselocale(before);
    freelocale(user);
  }
  // In a multibyte set no single high byte is a character: typed characters
  // above ASCII are refused there.
  ReadTypedSet(codeset, c.typed);
  return c;
}

std::string LocaleCodeset() {
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale != static_cast<locale_t>(0)) {
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
  }
  // A locale that is not installed still names its set: "de_DE.UTF-8".
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* name = std::getenv(var);
    if (name == nullptr || *name == '\0') continue;
    const char* dot = std::strchr(name, '.');
    if (dot == nullptr) return "ANSI_X3.4-1968";
    std::string codeset(dot + 1);
    return codeset.substr(0, codeset.find('@'));
  }
  return "ANSI_X3.4-1968";
}

const Charset& TerminalCharset() {
  static const Charset charset = MakeCharset(LocaleCodeset(), Caps().lineDrawing, Caps().metaKeys);
  return charset;
}

}  // namespace host
