// A DOS program of our own run from a menu entry and from inside a ZIP
// entry, through the launcher as a user runs it, with DOSBox headless: the
// file it writes lands in the right folder, ERRORLEVEL holds its code, the
// menu comes back, and the archive is packed back at the next start.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "launcher/installation.h"
#include "tests/shell/dos_sandbox.h"
#include "tests/tools/dosbox/com_program.h"
#include "tools/dosbox/dosbox_launch.h"
#include "tools/dosbox/dosbox_template.h"
#include "tui/input.h"

namespace dosbox_test {
namespace {

namespace fs = std::filesystem;
using harness::Script;
using sandbox::DosText;

std::string Menu(const std::string& command) {
  return DosText({"[A] GROUP A", "[B] GROUP B", "[C] Games", "Writer", " C:\\GAMES", " " + command,
                  " a DOS program", "[D] GROUP D", "[E] GROUP E", "[F] GROUP F", "[G] GROUP G",
                  "[H] GROUP H", "[I] GROUP I", "[J] GROUP J", "[K] GROUP K", "[L] GROUP L"});
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The members of a ZIP archive and their contents, read with libzip.
std::map<std::string, std::string> ZipMembers(const std::string& path) {
  std::map<std::string, std::string> members;
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return members;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(archive, i, 0, &st);
    std::string data(st.size, '\0');
    zip_file_t* file = zip_fopen_index(archive, i, 0);
    if (file != nullptr) {
      zip_fread(file, data.data(), data.size());
      zip_fclose(file);
    }
    members[st.name] = data;
  }
  zip_close(archive);
  return members;
}

void WriteZip(const std::string& path, const std::string& member, const std::string& bytes) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  ASSERT_GE(zip_file_add(archive, member.c_str(), source, 0), 0);
  ASSERT_EQ(zip_close(archive), 0);
}

class DosProgramMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = getenv("PATH");
    if (dosbox::DosboxProgram("", path ? path : "").empty())
      GTEST_SKIP() << "DOSBox is not installed";
    for (const char* tool : {"tambril", "pkzip", "pkunzip"})
      if (!fs::exists(harness::ProgramPath(tool))) GTEST_SKIP() << tool << " is not built";
    sb_ = std::make_unique<sandbox::Sandbox>();
    sb_->MakeDir("GAMES");
    sb_->MakeDir("tmp");
    setenv("TMPDIR", sb_->Host("tmp").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("TAMBRIL_DOSBOX");
    // COMSPEC: the real interpreter behind a script that logs each command
    // line with the exit code it ended with, which is ERRORLEVEL.
    sb_->Write("TAMBRIL/EXITLOG.COM", "#!/bin/sh\n\"" + harness::ProgramPath("command") +
                                          "\" \"$@\"\ncode=$?\n"
                                          "echo \"[$*] $code\" >> '" +
                                          sb_->Host("exit.log") + "'\nexit $code\n");
    chmod(sb_->Host("TAMBRIL/EXITLOG.COM").c_str(), 0755);
    setenv("COMSPEC", "C:\\TAMBRIL\\EXITLOG.COM", 1);
  }
  int Launch(const Script& script) {
    return harness::Run(harness::ProgramPath("tambril"), {}, script);
  }
  std::string ExitLog() { return ReadFile(sb_->Host("exit.log")); }
  // The menu is back on group C with the entry selected.
  void ExpectMenuBack() {
    EXPECT_EQ(harness::Attr(42, 3), 0x4F) << harness::Dump();
    EXPECT_EQ(harness::Text(3, 15, 18), " Writer           ") << harness::Dump();
    EXPECT_EQ(harness::Attr(3, 15), 0x4F);
  }

  std::unique_ptr<sandbox::Sandbox> sb_;
};

