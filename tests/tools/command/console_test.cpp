// ECHO, SET, PATH, PROMPT, VER, PAUSE, MODE CON and the interactive prompt.
#include "host/clock.h"
#include "host/machine.h"
#include "tests/tools/command/command_runner.h"

namespace command_test {
namespace {

// Runs the interpreter through the fixture and compares its caught output byte for byte, CR LF
// ends included. Tables hold one command line per row, and a separate run serves each. What must
// outlast a run travels through the environment, the machine segment or the DOS clock, which the
// tests set beforehand or read back in their own process.
class ConsoleTest : public CommandTest {};

struct LineCase {
  const char* line;
  const char* output;
};

TEST_F(ConsoleTest, SimpleCommands) {
  const LineCase cases[] = {
      {"echo", "ECHO is on\r\n"},
      {"ECHO.", "\r\n"},
      {"echo  two  blanks", " two  blanks\r\n"},
      {"echo off", ""},
      {"path", "PATH=C:\\BIN;C:\\UTIL\r\n"},
      {"ver", "\r\nTAMBRIL DOS Version 6.22\r\n\r\n"},
      {"rem anything > C:\\REM.TXT", ""},
      {"pause", "Press any key to continue . . .\r\n"},
      {"cls", ""},
      {"set X", "Syntax error\r\n"},
      {"if", "Syntax error\r\n"},
      {"for x in (a) do echo", "Syntax error\r\n"},
      {"break", "BREAK is off\r\n"},
  };
  setenv("TAMBRIL_DOS_PATH", "C:\\BIN;C:\\UTIL", 1);
  // The input "k" is the key PAUSE waits for.
  for (const LineCase& c : cases) EXPECT_EQ(Cmd(c.line, "k").out, c.output) << c.line;
  // REM must swallow the redirection with the rest of its line, so no file may appear.
  EXPECT_FALSE(Exists("c/REM.TXT"));
  EXPECT_EQ(Cmd("vol").out, VolumeHeader('C'));
}

TEST_F(ConsoleTest, PromptSessionKeepsItsEnvironment) {
  // With no arguments the interpreter prompts and reads its commands from the input, so one run
  // keeps SET, PATH and PROMPT alive between lines.
  RunResult result = Run({},
                         "set FOO=bar baz\r\nset\r\npath c:\\tools\r\npath\r\n"
                         "prompt $n$g\r\necho %FOO%\r\nexit\r\necho never\r\n");
  EXPECT_NE(result.out.find("C:\\>"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("FOO=bar baz\r\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("PATH=C:\\TOOLS\r\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\r\nC>%FOO%\r\n"), std::string::npos) << result.out;  // no expansion
  // EXIT ends the session with a line still waiting in the input.
  EXPECT_EQ(result.out.find("never"), std::string::npos) << result.out;
}

TEST_F(ConsoleTest, ChildrenGetTheDosPathAndTheHostPath) {
  InstallProbe("c/PROBE");
  Write("c/T.BAT", "@echo off\r\npath C:\\UTIL\r\ncommand /c path\r\n");
  EXPECT_EQ(Cmd("T").out, "PATH=C:\\UTIL\r\n");
  EXPECT_EQ(Cmd("PATH ;").out, "");
  // PATH ; above changed only its own run, so a new interpreter starts from the boot value again.
  EXPECT_EQ(Cmd("path").out, "PATH=C:\\DOS\r\n");  // the boot PATH
  Write("c/T.BAT", "@echo off\r\npath ;\r\ncommand /c path\r\n");
  // An emptied path must reach the nested interpreter as empty, not turn back into the boot PATH.
  EXPECT_EQ(Cmd("T").out, "No Path\r\n");
}

struct ModeCase {
  int termRows;
  const char* line;
  int rows;  // afterwards
  const char* output;
};

TEST_F(ConsoleTest, ModeConLinesSetsTheTextModeRows) {
  const ModeCase cases[] = {
      {60, "mode con lines=50", 50, ""},
      {60, "MODE CON: LINES=43", 43, ""},
      {50, "mode con cols=80 lines = 25", 25, ""},
      {24, "mode con lines=50", 25, "The terminal has 24 rows: LINES=50 needs 50\r\n"},
      {60, "mode con lines=30", 25, "Function not supported on this computer - LINES\r\n"},
      {60, "mode lpt1 lines=50", 25, "Invalid parameter - lpt1\r\n"},
      {60, "mode con speed=9", 25, "Invalid parameter - speed\r\n"},
      {60, "mode", 25, "Required parameter missing\r\n"},
  };
  host::MachineSegment& m = host::Machine();
  for (const ModeCase& c : cases) {
    // Each row starts from 25 rows, so a refused command shows as 25 and not as what the row
    // before it left.
    m.rows = 25;
    m.termRows = static_cast<uint16_t>(c.termRows);
    EXPECT_EQ(Cmd(c.line).out, c.output) << c.line;
    EXPECT_EQ(m.rows, c.rows) << c.line;
  }
  m.rows = 43;
  EXPECT_EQ(Cmd("mode con").out,
            "\r\nStatus for device CON:\r\n----------------------\r\nColumns=80\r\nLines=43\r\n");
}

TEST_F(ConsoleTest, DateAndTimeShowAndSetTheDosClock) {
  EXPECT_EQ(Cmd("date").out, "Current date is Tue 12-31-1996\r\nEnter new date (mm-dd-yy): ");
  EXPECT_EQ(Cmd("time").out, "Current time is 12:00:00.00p\r\nEnter new time: ");
  // February 1997 has 28 days and there is no month 13, so both dates are refused and asked for
  // again; the blank line then ends the command.
  EXPECT_EQ(Cmd("date 02-30-97", "13/1/97\r\n\r\n").out,
            "Invalid date\r\nEnter new date (mm-dd-yy): Invalid date\r\n"
            "Enter new date (mm-dd-yy): ");
  EXPECT_EQ(Cmd("date 1/2/97").out, "");
  EXPECT_EQ(Cmd("time 3:04p").out, "");
  // The clock is read in the test's own process, so the two runs must have set it beyond their own
  // lifetime; 3:04p comes back as 15:04.
  host::DosDateTime now = host::DosNow();
  EXPECT_EQ(now.year, 1997);
  EXPECT_EQ(now.month, 1);
  EXPECT_EQ(now.day, 2);
  EXPECT_EQ(now.hour, 15);
  EXPECT_EQ(now.minute, 4);
}

}  // namespace
}  // namespace command_test
