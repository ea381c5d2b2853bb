// CHOICE: waits for one of a set of keys and gives its place in the set as
// ERRORLEVEL (1 for the first), for batch files to branch on.
//
//   CHOICE [/C[:]choices] [/N] [/S] [/T[:]c,nn] [text]
//
// Other keys beep. /T takes the default c after nn seconds. Ctrl-C gives 0,
// a mistake on the command line 255.
#include <chrono>
#include <string>

#include "base/text.h"
#include "tools/command/interrupt.h"
#include "tools/command/parse/command_line.h"
#include "tools/dos/tool_support.h"

namespace dostools {
namespace {

constexpr int kErrorExit = 255;
constexpr char kUsage[] = "CHOICE [/C[:]choices] [/N] [/S] [/T[:]c,nn] [text]";
constexpr char kBadChoices[] = "CHOICE: invalid choice switch syntax. Expected form: /C[:]choices";
constexpr char kBadTimeout[] = "CHOICE: incorrect timeout syntax.  Expected form Tc,nn or T:c,nn";
constexpr char kDefaultNotAChoice[] =
    "CHOICE: Timeout default not in specified (or default) choices.";
constexpr char kBadSwitch[] = "CHOICE: invalid switch - /";

struct ChoiceSetup {
  std::string choices = "YN";
  bool showChoices = true;
  bool caseSensitive = false;
  bool timed = false;
  char timeoutChoice = 0;
  int timeoutSeconds = 0;
  std::string text;
};

// The text of a switch after its letter and an optional ":".
std::string SwitchValue(std::string_view sw) {
  sw.remove_prefix(1);
  if (!sw.empty() && sw.front() == ':') sw.remove_prefix(1);
  return std::string(sw);
}

bool ReadTimeout(const std::string& value, ChoiceSetup& setup) {
  size_t comma = value.find(',');
  if (value.size() < 3 || comma != 1 || value.size() > 4) return false;
  std::string digits = value.substr(2);
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  setup.timed = true;
  setup.timeoutChoice = value[0];
  setup.timeoutSeconds = std::stoi(digits);
  return true;
}

// Reads the switches and the text; an empty message means all is well.
std::string ReadSetup(std::string_view tail, ChoiceSetup& setup) {
  tail = base::TrimBlanks(tail);
  while (!tail.empty() && tail.front() == '/') {
    size_t end = tail.find_first_of(" \t/", 1);
    std::string sw(tail.substr(1, end == std::string_view::npos ? tail.size() : end - 1));
    tail = end == std::string_view::npos ? std::string_view() : tail.substr(end);
    tail = base::TrimBlanks(tail);
    char letter = sw.empty() ? '\0' : base::AsciiUpper(sw[0]);
    if (letter == 'C') {
      setup.choices = SwitchValue(sw);
      if (setup.choices.empty()) return kBadChoices;
    } else if (letter == 'N' && sw.size() == 1) {
      setup.showChoices = false;
    } else if (letter == 'S' && sw.size() == 1) {
      setup.caseSensitive = true;
    } else if (letter == 'T') {
      if (!ReadTimeout(SwitchValue(sw), setup)) return kBadTimeout;
    } else {
      return kBadSwitch + sw;
    }
  }
  setup.text = std::string(tail);
  if (setup.text.size() >= 2 && setup.text.front() == '"' && setup.text.back() == '"')
    setup.text = setup.text.substr(1, setup.text.size() - 2);
  if (!setup.caseSensitive) {
    setup.choices = base::AsciiUpper(setup.choices);
    setup.timeoutChoice = base::AsciiUpper(setup.timeoutChoice);
  }
  if (setup.timed && setup.choices.find(setup.timeoutChoice) == std::string::npos)
    return kDefaultNotAChoice;
  return {};
}

std::string Prompt(const ChoiceSetup& setup) {
  std::string prompt = setup.text;
  if (!setup.showChoices) return prompt;
  prompt += '[';
  for (size_t i = 0; i < setup.choices.size(); ++i) {
    if (i > 0) prompt += ',';
    prompt += setup.choices[i];
  }
  return prompt + "]?";
}

// The place of a key in the choices (from 1), 0 when it is none of them.
int PlaceOf(const ChoiceSetup& setup, char key) {
  if (!setup.caseSensitive) key = base::AsciiUpper(key);
  size_t at = setup.choices.find(key);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

int ChoiceCommand(const ToolCall& call) {
  ChoiceSetup setup;
  std::string problem = ReadSetup(call.tail, setup);
  if (!problem.empty()) {
    SayLine(call, problem);
    if (problem.rfind(kBadSwitch, 0) == 0) SayLine(call, std::string("Expected form: ") + kUsage);
    return kErrorExit;
  }
  Say(call, Prompt(setup));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(setup.timeoutSeconds);
  for (;;) {
    int wait = -1;
    if (setup.timed) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    char key = 0;
    command::KeyWait got = command::WaitForKey(call.streams, key, wait);
    if (command::InterruptPending()) {
      SayLine(call, "");
      return 0;
    }
    if (got == command::KeyWait::kEnd) {
      SayLine(call, "");
      return kErrorExit;
    }
    if (got == command::KeyWait::kTimeout) key = setup.timeoutChoice;
    int place = PlaceOf(setup, key);
    if (place > 0) {
      SayLine(call, std::string(1, setup.choices[static_cast<size_t>(place - 1)]));
      return place;
    }
    Say(call, "\a");
  }
}

}  // namespace dostools
