// The standard input and output of one command, and writing to them. Output
// that reaches the terminal first brings the terminal to the DOS screen.
#pragma once

#include <string>
#include <string_view>

namespace command {

struct Streams {
  int in = 0;
  int out = 1;
  // Where the errno of the first write that fails is kept (null: nowhere);
  // the interpreter reports it once the command is done.
  int* writeError = nullptr;
};

// True when the descriptor is a terminal.
bool IsTerminal(int fd);

// Brings a terminal output to the DOS screen before others write to it.
void PrepareOutput(const Streams& streams);

// Writes all of the text (a terminal is switched to the DOS screen first).
void Say(const Streams& streams, std::string_view text);
// The text and a DOS line end.
void SayLine(const Streams& streams, std::string_view text);

// Reads one line from the input without its line end; false at the end of
// the input with nothing read.
bool ReadLine(const Streams& streams, std::string& line);

// Waits for one key (a terminal is read key by key); false at the end of the
// input or on Ctrl-C. `key` is the first byte of the key.
bool ReadKey(const Streams& streams, char& key);

enum class KeyWait { kKey, kTimeout, kEnd };
// ReadKey that gives up after `milliseconds` (negative: never).
KeyWait WaitForKey(const Streams& streams, char& key, int milliseconds);

// Asks until the answer typed on a line begins with Y or N; false at the end
// of the input.
bool AskYesNo(const Streams& streams, std::string_view question);

enum class Answer { kYes, kNo, kAll, kNone };
// Asks until the answer begins with Y, N or A ("Overwrite X (Yes/No/All)?");
// kNone at the end of the input.
Answer AskYesNoAll(const Streams& streams, std::string_view question);

// Asks for one key of `keys` (upper case; a letter typed in either case
// counts) and shows it; other keys are ignored. '\0' at the end of the input.
char AskKey(const Streams& streams, std::string_view question, std::string_view keys);

}  // namespace command
