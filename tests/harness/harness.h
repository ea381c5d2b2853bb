// Headless screen tests: a program (or library code in this process) runs
// with a script of keys, clicks and passing ticks and a fixed clock; the test
// then reads cells, attributes, the cursor and the beeps from the machine.
//
//   harness::Script s;
//   s.Key(tui::kKeyDown).Keys("ab").Click(10, 5).Ticks(19).Key(tui::kKeyEsc);
//   harness::StartHeadless(s);          // library code in this process
//   ... call the code under test ...
//   EXPECT_EQ(harness::Text(1, 1, 9), "12:00:00p");
//
//   harness::Run(exe, {"-D-"}, s);      // or a program of the system
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/machine.h"

namespace harness {

class Script {
 public:
  // Ordinary characters, one key each ("\r" is Enter).
  Script& Keys(std::string_view text);
  // A key code as the Text UI library returns it (128 + scan code for an
  // extended key, so tui::kKeyF1 works).
  Script& Key(uint8_t keyCode);
  // A key as the BIOS gives it: character and scan code.
  Script& Stroke(uint8_t ch, uint8_t scan);
  // A click with button 1 (left) or 2 (right) on a cell counted from 1.
  Script& Click(int col, int row, int button = 1);
  Script& Press(int col, int row, int button = 1);
  Script& Release();
  Script& Move(int col, int row);
  // Ticks that pass with no input.
  Script& Ticks(uint32_t count);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Thrown in this process when the code under test waits for input past the
// end of the script.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the input script ended") {}
};

constexpr const char* kDefaultClock = "1996-12-31 12:00:00";

// A fresh headless machine with a fixed clock, its input taken from the
// script; the Text UI library started on it.
void StartHeadless(const Script& script = {}, const char* clock = kDefaultClock);
// More input for the running script.
void Feed(const Script& script);

// Runs a program headless on the current machine (StartHeadless first) with
// the script appended to its input; returns its exit code.
int Run(const std::string& program, const std::vector<std::string>& args,
        const Script& script = {});

// The folder of the built programs (the bin folder of the build).
std::string ProgramPath(const std::string& name);
// The build's data folder (share/tambril of the build): the manual, the
// templates.
std::string DataPath(const std::string& name);

// Reading the real screen; columns and rows count from 1.
std::string Text(int col, int row, int length);  // characters as code page 437 bytes
std::string Row(int row);                        // the 80 characters of a row
uint8_t Attr(int col, int row);
uint8_t Char(int col, int row);
int CursorCol();
int CursorRow();
bool CursorHidden();
std::string Dump();                 // the whole screen as text, for failure messages
std::vector<host::Beeped> Beeps();  // all beeps since StartHeadless (the last 64)
uint32_t ScreenSaverRuns();

}  // namespace harness
