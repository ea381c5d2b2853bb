// A sandbox for TAMBRILD: a fresh headless machine whose drive C: is a new
// temporary folder, with the home C:\TAMBRIL, the sound card folder C:\SB16
// (SOUND) and a default BLASTER; SDL's disk audio driver writes what the
// player plays to a file of the sandbox. The drivers are the real ones or
// the fake driver under their names; since the player loads only drivers of
// its own folder, the fake ones come with a copy of the player beside them.
#pragma once

#include <string>
#include <vector>

#include "tests/harness/harness.h"
#include "tests/player/audio_analysis.h"

namespace player::testing {

class PlayerSandbox {
 public:
  PlayerSandbox();
  ~PlayerSandbox();
  PlayerSandbox(const PlayerSandbox&) = delete;
  PlayerSandbox& operator=(const PlayerSandbox&) = delete;

  // The built drivers, linked into C:\SB16\DRV as the home set-up links them.
  void InstallRealDrivers();
  // The fake driver under each driver name, answering as `settings` says
  // (see fake_driver.cpp); its calls are logged for CallLog. Linked into
  // C:\SB16\DRV from a folder outside the drive that holds them and the copy
  // of the player that Program() then names.
  void InstallFakeDrivers(const std::string& settings = "");
  void RemoveDriver(const std::string& name);

  // The player the sandbox runs: the built one, or the copy beside the fake
  // drivers.
  const std::string& Program() const { return program_; }

  // Writes a file below C:\ ("SND/A.WAV"); returns its DOS path.
  std::string Write(const std::string& below, const std::string& content) const;
  std::string Host(const std::string& below) const { return root_ + "/" + below; }

  // Draws a screen of the shell's kind, as the shell leaves it.
  void DrawShellScreen() const;

  // Runs TAMBRILD with the three arguments (or other arguments) on a script;
  // returns its exit code. The script of Play lets 400 ticks pass (about 22
  // seconds while a file plays): a file plays to its end, a window waits.
  int Play(const std::string& file, const std::string& settings = "101",
           const std::string& song = "1",
           const harness::Script& script = harness::Script().Ticks(400));
  int Run(const std::vector<std::string>& args, const harness::Script& script = {});

  // The sandbox's environment as words for env(1), for a program started
  // elsewhere (a terminal under tmux).
  std::string EnvWords() const;

  Recording Heard() const;
  // The fake driver's calls, one line each.
  std::vector<std::string> CallLog() const;

 private:
  std::string root_;
  std::string fakes_;  // the folder of the fake drivers and their player
  std::string program_;
};

// The cells of the whole screen.
std::vector<uint8_t> ScreenBytes();

}  // namespace player::testing
