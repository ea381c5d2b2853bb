// A run that fails leaves the shell at home: the menu, settings and work
// files stay where they belong, and a drive that refuses writes is told from
// an archive that is bad.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/text.h"
#include "shell/menu/archive/unpack_result.h"
#include "tests/shell/dos_sandbox.h"
#include "tui/input.h"

namespace {

namespace fs = std::filesystem;
using harness::Script;
using sandbox::DosText;

// Runs the program itself, not just one of its functions. The tests look at the files and the last
// screen afterwards.
int RunShell(const Script& script) {
  return harness::Run(harness::ProgramPath("tambrilm"), {}, script);
}

// Needs the zip tool on the host. The command changes into src first so that the archive holds
// plain GOLF.BAT without a folder.
void ZipInto(const sandbox::Sandbox& sb, const std::string& archive) {
  sb.Write("src/GOLF.BAT", "@ECHO golf\r\n");
  std::string line = "cd '" + sb.Host("src") + "' && zip -q '" + sb.Host(archive) + "' GOLF.BAT";
  ASSERT_EQ(std::system(line.c_str()), 0);
}

TEST(FailedRun, TheMenuIsStillReadFromHome) {
  // arrange puts the archive in place once the folder exists. The first is no archive at all; the
  // second is sound but lacks the PUTT.BAT that the command asks for.
  struct {
    const char* what;
    const char* command;
    void (*arrange)(const sandbox::Sandbox&);
  } cases[] = {
      {"a bad archive", "RUNZIP GOLF GOLF.BAT",
       [](const sandbox::Sandbox& sb) { sb.Write("GAMES/GOLF.ZIP", "not an archive"); }},
      {"a program missing from the archive", "RUNZIP GOLF PUTT.BAT",
       [](const sandbox::Sandbox& sb) { ZipInto(sb, "GAMES/GOLF.ZIP"); }},
  };
  for (const auto& c : cases) {
    // A new drive for each case, so that stray files of one run cannot be taken for those of the
    // next.
    sandbox::Sandbox sb;
    sb.MakeDir("GAMES");
    sb.Write("TAMBRIL/TAMBRIL.MNU", sandbox::GamesMenu("Golf", "C:\\GAMES", c.command));
    c.arrange(sb);
    // The refused run, then to group B and back to the group of the entry.
    RunShell(Script().Keys("c").Key(tui::kKeyEnter).Key(tui::kKeyEsc).Keys("bc").Key(tui::kKeyF3));
    // A file here would show that the shell went on working from the program's folder after the
    // failed run.
    EXPECT_FALSE(sb.Exists("GAMES/TAMBRIL.MNU")) << c.what << ": a menu in the program's folder";
    EXPECT_FALSE(sb.Exists("GAMES/TAMBRIL.INI")) << c.what;
    // The entry must be listed again, which an empty menu made in the wrong place would not do.
    EXPECT_EQ(harness::Text(3, 15, 5), " Golf") << c.what << "\n" << harness::Dump();
    EXPECT_NE(sb.Read("TAMBRIL/TAMBRIL.MNU").find("Golf"), std::string::npos) << c.what;
  }
}

TEST(FailedRun, AWriteProtectedDriveIsNoBadArchive) {
  struct {
    const char* what;
    const char* command;
    bool protect;
    bool bad;
    const char* message;
  } cases[] = {
      {"ZIP on a write-protected drive", "RUNZIP GOLF GOLF.BAT", true, false,
       "Drive C Is Write Protected!!"},
      {"ARJ on a write-protected drive", "RUNARJ GOLF GOLF.BAT", true, false,
       "Drive C Is Write Protected!!"},
      {"a bad ZIP on a writable drive", "RUNZIP GOLF GOLF.BAT", false, true,
       "ERROR...Possible Bad File"},
      {"a bad ARJ on a writable drive", "RUNARJ GOLF GOLF.BAT", false, true,
       "ERROR...Possible Security File or Bad File"},
  };
  for (const auto& c : cases) {
    sandbox::Sandbox sb;
    sb.MakeDir("GAMES");
    sb.Write("TAMBRIL/TAMBRIL.MNU", sandbox::GamesMenu("Golf", "C:\\GAMES", c.command));
    // rfind with position 0 looks only at the start of the string, so this is a test for the
    // prefix.
    bool arj = std::string(c.command).rfind("RUNARJ", 0) == 0;
    std::string archive = arj ? "GAMES/GOLF.ARJ" : "GAMES/GOLF.ZIP";
    // The protected cases get a sound archive, which leaves the refused write as the only cause of
    // failure. The others get plain text on a writable drive.
    if (c.bad) {
      sb.Write(archive, "not an archive");
    } else if (arj) {
      sb.Write("src/GOLF.BAT", "@ECHO golf\r\n");
      std::string line =
          "cd '" + sb.Host("src") + "' && arj a -y '" + sb.Host(archive) + "' GOLF.BAT >/dev/null";
      ASSERT_EQ(std::system(line.c_str()), 0);
    } else {
      ZipInto(sb, archive);
    }
    // Takes write permission from the drive's root directory only; GAMES keeps its own mode. The
    // superuser is not bound by these bits, so the protected cases need an ordinary user.
    if (c.protect) chmod(sb.Root().c_str(), 0555);
    RunShell(Script().Keys("c").Key(tui::kKeyEnter));  // ends while the message waits
    // Given back before the checks and in every case, so that the sandbox can be changed again
    // whatever they find.
    chmod(sb.Root().c_str(), 0755);
    std::string message = c.message;
    // The message is centred on column 40: "Drive C Is Write Protected!!" has 28 characters and
    // starts at 40 - 14 = 26.
    int at = 40 - static_cast<int>(message.size()) / 2;
    EXPECT_EQ(harness::Text(at, 12, static_cast<int>(message.size())), message) << c.what << "\n"
                                                                                << harness::Dump();
    EXPECT_FALSE(sb.Exists("GAMES/GOLF/GOLF.BAT")) << c.what;
  }
}

TEST(FailedRun, JudgeUnpackReadsTheExitCodes) {
  using menu::UnpackResult;
  // Codes 0 and 1 count as done for both programs, even on a protected drive. Above that the write
  // error is 4 for ZIP but 5 for ARJ, and 4 from ARJ is a bad archive. When the drive is not
  // writable, 2 and 3 become write errors too. A code of -1 on a writable drive is a bad archive.
  struct {
    int code;
    bool arj, writable;
    UnpackResult result;
  } cases[] = {
      {0, false, true, UnpackResult::kDone},        {1, false, true, UnpackResult::kDone},
      {0, true, true, UnpackResult::kDone},         {1, true, true, UnpackResult::kDone},
      {3, false, true, UnpackResult::kBadArchive},  {9, false, true, UnpackResult::kBadArchive},
      {4, false, true, UnpackResult::kWriteError},  {5, true, true, UnpackResult::kWriteError},
      {3, true, true, UnpackResult::kBadArchive},   {4, true, true, UnpackResult::kBadArchive},
      {2, true, false, UnpackResult::kWriteError},  {3, false, false, UnpackResult::kWriteError},
      {-1, false, true, UnpackResult::kBadArchive}, {0, false, false, UnpackResult::kDone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(menu::JudgeUnpack(c.code, c.arj, c.writable), c.result)
        << c.code << (c.arj ? " arj" : " zip") << (c.writable ? "" : " protected");
  }
}

}  // namespace
