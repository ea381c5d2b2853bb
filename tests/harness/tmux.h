// Runs a program in a real terminal, a detached tmux session, for the few
// tests that must see what a terminal shows: keys go in with send-keys, the
// screen comes out with capture-pane.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/machine.h"

namespace harness {

bool TmuxAvailable();

// `s` as one word of a shell command line, in single quotes.
std::string ShellQuote(const std::string& s);
// Environment settings for a Latin-1 locale ("LOCPATH=... LC_ALL=..."), made
// once with localedef in a folder of this process; "" when it cannot be made.
std::string Latin1Locale();

class Tmux {
 public:
  // Starts `command` (run by sh -c in the session) in a cols x rows pane.
  Tmux(const std::string& command, int cols = 80, int rows = 25);
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // tmux send-keys arguments, e.g. {"F1"}, {"-l", "abc"}.
  void SendKeys(const std::vector<std::string>& keys);
  void Resize(int cols, int rows);
  // The pane as plain text lines.
  std::vector<std::string> Lines();
  // The pane as cells: characters mapped back to code page 437, colours to
  // attribute bytes.
  std::vector<host::Cell> Cells();
  // Pastes text as a terminal does: bracketed when the program asked for it.
  void Paste(const std::string& text);
  // Records what the pane's program writes from now on into a file.
  void PipeTo(const std::string& path);
  // The pane as capture-pane -e gives it: text with its SGR sequences.
  std::string Styled();
  // The SGR attributes in force at each cell as a canonical parameter list
  // ("" for none, "7" reverse, "1;93;44" ...), rows of `cols` cells.
  std::vector<std::vector<std::string>> Styles(int cols);
  // A format of display-message, e.g. "#{alternate_on}".
  std::string Query(const std::string& format);
  // Waits (up to seconds) until the pane shows text somewhere.
  bool WaitFor(const std::string& text, double seconds = 10);
  bool WaitUntil(const std::string& format, const std::string& value, double seconds = 10);

 private:
  std::string Run(const std::string& args);
  std::string name_;
  std::string socket_;
};

}  // namespace harness
