// Operations on texts: length-counted strings of at most 80 characters
// (kMaxText); results longer than that are cut at 80. Positions count from 1,
// 0 means none. A word is a maximal run of non-blank characters; only the
// blank (32) separates words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tui/screen.h"

namespace tui {

// Exactly width characters: s at the start (cut to width), filled with ch.
std::string AlignLeft(std::string_view s, int width, char ch);
// Exactly width characters: s at the end, the front filled with ch; when s
// is longer than width, its first width characters.
std::string AlignRight(std::string_view s, int width, char ch);
// Letters a to z upper-cased.
std::string UpperStr(std::string_view s);
// Position of the last ch in s.
int LastPos(char ch, std::string_view s);
// Position of the first character of the n-th word counted from position
// start on; 0 when s is empty, n is 0, start lies beyond the end of s or
// there are fewer than n words.
int WordPos(int start, int n, std::string_view s);
// From the first character of word first to the end of word first+count-1
// (the blanks between the words kept); empty when word first does not exist.
std::string ExtractWords(int first, int count, std::string_view s);
std::string IntStr(int16_t i);
std::string LongStr(int32_t l);
// mode (either case): 'L' removes ch from the start, 'R' from the end, 'B'
// from both, 'A' everywhere; any other mode leaves s unchanged.
std::string StripChar(char mode, char ch, std::string_view s);
// s written over by sub from position pos, extended with blanks when sub
// reaches past the end of s.
std::string OverlayStr(int pos, std::string_view sub, std::string_view s);
// LongStr with thousands commas (1,234; 12,345,678); texts of 10 or more
// characters get none.
std::string LongStrCommas(int32_t l);

}  // namespace tui
