// What an installation of the system holds and where: the programs and the
// sound drivers in one host folder, the manual and the templates in another,
// and the list of the files a home directory gets from them. The list is made
// by the build from each program's install line (cmake/TambrilInstall.cmake).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace launcher {

// The variables a home file's folder may start with: the home directory
// (C:\TAMBRIL), the DOS folder of the home's drive (C:\DOS) and the sound
// card's folder (C:\SB16).
constexpr std::string_view kHomeVariable = "%TAMBRIL%";
constexpr std::string_view kDosVariable = "%DOS%";
constexpr std::string_view kSoundVariable = "%SOUND%";

// One file of a home: the DOS file `folder`\`dosName` stands for the file
// `installedName` of the installation's programs or data.
struct HomeFile {
  enum Source { kProgram, kData };
  const char* folder;  // "%TAMBRIL%", "%DOS%", "%SOUND%\DRV", or a full DOS path
  const char* dosName;
  Source source;
  const char* installedName;
  bool copy;  // copied into the home once (a file the user edits); else linked
};

// The files of the build's install lines, and the system's DOS programs
// (tools/dos/dos_command_names.h) in the DOS folder: one program linked
// under each of their names.
std::span<const HomeFile> HomeFiles();
// True for a file of the sound card's folder (SOUND), the drivers.
bool ForSoundCard(const HomeFile& file);

// The host folders of one installation, empty when they cannot be told.
struct Installation {
  std::string programs;  // the programs and the sound drivers
  std::string data;      // the manual and the templates
};

// The installation whose launcher (or other program) lies in the host folder
// `binFolder`: a build tree keeps everything beside it and says so with its
// mark; an installed copy keeps its programs and data where the build put
// them relative to its bin folder. Nothing else beside the launcher counts.
Installation InstallationOf(const std::string& binFolder);
// The installation of the running program.
Installation OwnInstallation();

// True when the host file lies in the program or the data folder of any
// installation or build tree of the system, by the folders' names.
bool InAnyInstallation(const std::string& hostFile);

// The host path of the installed file that `file` stands for.
std::string InstalledPath(const Installation& installation, const HomeFile& file);

}  // namespace launcher
