// Batch files: every construct, each case a small batch file and what it
// prints.
#include "tests/tools/command/command_runner.h"

namespace command_test {
namespace {

// One batch file and its complete printout. The output must match exactly, line ends included, and
// holds stdout and stderr together because Cmd collects both through one pipe.
struct BatchCase {
  const char* what;
  const char* batch;  // the text of C:\T.BAT
  const char* line;   // the command line that runs it
  const char* output;
};

class BatchTest : public CommandTest {};

TEST_F(BatchTest, Constructs) {
  // The shift case traces the parameters: after one shift %0 is "1" and %9 is "10", and after the
  // second %9 is "11". Names and strings follow different rules: goto Second finds :second, while
  // abc==ABC is false.
  const BatchCase cases[] = {
      {"parameters", "@echo off\r\necho %0 [%1] [%2] [%3]\r\n", "T one two",
       "T [one] [two] []\r\n"},
      {"shift past nine", "@echo off\r\nshift\r\necho %0 %9\r\nshift\r\necho %9\r\n",
       "T 1 2 3 4 5 6 7 8 9 10 11", "1 10\r\n11\r\n"},
      {"echo of lines", "echo hi\r\n@echo quiet\r\n", "T", "\r\nC:\\>echo hi\r\nhi\r\nquiet\r\n"},
      {"echo state", "@echo off\r\necho\r\necho on\r\n@echo\r\n", "T",
       "ECHO is off\r\nECHO is on\r\n"},
      {"goto and labels", "@echo off\r\ngoto Second\r\necho skipped\r\n:second\r\necho reached\r\n",
       "T", "reached\r\n"},
      {"label not found", "@echo off\r\ngoto nowhere\r\necho after\r\n", "T",
       "Label not found\r\n"},
      {"loop with shift",
       "@echo off\r\n:again\r\nif \"%1\"==\"\" goto done\r\necho %1\r\nshift\r\n"
       "goto again\r\n:done\r\n",
       "T a b c", "a\r\nb\r\nc\r\n"},
      {"if exist",
       "@echo off\r\nif exist C:\\T.BAT echo yes\r\nif not exist C:\\NONE echo no\r\n"
       "if exist C:\\*.BAT echo pattern\r\nif exist C:\\TAMBRIL\\NUL echo folder\r\n",
       "T", "yes\r\nno\r\npattern\r\nfolder\r\n"},
      {"if string", "@echo off\r\nif %1==abc echo same\r\nif not %1==ABC echo case counts\r\n",
       "T abc", "same\r\ncase counts\r\n"},
      {"if syntax", "@echo off\r\nif exist\r\nif %1== \r\n", "T",
       "Syntax error\r\nSyntax error\r\n"},
      {"environment", "@echo off\r\nset GREETING=hello there\r\necho %greeting%!\r\necho 100%%\r\n",
       "T", "hello there!\r\n100%\r\n"},
      {"call returns", "@echo off\r\ncall C:\\SUB.BAT x\r\necho back\r\n", "T",
       "in sub x\r\nback\r\n"},
      {"chain does not return", "@echo off\r\nC:\\SUB.BAT y\r\necho never\r\n", "T",
       "in sub y\r\n"},
      {"for over a set", "@echo off\r\nfor %%f in (a b,c) do echo [%%f]\r\n", "T",
       "[a]\r\n[b]\r\n[c]\r\n"},
      {"for over files", "@echo off\r\nfor %%f in (C:\\*.BAT) do echo %%f\r\n", "T",
       "C:\\SUB.BAT\r\nC:\\T.BAT\r\n"},
      {"rem and ctrl-z",
       "@echo off\r\nrem echo hidden > C:\\REM.TXT\r\necho end\r\n\x1a"
       "echo no\r\n",
       "T", "end\r\n"},
      {"exit ends everything", "@echo off\r\ncall C:\\SUB.BAT z\r\nexit\r\necho never\r\n", "T",
       "in sub z\r\n"},
  };
  // The call, chain and exit cases all run this file, and "for over files" expects it listed ahead
  // of T.BAT. Another .BAT file in the root of C: would change that case's output.
  Write("c/SUB.BAT", "@echo off\r\necho in sub %1\r\n");
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one temporary drive, so each overwrites the T.BAT of the case before it.
    Write("c/T.BAT", c.batch);
    EXPECT_EQ(Cmd(c.line).out, c.output);
  }
  // The rem line carried a redirection to this file. Its absence shows that rem swallows the
  // redirection too, not just the echo.
  EXPECT_FALSE(Exists("c/REM.TXT"));
}

TEST_F(BatchTest, ErrorLevelFromAHostProgram) {
  InstallProbe("c/PROBE");
  // IF ERRORLEVEL n means "n or more". After exit=3 the test for 4 fails, the test for 3 holds and
  // "not 3" fails, so only "three" is printed. The host's false then sets 1 and true sets 0.
  Write("c/T.BAT",
        "@echo off\r\nPROBE exit=3 >NUL\r\nif errorlevel 4 echo four\r\nif errorlevel 3 echo "
        "three\r\n"
        "if not errorlevel 3 echo below\r\nfalse\r\nif errorlevel 1 echo false failed\r\n"
        "true\r\nif not errorlevel 1 echo true worked\r\n");
  RunResult result = Cmd("T");
  EXPECT_EQ(result.out, "three\r\nfalse failed\r\ntrue worked\r\n");
  // The run ends with the 0 that true left behind, not with the earlier 3 or 1.
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(Cmd("PROBE exit=7 >NUL").exitCode, 7);  // /c ends with the last ERRORLEVEL
}

TEST_F(BatchTest, BatchOutputFollowsItsRedirection) {
  Write("c/T.BAT", "@echo off\r\necho one\r\necho two\r\n");
  // The redirection belongs to the whole batch run. Were the file opened afresh for each echo,
  // only "two" would be left in it.
  EXPECT_EQ(Cmd("T > C:\\OUT.TXT").out, "");
  EXPECT_EQ(Read("c/OUT.TXT"), "one\r\ntwo\r\n");
}

TEST_F(BatchTest, TextIsReadWholeAtTheStart) {
  Write("c/T.BAT", "@echo off\r\ndel C:\\T.BAT\r\necho still read\r\n");
  EXPECT_EQ(Cmd("T").out, "still read\r\n");  // the text was read whole at the start
}

TEST_F(BatchTest, CtrlCAsksToTerminateTheBatchJob) {
  // The marker is written just before the endless loop, so once it exists the batch file is known
  // to be running. Only the interrupt can end this job.
  Write("c/T.BAT", "@echo off\r\necho started > C:\\MARK.TXT\r\n:loop\r\ngoto loop\r\n");
  // The answer already waits in stdin when the question comes. It is typed as a small y and shown
  // as a capital Y.
  RunResult result = CmdInterrupted("T", "y\r\n", "c/MARK.TXT");
  EXPECT_EQ(result.out, "Terminate batch job (Y/N)? Y\r\n");
  EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
}  // namespace command_test
