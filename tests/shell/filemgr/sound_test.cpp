// Sound files played from the file manager through the real TAMBRILD and its
// drivers, heard through SDL's disk audio driver: three marked WAV files one
// after the other, and one file played again until Esc stops it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "launcher/installation.h"
#include "tests/player/audio_analysis.h"
#include "tests/player/sound_writers.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

namespace fs = std::filesystem;
using player::testing::DominantFrequency;
using player::testing::ReadRecording;
using player::testing::Sine;
using player::testing::WavFile;

class Sound : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    if (!fs::exists(harness::ProgramPath("tambrild"))) GTEST_SKIP() << "TAMBRILD is not built";
    launcher::InstallSoundDrivers("C:\\SB16", launcher::OwnInstallation());
    setenv("SOUND", "C:\\SB16", 1);
    setenv("BLASTER", "A220 I5 D1 H5 P330 T6", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // TAMBRILD of the home, with each run's arguments logged and its sound
    // heard into a file of its own.
    fs::remove(sb_.Host("TAMBRIL/TAMBRILD.EXE"));  // the home's link to the built player
    sb_.Write("TAMBRIL/TAMBRILD.EXE",
              "#!/bin/sh\n"
              "echo \"$1 $2 $3\" >> " +
                  sb_.Host("PLAYED") +
                  "\n"
                  "export SDL_DISKAUDIOFILE=" +
                  sb_.Host("heard") + "$(wc -l < " + sb_.Host("PLAYED") +
                  ").raw\n"
                  "exec " +
                  harness::ProgramPath("tambrild") + " \"$@\"\n");
    chmod(sb_.Host("TAMBRIL/TAMBRILD.EXE").c_str(), 0755);
    int hz = 440;
    for (const char* name : {"A.WAV", "B.WAV", "C.WAV"}) {
      File(std::string("WORK/") + name, WavFile(Sine(hz, 0.4, 22050), 22050, 1, 16));
      hz += 220;
    }
    Open("C:\\WORK\\");
  }
  double HeardHz(int run) const {
    return DominantFrequency(ReadRecording(sb_.Host("heard" + std::to_string(run) + ".raw")).left);
  }
};

TEST_F(Sound, ThreeMarkedWavFilesPlayInTurn) {
  harness::Script s;
  s.Key(tui::kKeyDown).Key(tui::kKeyIns).Key(tui::kKeyIns).Key(tui::kKeyIns).Key(tui::kKeyEnter);
  s.Ticks(400);
  EXPECT_EQ(Run(s), kScriptEnded);
  EXPECT_EQ(sb_.Read("PLAYED"),
            "C:\\WORK\\A.WAV 101 1\nC:\\WORK\\B.WAV 101 2\nC:\\WORK\\C.WAV 101 3\n");
  EXPECT_NEAR(HeardHz(1), 440, 5);
  EXPECT_NEAR(HeardHz(2), 660, 5);
  EXPECT_NEAR(HeardHz(3), 880, 5);
  EXPECT_EQ(menu::shell.playerState, "101");
}

TEST_F(Sound, OneFilePlaysAgainUntilEsc) {
  harness::Script s;
  s.Key(tui::kKeyDown).Key(tui::kKeyEnter).Ticks(30).Key(tui::kKeyEsc).Ticks(100);
  EXPECT_EQ(Run(s), kScriptEnded);
  std::string played = sb_.Read("PLAYED");
  EXPECT_EQ(played.substr(0, 20), "C:\\WORK\\A.WAV 101 1\n");
  EXPECT_GE(std::count(played.begin(), played.end(), '\n'), 2) << played;
  EXPECT_EQ(menu::shell.playerState, "102");
  EXPECT_NEAR(HeardHz(1), 440, 5);
}

}  // namespace
}  // namespace filemgr
