// On a real terminal: keys typed while a command runs never reach the shell
// that starts after it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/harness/harness.h"
#include "tests/shell/dos_sandbox.h"
#include "tests/shell/pty_session.h"

namespace {

using namespace std::chrono_literals;

TEST(TypeAhead, KeysTypedDuringACommandAreGone) {
  sandbox::PtyDrive drive("TAMBRIL");
  drive.Write("TAMBRIL/TAMBRIL.MNU",
              sandbox::DosText({"[A] Tests", "Sleeper", " C:\\TAMBRIL", " SLEEPER", " sleeps",
                                "[B] GROUP B", "[C] GROUP C", "[D] GROUP D", "[E] GROUP E",
                                "[F] GROUP F", "[G] GROUP G", "[H] GROUP H", "[I] GROUP I",
                                "[J] GROUP J", "[K] GROUP K", "[L] GROUP L"}));
  drive.Write("TAMBRIL/SLEEPER", "#!/bin/sh\nsleep 0.8\n");
  chmod(drive.Host("TAMBRIL/SLEEPER").c_str(), 0755);
  sandbox::PtySession session(drive, harness::ProgramPath("tambril"));
  ASSERT_TRUE(session.WaitForFrameWith(" Exit", 5s)) << session.Output();
  session.Take();
  session.Send("\r");
  ASSERT_TRUE(session.WaitFor("SLEEPER", 5s)) << session.Output();
  usleep(200 * 1000);
  session.Send("c");       // group C
  session.Send("\x1bOR");  // F3: would quit
  session.Take();
  ASSERT_TRUE(session.WaitForFrameWith(" Exit", 5s)) << session.Output();
  usleep(300 * 1000);
  EXPECT_EQ(session.Wait(1ms), -1) << "the shell quit on a key typed during the command";
  session.WaitFor("never", 200ms);
  EXPECT_EQ(session.Output().find("Is Empty"), std::string::npos) << "group C was chosen";
  session.Send("\x1bOR");
  EXPECT_EQ(session.Wait(5s), 0);
}

}  // namespace
