/*
 * Sets up the environment in which the interpreter's tests run DOSBox, and reports what a run left
 * behind. SetUp looks for DOSBox before it creates anything, and TearDown uses root_ to tell
 * whether the base class was set up.
 */
#include "tests/tools/dosbox/dosbox_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tools/dosbox/dosbox_launch.h"

namespace dosbox_test {

namespace fs = std::filesystem;

void DosboxTest::SetUp() {
  const char* path = std::getenv("PATH");
  if (dosbox::DosboxProgram("", path ? path : "").empty())
    GTEST_SKIP() << "DOSBox is not installed";
  CommandTest::SetUp();
  MakeFolder("tmp");
  MakeFolder("home");
  setenv("TMPDIR", Host("tmp").c_str(), 1);
  setenv("HOME", Host("home").c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Clears the caller's own settings, which would otherwise reach the interpreter and DOSBox.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "TAMBRIL_DOSBOX", "XDG_DATA_HOME"})
    unsetenv(name);
}

void DosboxTest::TearDown() {
  // GoogleTest calls TearDown even after SetUp has skipped.
  if (!root_.empty()) CommandTest::TearDown();
}

void DosboxTest::WriteCom(const std::string& relative, const ComSteps& steps) {
  Write(relative, AssembleCom(steps));
}

void DosboxTest::WriteScript(const std::string& relative, const std::string& text) {
  Write(relative, text);
  chmod(Host(relative).c_str(), 0755);
}

std::string DosboxTest::Leftovers() const {
  std::string names;
  // Hidden files count too; only "." and ".." are passed over by the iterator.
  for (const char* folder : {"tmp", "home"})
    for (const fs::directory_entry& entry : fs::directory_iterator(Host(folder)))
      names += entry.path().filename().string() + " ";
  return names;
}

}  // namespace dosbox_test
