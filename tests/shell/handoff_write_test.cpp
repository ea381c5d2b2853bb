// A handoff that cannot be written is never run: the shell says why and
// stays in the menu, and a read-only TAMBRIL.INI keeps what it holds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/text.h"
#include "tests/shell/dos_sandbox.h"
#include "tui/input.h"

namespace {

namespace fs = std::filesystem;
using harness::Script;
using sandbox::DosText;

// TAMBRIL.INI of an earlier run whose line 1 would make STALE.TXT.
std::string StaleIni() {
  return DosText({"ECHO stale> C:\\STALE.TXT",
                  "0",
                  "0",
                  "0",
                  "1",
                  "3",
                  "0",
                  "48",
                  "C:\\",
                  "C:\\",
                  "2",
                  "0",
                  "0",
                  "7",
                  "6",
                  "176",
                  "C:\\",
                  "C:\\",
                  "C:\\",
                  "C:\\",
                  "1"});
}

// One way to keep TAMBRIL.INI from being written, with the refusal the shell must show for it. The
// members are plain function pointers, so the lambdas in the table cannot capture and get the
// sandbox as an argument.
struct Blocked {
  const char* what;
  void (*arrange)(const sandbox::Sandbox&);
  // Called after the program has run and before the sandbox is checked; empty where nothing has to
  // be put back.
  void (*release)(const sandbox::Sandbox&);
  const char* message;
};

const Blocked kCases[] = {
    {"a read-only TAMBRIL.INI",
     [](const sandbox::Sandbox& sb) {
       sb.Write("TAMBRIL/TAMBRIL.INI", StaleIni());
       // The mode changes only after the stale text is in place, since a read-only file could no
       // longer be filled.
       chmod(sb.Host("TAMBRIL/TAMBRIL.INI").c_str(), 0444);
     },
     [](const sandbox::Sandbox&) {}, "TAMBRIL.INI is in READ-ONLY mode"},
    {"a folder of that name", [](const sandbox::Sandbox& sb) { sb.MakeDir("TAMBRIL/TAMBRIL.INI"); },
     [](const sandbox::Sandbox&) {}, "Cannot Write TAMBRIL.INI"},
    {"a write-protected home",
     [](const sandbox::Sandbox& sb) {
       sb.Write("TAMBRIL/TAMBRIL.INI", StaleIni());
       chmod(sb.Root().c_str(), 0555);
     },
     [](const sandbox::Sandbox& sb) { chmod(sb.Root().c_str(), 0755); },
     "Cannot Write TAMBRIL.INI"},
};

// Sets up an entry that would leave GOLF.TXT if it ran. The blocking step comes last because it
// may take away the write access that the two files before it need.
void Arrange(const sandbox::Sandbox& sb, const Blocked& c) {
  sb.Write("TAMBRIL/TAMBRIL.MNU", sandbox::GamesMenu("Golf", "C:\\GAMES", "GOLF.BAT"));
  sb.Write("GAMES/GOLF.BAT", "@ECHO golf> C:\\GOLF.TXT\r\n");
  c.arrange(sb);
}

TEST(HandoffWrite, TheShellRefusesAndStays) {
  for (const Blocked& c : kCases) {
    sandbox::Sandbox sb;
    Arrange(sb, c);
    std::string before = sb.Read("TAMBRIL/TAMBRIL.INI");
    // The script ends while the refusal waits for its key.
    harness::Run(harness::ProgramPath("tambrilm"), {}, Script().Keys("c").Key(tui::kKeyEnter));
    c.release(sb);
    std::string message = c.message;
    // The message is centred on column 40: the 24 characters of "Cannot Write TAMBRIL.INI" start
    // at 40 - 12 = 28, the 32 of the read-only message at 24.
    int at = 40 - static_cast<int>(message.size()) / 2;
    EXPECT_EQ(harness::Text(at, 12, static_cast<int>(message.size())), message) << c.what << "\n"
                                                                                << harness::Dump();
    EXPECT_EQ(harness::Beeps().back().freq, 2000) << c.what;
    EXPECT_EQ(sb.Read("TAMBRIL/TAMBRIL.INI"), before) << c.what << ": the file was replaced";
    // No TAMBRIL.$$$ may stay behind after a refused write.
    EXPECT_FALSE(sb.Exists("TAMBRIL/TAMBRIL.$$$")) << c.what;
  }
}

TEST(HandoffWrite, TheLauncherNeverRunsAStaleLine) {
  for (const Blocked& c : kCases) {
    sandbox::Sandbox sb;
    Arrange(sb, c);
    // Refused, the refusal closed, then quit: back in the menu all along.
    int code =
        harness::Run(harness::ProgramPath("tambril"), {},
                     Script().Keys("c").Key(tui::kKeyEnter).Key(tui::kKeyEsc).Key(tui::kKeyF3));
    c.release(sb);
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_FALSE(sb.Exists("STALE.TXT")) << c.what << ": the old line 1 ran";
    EXPECT_FALSE(sb.Exists("GOLF.TXT")) << c.what << ": ran without its handoff";
    // The entry is still on the screen, so the shell was in the menu when F3 ended it.
    EXPECT_EQ(harness::Text(3, 15, 5), " Golf") << c.what << "\n" << harness::Dump();
  }
}

}  // namespace
