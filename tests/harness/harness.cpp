/*
 * Builds a text script of input events, puts a simulated PC into a known state and reads back what
 * the code under test drew. StartHeadless writes the script to a temporary file, names it in
 * environment variables and resets the machine, so it must come before Feed or Run, which append
 * to that same file. Code in this process then works on host::Machine() directly, while Run forks
 * a program that inherits the environment. The functions after that read the machine's state and
 * leave it unchanged.
 */
#include "tests/harness/harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "host/dos/drive/drives.h"
#include "host/keyboard/bios_keyboard.h"
#include "host/keyboard/input_script.h"
#include "host/machine.h"
#include "tui/tui.h"

namespace harness {
namespace {

// Empty until the first StartHeadless makes its folder; later starts in the same process overwrite
// the same file.
std::string scriptPath;

// Formats that take fewer than three numbers leave the rest unused, which snprintf allows, so
// "release" and "click" share this one function.
void Line(std::string& text, const char* format, int a = 0, int b = 0, int c = 0) {
  char line[64];
  std::snprintf(line, sizeof line, format, a, b, c);
  text += line;
  text += '\n';
}

// The scan codes of the characters a test types, as a PC keyboard gives them.
uint8_t ScanOf(char ch) {
  // Keys side by side have consecutive scan codes, so a position in the row is added to the row's
  // first code: 's' is at index 1 of the third row, giving 30 + 1 = 31.
  static const char* const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
  static const int firstScan[] = {2, 16, 30, 44};
  // A capital is typed with the same key as its small letter. Shifted symbols such as '!' are not
  // in the rows and end up with scan code 0.
  char lower = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  for (int r = 0; r < 4; ++r)
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == lower) return static_cast<uint8_t>(firstScan[r] + i);
  switch (ch) {
    case '\r':
      return 28;
    case 27:
      return 1;
    case '\t':
      return 15;
    case 8:
      return 14;
    case ' ':
      return 57;
    default:
      return 0;
  }
}

void ThrowScriptEnded() { throw ScriptEnded(); }

void AppendScript(const std::string& text) {
  std::ofstream out(scriptPath, std::ios::app | std::ios::binary);
  out << text;
}

// A position off the screen gives a blank with attribute 0, so Text running past the last column
// yields spaces and does not wrap into the next row.
const host::Cell& CellAt(int col, int row) {
  static const host::Cell outside{' ', 0};
  if (col < 1 || col > host::kScreenCols || row < 1 || row > host::kMaxRows) return outside;
  return host::Machine().text[(row - 1) * host::kScreenCols + col - 1];
}

}  // namespace

Script& Script::Keys(std::string_view text) {
  for (char ch : text) Stroke(static_cast<uint8_t>(ch), ScanOf(ch));
  return *this;
}

Script& Script::Key(uint8_t keyCode) {
  // Code 187, for example, becomes character 0 with scan code 59.
  if (keyCode >= 128 && keyCode != 0) return Stroke(0, static_cast<uint8_t>(keyCode - 128));
  return Stroke(keyCode, ScanOf(static_cast<char>(keyCode)));
}

Script& Script::Stroke(uint8_t ch, uint8_t scan) {
  Line(text_, "key %d %d", ch, scan);
  return *this;
}

// Tests count cells from 1 but the script counts from 0: Click(10, 5) writes "click 9 4 1".
Script& Script::Click(int col, int row, int button) {
  Line(text_, "click %d %d %d", col - 1, row - 1, button);
  return *this;
}

Script& Script::Press(int col, int row, int button) {
  Line(text_, "press %d %d %d", col - 1, row - 1, button);
  return *this;
}

Script& Script::Release() {
  Line(text_, "release");
  return *this;
}

Script& Script::Move(int col, int row) {
  Line(text_, "move %d %d", col - 1, row - 1);
  return *this;
}

Script& Script::Ticks(uint32_t count) {
  Line(text_, "ticks %d", static_cast<int>(count));
  return *this;
}

void StartHeadless(const Script& script, const char* clock) {
  if (scriptPath.empty()) {
    char dir[] = "/tmp/tambril-test-XXXXXX";
    // mkdtemp writes the final name into dir, which is why it is an array and not a pointer to a
    // literal.
    if (!mkdtemp(dir)) std::abort();
    scriptPath = std::string(dir) + "/input.script";
  }
  // The unnamed stream closes at the end of this statement, so the whole script is on disk before
  // anything below can open it.
  std::ofstream(scriptPath, std::ios::trunc | std::ios::binary) << script.Text();
  setenv("TAMBRIL_DISPLAY", "none", 1);
  setenv("TAMBRIL_BEEP", "off", 1);
  setenv("TAMBRIL_SCRIPT", scriptPath.c_str(), 1);
  if (clock) {
    setenv("TAMBRIL_CLOCK", clock, 1);
  } else {
    // Without this, the clock of an earlier start in the same process would stay in force.
    unsetenv("TAMBRIL_CLOCK");
  }
  host::ResetMachineForTest();
  dos::ReloadDrives();
  host::ResetScriptReader();
  host::SetScriptEndHandler(ThrowScriptEnded);
  host::FlushTypeAhead();
  tui::StartTui();
}

void Feed(const Script& script) { AppendScript(script.Text()); }

int Run(const std::string& program, const std::vector<std::string>& args, const Script& script) {
  Feed(script);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Output still buffered here is written first, so it comes before the program's own output.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffers copied from the
    // test process; 127 is the shell's code for a command it cannot find.
    _exit(127);
  }
  int status = 0;
  // A signal can interrupt the wait, so it is tried again.
  while (waitpid(pid, &status, 0) < 0) {
  }
  host::ResetScriptReader();
  // Follows the shell's convention: a program ended by signal 6 returns 134.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

std::string ProgramPath(const std::string& name) {
  return std::string(TAMBRIL_BIN_DIR) + "/" + name;
}

std::string DataPath(const std::string& name) { return std::string(TAMBRIL_DATA_DIR) + "/" + name; }

std::string Text(int col, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(CellAt(col + i, row).ch);
  return text;
}

std::string Row(int row) { return Text(1, row, host::kScreenCols); }
uint8_t Attr(int col, int row) { return CellAt(col, row).attr; }
uint8_t Char(int col, int row) { return CellAt(col, row).ch; }
int CursorCol() { return host::Machine().cursorCol + 1; }
int CursorRow() { return host::Machine().cursorRow + 1; }
// Bit 5 of the cursor's start line is the VGA switch that turns the cursor off.
bool CursorHidden() { return (host::Machine().cursorTop & 0x20) != 0; }

std::string Dump() {
  std::string out;
  for (int row = 1; row <= host::Machine().rows; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", row);
    out += label + Row(row) + "|\n";
  }
  return out;
}

std::vector<host::Beeped> Beeps() {
  const host::MachineSegment& m = host::Machine();
  std::vector<host::Beeped> beeps;
  // The log is a ring, so once it has wrapped only the newest entries remain. With 64 slots and 70
  // beeps, reading starts at beep 6 and ends with beep 69 in slot 5, oldest first.
  uint32_t first = m.beepCount > host::kBeepLogSize ? m.beepCount - host::kBeepLogSize : 0;
  for (uint32_t i = first; i < m.beepCount; ++i) beeps.push_back(m.beepLog[i % host::kBeepLogSize]);
  return beeps;
}

uint32_t ScreenSaverRuns() { return host::Machine().screenSaverRuns; }

}  // namespace harness