TEST_F(DosProgramMenu, AnEntryRunsTheProgramAndTheMenuComesBack) {
  sb_->Write("GAMES/WRITER.COM", WriterCom());
  sb_->Write("TAMBRIL/TAMBRIL.MNU", Menu("WRITER.COM from the menu"));
  EXPECT_EQ(Launch(Script().Keys("c").Key(tui::kKeyEnter).Key(tui::kKeyF3)), 0);
  EXPECT_EQ(sb_->Read("GAMES/OUT.TXT"), " from the menu");
  EXPECT_NE(ExitLog().find("[/c WRITER.COM from the menu] 42\n"), std::string::npos) << ExitLog();
  ExpectMenuBack();
  EXPECT_TRUE(fs::is_empty(sb_->Host("tmp")));
}

TEST_F(DosProgramMenu, AZipEntryRunsTheProgramAndIsPackedBack) {
  WriteZip(sb_->Host("GAMES/GOLF.ZIP"), "WRITER.COM", WriterCom());
  sb_->Write("TAMBRIL/TAMBRIL.MNU", Menu("RUNZIP GOLF WRITER.COM zipped"));
  EXPECT_EQ(Launch(Script().Keys("c").Key(tui::kKeyEnter).Key(tui::kKeyF3)), 0);
  EXPECT_NE(ExitLog().find("[/c WRITER.COM zipped] 42\n"), std::string::npos) << ExitLog();
  ExpectMenuBack();
  // Packed back when the shell started again: the folder is gone and the
  // archive holds the program and what it wrote.
  EXPECT_FALSE(sb_->Exists("GAMES/GOLF/WRITER.COM"));
  EXPECT_FALSE(sb_->Exists("GAMES/GOLF/OUT.TXT"));
  std::map<std::string, std::string> members = ZipMembers(sb_->Host("GAMES/GOLF.ZIP"));
  EXPECT_EQ(members["WRITER.COM"], WriterCom());
  EXPECT_EQ(members["OUT.TXT"], " zipped");
}

TEST_F(DosProgramMenu, NoDisplayTheShellComesBack) {
  unsetenv("SDL_VIDEODRIVER");
  sb_->Write("GAMES/WRITER.COM", WriterCom());
  sb_->Write("TAMBRIL/TAMBRIL.MNU", Menu("WRITER.COM"));
  EXPECT_EQ(Launch(Script().Keys("c").Key(tui::kKeyEnter).Key(tui::kKeyF3)), 0);
  EXPECT_NE(ExitLog().find("[/c WRITER.COM] 0\n"), std::string::npos) << ExitLog();
  EXPECT_FALSE(sb_->Exists("GAMES/OUT.TXT"));
  ExpectMenuBack();
}

TEST(DosboxTemplate, AFreshHomeGetsItAndAUsersOneIsKept) {
  sandbox::Sandbox sb;
  const launcher::Installation installation = launcher::OwnInstallation();
  std::remove(sb.Host("TAMBRIL/DOSBOX.CONF").c_str());
  launcher::SetUpHome("C:\\TAMBRIL", installation);
  std::string installed = sb.Read("TAMBRIL/DOSBOX.CONF");
  EXPECT_EQ(installed, dosbox::DefaultTemplate());
  for (const char* setting : {"fullscreen=false", "cycles=auto", "memsize=16", "sbtype=sb16",
                              "irq=5", "keyboardlayout=auto", "[autoexec]"})
    EXPECT_NE(installed.find(setting), std::string::npos) << setting;
  EXPECT_EQ(dosbox::ReadTemplate("C:\\TAMBRIL"), installed);
  sb.Write("TAMBRIL/DOSBOX.CONF", "[cpu]\r\ncycles=fixed 3000\r\n");
  launcher::InstallHomeFiles("C:\\TAMBRIL", installation);
  EXPECT_EQ(sb.Read("TAMBRIL/DOSBOX.CONF"), "[cpu]\r\ncycles=fixed 3000\r\n");
  EXPECT_EQ(dosbox::ReadTemplate("C:\\NOWHERE"), dosbox::DefaultTemplate());
}

}  // namespace
}  // namespace dosbox_test
