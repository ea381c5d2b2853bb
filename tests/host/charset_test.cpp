#include "host/terminal/charset.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace host {
namespace {

std::string GlyphOf(const Charset& c, uint8_t ch) {
  return std::string(c.glyphs[ch].bytes, c.glyphs[ch].length);
}

const char kXtermAcs[] = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

TEST(CharsetTest, Utf8IsTheScreensOwnTable) {
  Charset c = MakeCharset("UTF-8", kXtermAcs, true);
  EXPECT_TRUE(c.utf8);
  EXPECT_TRUE(c.typed.utf8);
  EXPECT_FALSE(c.typed.metaKeys) << "a high byte is never Meta in UTF-8";
  EXPECT_EQ(GlyphOf(c, 201), "\u2554");
  EXPECT_TRUE(MakeCharset("utf8", "", false).utf8);
}

// Latin-1: what the set has is converted, the boxes come from the terminal's
// line drawing, and a typed Latin-1 byte is its code page 437 character.
TEST(CharsetTest, Latin1ThroughIconvWithLineDrawing) {
  Charset c = MakeCharset("ISO-8859-1", kXtermAcs, true);
  EXPECT_FALSE(c.utf8);
  EXPECT_EQ(GlyphOf(c, 130), "\xe9");  // é
  EXPECT_EQ(GlyphOf(c, 156), "\xa3");  // £
  EXPECT_FALSE(c.glyphs[130].lineDrawing);
  EXPECT_EQ(GlyphOf(c, 201), "l");  // ╔ as the terminal's corner
  EXPECT_TRUE(c.glyphs[201].lineDrawing);
  EXPECT_EQ(GlyphOf(c, 196), "q");
  EXPECT_EQ(GlyphOf(c, 176), "a");  // ░ as the checkerboard
  EXPECT_EQ(GlyphOf(c, 1).size(), 1u);
  EXPECT_TRUE(c.typed.isCharacter[0xE9 - 0x80]);
  EXPECT_EQ(c.typed.cp437[0xE9 - 0x80], 130);
  EXPECT_EQ(c.typed.cp437[0xEF - 0x80], 139);     // ï
  EXPECT_TRUE(c.typed.isCharacter[0xA4 - 0x80]);  // ¤: a character code page 437 lacks
  EXPECT_EQ(c.typed.cp437[0xA4 - 0x80], 0);
  EXPECT_FALSE(c.typed.isCharacter[0x85 - 0x80]);  // a C1 control
  EXPECT_TRUE(c.typed.metaKeys);
}

// ASCII (the C locale): no byte above 127 is written; boxes in line drawing
// or, without it, in ASCII; letters transliterated where one byte will do.
TEST(CharsetTest, AsciiWritesOnlyAscii) {
  for (const char* acs : {kXtermAcs, ""}) {
    Charset c = MakeCharset("ANSI_X3.4-1968", acs, false);
    for (int ch = 0; ch < 256; ++ch) {
      const Glyph& g = c.glyphs[ch];
      ASSERT_EQ(g.length, 1u) << ch;
      EXPECT_LT(static_cast<unsigned char>(g.bytes[0]), 0x80) << ch;
      EXPECT_GE(static_cast<unsigned char>(g.bytes[0]), 0x20) << ch;
    }
    EXPECT_EQ(GlyphOf(c, 130), "e");
    EXPECT_EQ(GlyphOf(c, 201), *acs ? "l" : "+");
    EXPECT_EQ(GlyphOf(c, 186), *acs ? "x" : "|");
  }
}

TEST(CharsetTest, TheLocalesSetWithoutChangingTheLocale) {
  const char* saved = getenv("LC_ALL");
  std::string keep = saved ? saved : "";
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(LocaleCodeset(), "ANSI_X3.4-1968");
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(LocaleCodeset(), "UTF-8");
  setenv("LC_ALL", "xx_NOWHERE.ISO-8859-15@euro", 1);  // named though not installed
  EXPECT_EQ(LocaleCodeset(), "ISO-8859-15");
  if (saved) {
    setenv("LC_ALL", keep.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

}  // namespace
}  // namespace host
