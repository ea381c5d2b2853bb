// Programs kept in real ZIP and ARJ archives: unpacked into runDir\runName,
// run there through the launcher, and packed back at the next start, with
// the exact command lines given to the interpreter.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "base/text.h"
#include "host/dos/dirs.h"
#include "shell/menu/menu_file/text_file.h"
#include "tests/shell/dos_sandbox.h"
#include "tui/input.h"

namespace {

namespace fs = std::filesystem;
using harness::Script;
using sandbox::DosText;

// Runs a host command line of the test's own (fixed text, for the outside
// archivers Info-ZIP and Debian's arj); its output.
std::string Host(const std::string& line) {
  std::string out;
  // The shell joins stderr to stdout, so an archiver's complaint appears in the listings the tests
  // print when they fail. A pipe that can't be opened gives an empty string.
  FILE* pipe = popen((line + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// Each test gets its own sandbox, with a logging interpreter between the launcher and the real
// one. The tests then compare three things: the logged command lines, the files left on drive C:,
// and the archive as an outside archiver reads it.
class ArchivedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"pkzip", "pkunzip"}) {
      if (!fs::exists(harness::ProgramPath(tool))) GTEST_SKIP() << tool << " is not built";
    }
    // The sandbox's constructor has already pointed COMSPEC at COMMAND.COM, so it is redirected
    // here, after that, to a link inside the home directory. REAL_COMSPEC and COMSPEC_LOG are host
    // paths, while COMSPEC is a DOS path.
    fs::create_symlink(harness::ProgramPath("logging_comspec"), sb_.Host("TAMBRIL/LOGCOM.COM"));
    setenv("COMSPEC", "C:\\TAMBRIL\\LOGCOM.COM", 1);
    setenv("REAL_COMSPEC", harness::ProgramPath("command").c_str(), 1);
    setenv("COMSPEC_LOG", sb_.Host("comspec.log").c_str(), 1);
    // The batch file writes its first argument to RAN.TXT in the current directory. That one file
    // shows that the program ran, where it ran and that -fast reached it.
    sb_.Write("src/GOLF.BAT", "@ECHO %1> RAN.TXT\r\n");
    sb_.Write("src/DATA/LEVEL.DAT", "level one\r\n");
    sb_.MakeDir("GAMES");
  }

