// The file manager's message windows: a title and a text, the directory
// error, and the drive messages of the write probe. Each beeps once, waits
// for a key or click and gives back what it covered.
#pragma once

#include <cstdint>
#include <string>

#include "base/colours.h"

namespace filemgr {

// Centres `text` between x1 and x2; a text longer than x2 - x1 - 5 becomes
// its first 2 characters, 11h and its last x2 - x1 - 8.
void WriteCenteredShort(int x1, int x2, int row, uint8_t fg, uint8_t bg, const std::string& text);

// Title in yellow on row 11, text in white on row 13, rows 10 to 14. The key
// that closed it (27 for Esc or the right button), so a caller can stop.
uint8_t ShowTwoLineMessage(const std::string& title, const std::string& text);

// After a failed make-directory: the path and what went wrong (5, 150, 152,
// 162 or any other DOS error). The key that closed it.
uint8_t ShowDirError(int code, const std::string& path);

// The words for a drive that refuses a write (5, 11, 150, 152, 162 or any
// other DOS error) of a target whose first two characters name the drive.
std::string DriveMessageText(int code, const std::string& target);
// The one-line message of a drive that cannot be written (5, 11, 150, 152,
// 162, or any other error) for a target whose first two characters name
// the drive.
void ShowDriveMessage(int code, const std::string& target);

// A one-line message, white on red, over rows 11 to 13 of columns 11 to 68.
void ShowWideMessage(const std::string& text, uint8_t fg = base::kWhite);

// "Not enough disk space to do this!!" after one low beep, rows 11 to 13.
void ShowNotEnoughSpace();

// The key of a closed message: Esc for the right mouse button.
uint8_t AnswerKey(uint8_t key);

}  // namespace filemgr
