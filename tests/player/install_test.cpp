// A new home gets the sound drivers: linked into the DRV folder of the
// default sound card folder C:\SB16, as the programs are linked into the home.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "launcher/installation.h"
#include "tests/player/player_sandbox.h"

namespace player::testing {
namespace {

namespace fs = std::filesystem;

TEST(SoundDriverInstall, TheDefaultSoundFolderGetsTheDrivers) {
  PlayerSandbox box;
  fs::remove_all(box.Host("SB16"));
  launcher::SetUpSoundDrivers(launcher::OwnInstallation());
  int drivers = 0;
  for (const launcher::HomeFile& driver : launcher::HomeFiles()) {
    if (!launcher::ForSoundCard(driver)) continue;
    ++drivers;
    fs::path link = box.Host(std::string("SB16/DRV/") + driver.dosName);
    ASSERT_TRUE(fs::is_symlink(link)) << link;
    EXPECT_EQ(fs::read_symlink(link), fs::path(harness::ProgramPath(driver.installedName)));
  }
  EXPECT_EQ(drivers, 4);
  // A link left broken by a moved build is made again.
  fs::path broken = box.Host("SB16/DRV/CTMIDI.DRV");
  fs::remove(broken);
  fs::create_symlink("/nonexistent/CTMIDI.DRV", broken);
  launcher::SetUpSoundDrivers(launcher::OwnInstallation());
  EXPECT_EQ(fs::read_symlink(broken), fs::path(harness::ProgramPath("CTMIDI.DRV")));
}

TEST(SoundDriverInstall, AnotherSoundFolderIsTheUsersOwn) {
  PlayerSandbox box;
  setenv("SOUND", "C:\\MYCARD", 1);
  launcher::SetUpSoundDrivers(launcher::OwnInstallation());
  EXPECT_FALSE(fs::exists(box.Host("MYCARD")));
}

}  // namespace
}  // namespace player::testing
