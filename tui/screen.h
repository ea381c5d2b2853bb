// Direct text-screen output: cells of the 80-column text buffer, colour
// attributes, boxes, lines and centred text. Columns and rows count from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tui {

// Texts are length-counted strings of at most 80 characters.
constexpr size_t kMaxText = 80;

struct VideoState {
  bool isColour = true;
  bool avoidSnow = false;
  bool egaVga = true;
};
extern VideoState video;

uint8_t MakeAttr(uint8_t fg, uint8_t bg);
void FastWrite(int col, int row, uint8_t attr, std::string_view text);
void WriteChars(int col, int row, std::string_view text);
void PaintCells(int col, int row, uint8_t attr, int count);
void PaintAttr(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg);
std::string RepeatChar(int count, char ch);
void ClearArea(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg);
void DrawBox(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, uint16_t style);
void FillBox(int x1, int y1, int x2, int y2, uint8_t fg, uint8_t bg, uint16_t style);
void HorizLine(int x1, int x2, int row, uint8_t fg, uint8_t bg, uint8_t style);
void VertLine(int col, int y1, int y2, uint8_t fg, uint8_t bg, uint8_t style);
void WriteAt(int col, int row, uint8_t fg, uint8_t bg, std::string_view text);
void WriteCentered(int row, uint8_t fg, uint8_t bg, std::string_view text);
void WriteCenteredIn(int x1, int x2, int row, uint8_t fg, uint8_t bg, std::string_view text);
void SetBorder(uint8_t colour);
void Beep(int count, int freq, int ms);
bool IsEgaVga();
void DetectVideo();

// The character and attribute of a cell of the current write target.
uint8_t TargetChar(int col, int row);
uint8_t TargetAttr(int col, int row);

}  // namespace tui
