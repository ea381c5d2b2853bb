/*
 * Builds a throwaway DOS drive in a temporary folder, points the process environment at it and
 * runs the player there. Construction comes first, then the installing of real or fake drivers,
 * then Play or Run; Heard and CallLog afterwards read the files a run left in the folder. The
 * environment belongs to the whole process, so a second living sandbox would redirect the first
 * one's settings to itself. Installing the fake drivers also changes which copy of the player
 * later runs start.
 */
#include "tests/player/player_sandbox.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/keyboard/input_script.h"
#include "host/machine.h"
#include "launcher/installation.h"
#include "tui/clock.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace player::testing {

namespace fs = std::filesystem;

PlayerSandbox::PlayerSandbox() {
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/tambril-player-XXXXXX";
  if (!mkdtemp(dir)) std::abort();
  root_ = dir;
  fs::create_directories(root_ + "/TAMBRIL");
  fs::create_directories(root_ + "/SB16/DRV");
  fs::create_directories(root_ + "/SND");
  setenv("TAMBRIL_DRIVES", ("C=" + root_).c_str(), 1);
  setenv("TAMBRIL", "C:\\TAMBRIL", 1);
  setenv("SOUND", "C:\\SB16", 1);
  setenv("BLASTER", "A220 I5 D1 H5 P330 T6", 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (root_ + "/heard.raw").c_str(), 1);
  setenv("TAMBRIL_FAKE_LOG", (root_ + "/calls.log").c_str(), 1);
  // These may still be set by an earlier sandbox or test in the same process and would change this
  // one's runs.
  unsetenv("TAMBRIL_FAKE_DRIVER");
  unsetenv("TAMBRIL_SOUND_LOG");
  unsetenv("TAMBRIL_SOUNDFONT");
  // Drive C: has to lead to the new folder before the change to C:\TAMBRIL below.
  dos::ReloadDrives();
  harness::StartHeadless();
  dos::ChangeDirAndDrive("C:\\TAMBRIL");
  // Only a name so far; InstallFakeDrivers makes the folder, beside the root and thus outside
  // drive C:.
  fakes_ = root_ + ".fakes";
  program_ = harness::ProgramPath("tambrild");
}

PlayerSandbox::~PlayerSandbox() {
  // The fakes folder may not exist, and an exception leaving a destructor would end the test
  // program.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
  fs::remove_all(fakes_, ignored);
}

void PlayerSandbox::InstallRealDrivers() {
  launcher::InstallSoundDrivers("C:\\SB16", launcher::OwnInstallation());
}

void PlayerSandbox::InstallFakeDrivers(const std::string& settings) {
  setenv("TAMBRIL_FAKE_DRIVER", settings.c_str(), 1);
  // The player is copied once; a further call only renews the drivers and the settings.
  if (!fs::exists(fakes_)) {
    fs::create_directories(fakes_);
    fs::copy_file(harness::ProgramPath("tambrild"), fakes_ + "/tambrild");
  }
  program_ = fakes_ + "/tambrild";
  for (const launcher::HomeFile& driver : launcher::HomeFiles()) {
    if (!launcher::ForSoundCard(driver)) continue;
    std::string fake = fakes_ + "/" + driver.dosName, link = root_ + "/SB16/DRV/" + driver.dosName;
    // copy_file and create_symlink fail if their target exists, so old entries go first. Removing
    // a link leaves the file it points to untouched.
    fs::remove(fake);
    fs::copy_file(TAMBRIL_FAKE_DRIVER, fake);
    fs::remove(link);
    fs::create_symlink(fake, link);
  }
}

void PlayerSandbox::RemoveDriver(const std::string& name) {
  fs::remove(root_ + "/SB16/DRV/" + name);
}

// "SND/A.WAV" is written under the root with its folders made as needed, and comes back as
// "C:\SND\A.WAV".
std::string PlayerSandbox::Write(const std::string& below, const std::string& content) const {
  fs::path path = Host(below);
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the content is in the file before
  // the path is returned.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  std::string dos = "C:\\" + below;
  for (char& ch : dos)
    if (ch == '/') ch = '\\';
  return dos;
}

void PlayerSandbox::DrawShellScreen() const {
  tui::FillPattern(1, 1, 80, 25, 1, 3, 177);
  for (int row = 2; row <= 24; row += 3)
    tui::WriteAt(3, row, 14, 1, "shell text on row " + std::to_string(row));
  tui::WriteAt(1, 25, 0, 7, " F1 Help  F2 Run  F3 Quit  the shell's key line");
  tui::ShowClock();
}

int PlayerSandbox::Play(const std::string& file, const std::string& settings,
                        const std::string& song, const harness::Script& script) {
  return Run({file, settings, song}, script);
}

int PlayerSandbox::Run(const std::vector<std::string>& args, const harness::Script& script) {
  // What an earlier run left of its script is not for this one.
  if (const char* path = std::getenv("TAMBRIL_SCRIPT")) {
    // The script file may not exist yet; then the offset stays as it is.
    std::error_code error;
    auto size = fs::file_size(path, error);
    host::MachineSegment& m = host::Machine();
    // Reading resumes at the present end of the file, so only steps added from now on count.
    if (!error) m.scriptOffset = size;
    m.scriptTicksLeft = 0;
    m.scriptReleasePending = 0;
    host::ResetScriptReader();
  }
  return harness::Run(program_, args, script);
}

// Single quotes keep a value with blanks, such as BLASTER's, one shell word; a value must not hold
// a single quote itself. Unset variables are left out.
std::string PlayerSandbox::EnvWords() const {
  std::string words;
  for (const char* name :
       {"TAMBRIL_DRIVES", "TAMBRIL", "SOUND", "BLASTER", "SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE",
        "TAMBRIL_FAKE_LOG", "TAMBRIL_FAKE_DRIVER", "TAMBRIL_SOUNDFONT"}) {
    const char* value = std::getenv(name);
    if (value) words += std::string(" '") + name + "=" + value + "'";
  }
  return words;
}

Recording PlayerSandbox::Heard() const { return ReadRecording(root_ + "/heard.raw"); }

// Without a log file the stream yields no lines and the list is empty.
std::vector<std::string> PlayerSandbox::CallLog() const {
  std::ifstream in(root_ + "/calls.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Two bytes a cell, character and then attribute, row by row from the top left.
std::vector<uint8_t> ScreenBytes() {
  const host::MachineSegment& m = host::Machine();
  std::vector<uint8_t> bytes;
  for (int i = 0; i < host::kScreenCols * 25; ++i) {
    bytes.push_back(m.text[i].ch);
    bytes.push_back(m.text[i].attr);
  }
  return bytes;
}

}  // namespace player::testing
