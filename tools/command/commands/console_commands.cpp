// The small commands of the console: CLS, VER, VOL, PAUSE, REM, EXIT, BREAK
// and VERIFY.
#include <cstdlib>

#include "base/text.h"
#include "host/dos/drive/drives.h"
#include "host/dos/drive/volume.h"
#include "host/dos/path.h"
#include "tools/command/error_report.h"
#include "tools/command/internal_commands.h"
#include "tools/command/messages.h"
#include "tools/command/parse/command_line.h"

namespace command {
namespace {

// BREAK and VERIFY keep a switch that changes nothing on this host.
void OnOffSwitch(const char* name, bool& state, const Invocation& call) {
  // Case and surrounding blanks do not matter; a word other than ON or OFF leaves the state as it
  // was.
  std::string word = base::AsciiUpper(base::TrimBlanks(call.tail));
  if (word.empty()) {
    SayLine(call.streams, std::string(name) + (state ? " is on" : " is off"));
  } else if (word == "ON" || word == "OFF") {
    state = word == "ON";
  } else {
    SayLine(call.streams, std::string("Must specify ON or OFF"));
  }
}

// Both start as off and last as long as the process; only OnOffSwitch reads or sets them.
bool breakOn = false;
bool verifyOn = false;

}  // namespace

void ClsCommand(Interpreter&, const Invocation& call) {
  // The codes move the cursor to the top left and clear the screen. They are sent to a terminal
  // only, so that redirected output does not collect them.
  if (IsTerminal(call.streams.out)) Say(call.streams, "\x1b[H\x1b[2J");
}

void VerCommand(Interpreter&, const Invocation& call) {
  SayLine(call.streams, "");
  SayLine(call.streams, msg::kVersion);
  SayLine(call.streams, "");
}

void VolCommand(Interpreter&, const Invocation& call) {
  std::string word = call.words.empty() ? std::string() : base::AsciiUpper(call.words[0]);
  // Only the first two characters count: "c:\dos" means drive C, while "C" without a colon leaves
  // drive at -1 and is refused below.
  int drive = word.size() >= 2 && word[1] == ':' ? dos::DriveIndex(word[0]) : -1;
  if (!word.empty() && drive < 0) {
    SayLine(call.streams, msg::kInvalidDrive);
    return;
  }
  // Without a word path stays empty, and DriveOfPath chooses the drive from that.
  std::string path = drive < 0 ? std::string() : word.substr(0, 2);
  dos::VolumeInfo volume;
  int error = dos::GetVolume(dos::DriveOfPath(path), volume);
  if (error != 0) {
    ReportDosError(call.streams, error, path);
    return;
  }
  std::string letter(1, dos::DriveLetter(dos::DriveOfPath(path)));
  SayLine(call.streams, "");
  SayLine(call.streams, volume.label.empty()
                            ? " Volume in drive " + letter + msg::kNoLabel
                            : " Volume in drive " + letter + " is " + volume.label);
  SayLine(call.streams, " Volume Serial Number is " + dos::SerialText(volume.serial));
}

// Neither the key nor the result of ReadKey is looked at, so the batch file goes on whatever the
// read brought.
void PauseCommand(Interpreter&, const Invocation& call) {
  Say(call.streams, msg::kPressAnyKey);
  char key;
  ReadKey(call.streams, key);
  SayLine(call.streams, "");
}

// Ignores its words, so a remark has no effect when run.
void RemCommand(Interpreter&, const Invocation&) {}

void ExitCommand(Interpreter& interp, const Invocation& call) {
  // Keeps the low 8 bits: EXIT 256 gives 0, EXIT -1 gives 255, and a word that is no number gives
  // 0. Without a word the level stays as it was.
  if (!call.words.empty()) interp.errorLevel = std::atoi(call.words[0].c_str()) & 0xFF;
  // RunFrame tests this before each line, so nested batch files all stop.
  interp.exitRequested = true;
}

void BreakCommand(Interpreter&, const Invocation& call) { OnOffSwitch("BREAK", breakOn, call); }

void VerifyCommand(Interpreter&, const Invocation& call) { OnOffSwitch("VERIFY", verifyOn, call); }

}  // namespace command
