// The character set of the user's locale. Output: each code page 437
// character as the terminal shows it in that set (UTF-8; another set through
// iconv, with the terminal's line drawing or ASCII where the set lacks a
// character). Input: the code page 437 character that a typed byte stands for.
#pragma once

#include <cstdint>
#include <string>

#include "host/keyboard/key_decoder.h"

namespace host {

// UTF-8 text of a code page 437 character, the control-code glyphs included.
const char* Cp437ToUtf8(uint8_t ch);

struct Glyph {
  char bytes[5];
  uint8_t length;
  bool lineDrawing;  // a character of the terminal's line-drawing set (acsc)
};

struct Charset {
  bool utf8 = true;
  Glyph glyphs[256];
  TypedCharset typed;
};

// The charset for a codeset name as nl_langinfo gives it ("UTF-8",
// "ISO-8859-1", "ANSI_X3.4-1968"), with the terminal's acsc pairs for line
// drawing and its meta mode (km) for typed high bytes.
Charset MakeCharset(const std::string& codeset, const std::string& acsc, bool metaKeys);

// The codeset of this process's locale (LC_ALL, LC_CTYPE, LANG), without
// changing the locale the program runs in.
std::string LocaleCodeset();

// The charset of this process's locale and terminal, made once.
const Charset& TerminalCharset();

}  // namespace host
