/*
 * Builds a throwaway DOS machine for a test and removes it afterwards. The constructor makes a
 * temporary host folder, maps drive C: to it through the environment, starts the headless screen
 * with the script and installs the home directory. The file helpers then work on the host side of
 * that folder, past the DOS layer. The environment variables stay set after the destructor, and
 * the next sandbox overwrites them.
 */
#include "tests/shell/dos_sandbox.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "launcher/installation.h"

namespace sandbox {

Sandbox::Sandbox(const harness::Script& script) {
  char dir[] = "/tmp/tambril-shell-XXXXXX";
  if (!mkdtemp(dir)) std::abort();
  root_ = dir;
  setenv("TAMBRIL_DRIVES", ("C=" + root_).c_str(), 1);
  setenv("TAMBRIL", "C:\\TAMBRIL", 1);
  setenv("COMSPEC", "C:\\TAMBRIL\\COMMAND.COM", 1);
  // The mapping must be in the environment before this call, and the install and directory change
  // below need C: to exist.
  dos::ReloadDrives();
  harness::StartHeadless(script);
  launcher::InstallHomeFiles("C:\\TAMBRIL", launcher::OwnInstallation());
  dos::ChangeDirAndDrive("C:\\TAMBRIL");
}

Sandbox::~Sandbox() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void Sandbox::Write(const std::string& below, const std::string& content) const {
  std::filesystem::path path = Host(below);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string Sandbox::Read(const std::string& below) const {
  std::ifstream in(Host(below), std::ios::binary);
  std::stringstream text;
  // A missing file reads as an empty string; Exists tells the two apart.
  text << in.rdbuf();
  return text.str();
}

bool Sandbox::Exists(const std::string& below) const {
  return std::filesystem::exists(Host(below));
}

void Sandbox::MakeDir(const std::string& below) const {
  std::filesystem::create_directories(Host(below));
}

std::string DosText(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string GamesMenu(const std::string& title, const std::string& dir,
                      const std::string& command) {
  return DosText({"[A] GROUP A", "[B] GROUP B", "[C] Games", title, " " + dir, " " + command,
                  " the description", "[D] GROUP D", "[E] GROUP E", "[F] GROUP F", "[G] GROUP G",
                  "[H] GROUP H", "[I] GROUP I", "[J] GROUP J", "[K] GROUP K", "[L] GROUP L"});
}

}  // namespace sandbox
