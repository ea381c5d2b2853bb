// A sandbox drive C: for the file manager's tests, with the shell state of
// a fresh installation and the file manager run on a script.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "shell/filemgr/file_manager.h"
#include "shell/menu/settings.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"
#include "tests/harness/harness.h"
#include "tests/shell/dos_sandbox.h"

namespace filemgr {

constexpr int kScriptEnded = -1;

class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menu::shell = menu::ShellState{};
    menu::shell.startDir = "C:\\TAMBRIL";
    menu::SetSettingsDefaults(menu::shell);
    menu::shell.commandCode = menu::kCmdFileManager;
    menu::shellParts = menu::ShellParts{};
  }

  // Opens the file manager on `dir` ("C:\WORK\") in one pane, or in two with
  // `other` in the inactive pane.
  void Open(const std::string& dir, int layout = 0, const std::string& other = "C:\\") {
    menu::shell.fileManagerPath = dir;
    menu::shell.paneLayout = static_cast<uint8_t>(layout);
    int active = layout == 2 ? 1 : 0;
    menu::shell.panePath[active] = dir;
    menu::shell.panePath[1 - active] = other;
    for (int k = 0; k < 2; ++k) {
      std::string p = menu::shell.panePath[k];
      menu::shell.paneDir[k] = p.size() > 3 ? p.substr(0, p.size() - 1) : p;
    }
  }

  // Runs the file manager on the script: its result, or kScriptEnded when
  // the script ran out first (the screen then shows where it stood).
  int Run(const harness::Script& script) {
    harness::Feed(script);
    try {
      return FileManager(chosen_);
    } catch (const harness::ScriptEnded&) {
      return kScriptEnded;
    }
  }

  // A file below C:\ with a modification time (local time).
  void File(const std::string& below, const std::string& content = "x", int year = 1996,
            int month = 3, int day = 5, int hour = 13, int minute = 5) const {
    sb_.Write(below, content);
    Stamp(below, year, month, day, hour, minute);
  }
  void Stamp(const std::string& below, int year = 1996, int month = 3, int day = 5, int hour = 13,
             int minute = 5) const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    timespec times[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 0}};
    utimensat(AT_FDCWD, sb_.Host(below).c_str(), times, 0);
  }
  void Dir(const std::string& below) const { sb_.MakeDir(below); }

  // Every command line given to the interpreter is logged to C:\comspec.log
  // (as "[/c command] in C:\DIR"), then run by the real interpreter.
  void LogInterpreter() const {
    std::filesystem::create_symlink(harness::ProgramPath("logging_comspec"),
                                    sb_.Host("TAMBRIL/LOGCOM.COM"));
    setenv("COMSPEC", "C:\\TAMBRIL\\LOGCOM.COM", 1);
    setenv("REAL_COMSPEC", harness::ProgramPath("command").c_str(), 1);
    setenv("COMSPEC_LOG", sb_.Host("comspec.log").c_str(), 1);
  }

  sandbox::Sandbox sb_;
  std::string chosen_;
};

}  // namespace filemgr
