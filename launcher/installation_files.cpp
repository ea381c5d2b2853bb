/*
 * Builds the list of files a home is given and maps each of them to a host path in an
 * installation. HomeFiles joins the generated install list with one entry per DOS command name,
 * all backed by the same program. InstallationOf works out the programs and data folders from a
 * bin folder, and InstalledPath picks one of the two by the file's source.
 */
#include "launcher/installation_files.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "host/program.h"
#include "tools/dos/dos_command_names.h"

namespace launcher {
namespace {

#include "launcher/home_files.inc"

// The folder with "a/b/../c" made "a/c" by the host, when it is there.
std::string Canonical(const std::string& folder) {
  char real[PATH_MAX];
  if (::realpath(folder.c_str(), real) == nullptr) return folder;
  return real;
}

}  // namespace

std::span<const HomeFile> HomeFiles() {
  static const std::vector<HomeFile> files = [] {
    // The last entry of the generated array is left out, so an array of n entries gives n - 1
    // files here.
    std::vector<HomeFile> all(kHomeFileList, kHomeFileList + std::size(kHomeFileList) - 1);
    // The names are literals: their views end in a NUL.
    for (const dostools::DosCommandName& command : dostools::kDosCommands)
      all.push_back({kDosVariable.data(), command.file.data(), HomeFile::kProgram,
                     dostools::kProgramName, false});
    return all;
  }();
  return files;
}

bool ForSoundCard(const HomeFile& file) {
  return std::string_view(file.folder).starts_with(kSoundVariable);
}

Installation InstallationOf(const std::string& binFolder) {
  if (binFolder.empty()) return {};
  std::string mark = binFolder + "/" + kBuildTreeMark;
  if (::access(mark.c_str(), F_OK) == 0) {
    return {binFolder, Canonical(binFolder + "/" + kBuildDataFromBin)};
  }
  return {Canonical(binFolder + "/" + kProgramsFromBin), Canonical(binFolder + "/" + kDataFromBin)};
}

Installation OwnInstallation() { return InstallationOf(host::ProgramFolder()); }

bool InAnyInstallation(const std::string& hostFile) {
  size_t slash = hostFile.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  std::string_view folder(hostFile.data(), slash);
  for (std::string_view own : {kProgramDir, kDataDir, kBuildDataDir}) {
    // The character before the match must be a slash, so a folder whose name merely ends in the
    // same letters does not count.
    if (folder.size() > own.size() && folder.ends_with(own) &&
        folder[folder.size() - own.size() - 1] == '/')
      return true;
  }
  std::string mark = std::string(folder) + "/" + kBuildTreeMark;
  return ::access(mark.c_str(), F_OK) == 0;
}

std::string InstalledPath(const Installation& installation, const HomeFile& file) {
  const std::string& folder =
      file.source == HomeFile::kProgram ? installation.programs : installation.data;
  // Without this test an unknown folder would give "/name", a file in the host's root.
  if (folder.empty()) return "";
  return folder + "/" + file.installedName;
}

}  // namespace launcher