  // The log is read anew on each call, and a log that does not exist yet gives no lines.
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    std::ifstream in(sb_.Host("comspec.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // A whole line must match, so a changed switch, a lost space or a wrong directory fails the
  // test.
  bool Logged(const std::string& line) {
    std::vector<std::string> log = Log();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  std::string LogText() {
    std::string text;
    for (const std::string& line : Log()) text += line + "\n";
    return text;
  }
  std::vector<std::string> Ini() {
    return base::SplitDosLines(sb_.Read("TAMBRIL/TAMBRIL.INI"), 255);
  }
  // Only the files are looked at. An empty GAMES\GOLF folder still counts as gone, which is why
  // the ARJ test checks the folder itself.
  bool UnpackedFilesGone() {
    return !sb_.Exists("GAMES/GOLF/GOLF.BAT") && !sb_.Exists("GAMES/GOLF/RAN.TXT") &&
           !sb_.Exists("GAMES/GOLF/DATA/LEVEL.DAT");
  }
  int Launch(const Script& script) {
    return harness::Run(harness::ProgramPath("tambril"), {}, script);
  }

  sandbox::Sandbox sb_;
};

TEST_F(ArchivedRun, RunzipUnpacksRunsThereAndPacksBack) {
  // Zipping from inside src keeps the member names relative: GOLF.BAT and DATA/LEVEL.DAT, with no
  // src/ before them.
  Host("cd '" + sb_.Host("src") + "' && zip -qr '" + sb_.Host("GAMES/GOLF.ZIP") + "' .");
  sb_.Write("TAMBRIL/TAMBRIL.MNU",
            sandbox::GamesMenu("Golf", "C:\\GAMES", "RUNZIP GOLF GOLF.BAT -fast"));
  EXPECT_EQ(Launch(Script().Keys("c").Key(tui::kKeyEnter).Key(tui::kKeyF3)), 0);
  // The directory is part of what is checked: both archiver commands run in C:\GAMES, the program
  // in the unpacked folder.
  EXPECT_TRUE(Logged("[/c pkunzip -o -d -Jrhs GOLF C:\\GAMES\\GOLF>NUL] in C:\\GAMES"))
      << LogText();
  EXPECT_TRUE(Logged("[/c GOLF.BAT -fast] in C:\\GAMES\\GOLF")) << LogText();
  EXPECT_TRUE(Logged("[/c pkzip -es -u -m -rp GOLF C:\\GAMES\\GOLF\\*.*>NUL] in C:\\GAMES"))
      << LogText();
  EXPECT_TRUE(UnpackedFilesGone());
  // The archive, read by Info-ZIP, holds the program, its data and what the
  // run wrote.
  std::string listing = Host("unzip -l '" + sb_.Host("GAMES/GOLF.ZIP") + "'");
  for (const char* member : {"GOLF.BAT", "DATA/LEVEL.DAT", "RAN.TXT"}) {
    EXPECT_NE(listing.find(member), std::string::npos) << member << "\n" << listing;
  }
  // Finding -fast here proves two steps at once: the argument got through to the batch file, and
  // the file it created was added to the archive.
  EXPECT_NE(Host("unzip -p '" + sb_.Host("GAMES/GOLF.ZIP") + "' RAN.TXT").find("-fast"),
            std::string::npos);
  std::vector<std::string> ini = Ini();
  // The count is asserted first because the next check takes begin() + 4, which needs at least
  // four lines.
  ASSERT_EQ(ini.size(), 21u);
  EXPECT_EQ(std::vector<std::string>(ini.begin(), ini.begin() + 4),
            (std::vector<std::string>{"0", "0", "0", "0"}));
}

TEST_F(ArchivedRun, RunarjUnpacksRunsThereAndPacksBack) {
  if (!fs::exists(harness::ProgramPath("arj"))) GTEST_SKIP() << "the ARJ adapter is not built";
  // The quotes keep the host shell from expanding *.* so that arj gets the pattern itself.
  Host("cd '" + sb_.Host("src") + "' && arj a -r -y '" + sb_.Host("GAMES/GOLF.ARJ") + "' '*.*'");
  sb_.Write("TAMBRIL/TAMBRIL.MNU",
            sandbox::GamesMenu("Golf", "C:\\GAMES", "RUNARJ GOLF GOLF.BAT -fast"));
  EXPECT_EQ(Launch(Script().Keys("c").Key(tui::kKeyEnter).Key(tui::kKeyF3)), 0);
  EXPECT_TRUE(Logged("[/c arj x -y -he1 GOLF C:\\GAMES\\GOLF\\>NUL] in C:\\GAMES")) << LogText();
  EXPECT_TRUE(Logged("[/c GOLF.BAT -fast] in C:\\GAMES\\GOLF")) << LogText();
  // Unlike PKZIP above, ARJ packs from inside the unpacked folder and is given the archive by its
  // full path without an extension.
  EXPECT_TRUE(Logged("[/c arj m -a1 -u -r -m4 C:\\GAMES\\GOLF>NUL] in C:\\GAMES\\GOLF"))
      << LogText();
  EXPECT_TRUE(UnpackedFilesGone());
  EXPECT_FALSE(sb_.Exists("GAMES/GOLF"));  // removed after the move
  std::string listing = Host("arj l '" + sb_.Host("GAMES/GOLF.ARJ") + "'");
  for (const char* member : {"GOLF.BAT", "LEVEL.DAT", "RAN.TXT"}) {
    EXPECT_NE(listing.find(member), std::string::npos) << member << "\n" << listing;
  }
}

TEST_F(ArchivedRun, AProgramMissingFromTheArchiveIsRefusedAndPackedBack) {
  struct {
    const char* what;
    const char* command;
    const char* message;
  } cases[] = {
      {"no such program", "RUNZIP GOLF PUTT.EXE", "File PUTT.EXE Not Found"},
      {"the extension comes from the first dot of the line", "RUNZIP GOLF GOLF -file a.wad",
       "File GOLF Not Found"},
  };
  // Both cases share this archive. The second one unpacks what the first one packed back, so a
  // failed repack shows there too.
  Host("cd '" + sb_.Host("src") + "' && zip -qr '" + sb_.Host("GAMES/GOLF.ZIP") + "' .");
  for (const auto& c : cases) {
    sb_.Write("TAMBRIL/TAMBRIL.MNU", sandbox::GamesMenu("Golf", "C:\\GAMES", c.command));
    // Each case starts an empty log, so the text printed on failure belongs to that case alone.
    fs::remove(sb_.Host("comspec.log"));
    // The script ends while the message waits (and the shell ends there, in
    // the archive's directory: the launcher would go home first).
    dos::ChangeDirAndDrive("C:\\TAMBRIL");
    harness::Run(harness::ProgramPath("tambrilm"), {}, Script().Keys("c").Key(tui::kKeyEnter));
    std::string text = c.message;
    // The message is centred on column 40: "File PUTT.EXE Not Found" has 23 characters and starts
    // at 40 - 11 = 29, "File GOLF Not Found" has 19 and starts at 31.
    int at = 40 - static_cast<int>(text.size()) / 2;
    EXPECT_EQ(harness::Text(at, 12, static_cast<int>(text.size())), text) << c.what << "\n"
                                                                          << harness::Dump();
    // 0xC9 is the upper left corner of a double frame in code page 437. It is expected at the same
    // place for both messages, whatever their length.
    EXPECT_EQ(harness::Char(14, 11), 0xC9) << c.what;
    EXPECT_TRUE(sb_.Exists("GAMES/GOLF/GOLF.BAT")) << c.what;  // unpacked, kept for now
    // The next menu step packs it back.
    dos::ChangeDirAndDrive("C:\\TAMBRIL");
    // Enter chooses the entry again, so the same refusal comes up once more. Esc dismisses it, and
    // the archive must be packed again by the time F3 has left the menu.
    harness::Run(harness::ProgramPath("tambrilm"), {},
                 Script().Keys("c").Key(tui::kKeyEnter).Key(tui::kKeyEsc).Key(tui::kKeyF3));
    EXPECT_TRUE(UnpackedFilesGone()) << c.what << "\n" << LogText();
    EXPECT_NE(Host("unzip -l '" + sb_.Host("GAMES/GOLF.ZIP") + "'").find("GOLF.BAT"),
              std::string::npos)
        << c.what;
  }
}

}  // namespace
