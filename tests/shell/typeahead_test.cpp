// On a real terminal: keys typed while a command runs never reach the shell
// that starts after it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/harness/harness.h"
#include "tests/harness/whole_file.h"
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
  // The command says when it runs and ends only when the test lets it.
  std::string started = drive.Host("started"), go = drive.Host("go");
  drive.Write("TAMBRIL/SLEEPER", "#!/bin/sh\n: > " + started + ".part; mv " + started + ".part " +
                                     started + "\nwhile [ ! -e " + go +
                                     " ]; do sleep 0.01; done\n");
  chmod(drive.Host("TAMBRIL/SLEEPER").c_str(), 0755);
  sandbox::PtySession session(drive, harness::ProgramPath("tambril"));
  ASSERT_TRUE(session.WaitForFrameWith(" Exit", 10s)) << session.Output();
  session.Take();
  session.Send("\r");
  ASSERT_TRUE(harness::WaitForFile(started)) << session.Output();
  session.Send("c");       // group C
  session.Send("\x1bOR");  // F3: would quit
  // Keys older than the type-ahead grace count as typed while a program was
  // busy; they only grow older while the test waits.
  usleep(100 * 1000);
  harness::WriteWhole(go, "");
  session.Take();
  ASSERT_TRUE(session.WaitForFrameWith(" Exit", 10s)) << session.Output();
  // A key typed now acts: had F3 been kept, the shell would have quit before
  // reading it; had "c" been kept, group C would show before group B.
  session.Send("b");
  ASSERT_TRUE(session.WaitForFrameWith("The Menu Group B Is Empty", 10s))
      << "the shell quit on a key typed during the command";
  EXPECT_EQ(session.Output().find("Group C Is Empty"), std::string::npos) << "group C was chosen";
  session.Send("\x1bOR");
  EXPECT_EQ(session.Wait(10s), 0);
}

}  // namespace
