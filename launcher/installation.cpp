#include "launcher/installation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "host/dos/boot_environment.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/files.h"
#include "host/dos/path.h"
#include "host/program.h"
#include "launcher/default_associations.h"

namespace launcher {

namespace {

constexpr std::string_view kSampleBatch =
    "@ECHO OFF\r\n"
    "ECHO This batch file is kept packed in SAMPLES\\HELLO.ZIP.\r\n"
    "ECHO The shell unpacked it into SAMPLES\\HELLO to run it there, and\r\n"
    "ECHO packs the folder back into the archive when the menu returns.\r\n"
    "ECHO.\r\n"
    "TYPE HELLO.TXT\r\n"
    "DIR\r\n"
    "PAUSE\r\n";
constexpr std::string_view kSampleText =
    "HELLO.TXT came out of HELLO.ZIP together with HELLO.BAT.\r\n";
constexpr std::string_view kListBatch =
    "@ECHO OFF\r\n"
    "ECHO The sample folder: HELLO.ZIP holds the packed sample program.\r\n"
    "DIR\r\n"
    "PAUSE\r\n";

std::string SampleMenu(const std::string& samples) {
  std::string text = "[A] Samples\r\n";
  text += "Hello from a ZIP\r\n " + samples + "\r\n RUNZIP HELLO HELLO.BAT\r\n";
  text += " A batch file kept in HELLO.ZIP, unpacked for its run and packed back\r\n";
  text += "Sample folder\r\n " + samples + "\r\n SHOWDIR.BAT\r\n";
  text += " Lists the sample folder (a plain batch file)\r\n";
  for (char letter = 'B'; letter <= 'L'; ++letter) {
    text += std::string("[") + letter + "] GROUP " + letter + "\r\n";
  }
  return text;
}

bool WriteDosFile(const std::string& path, std::string_view content) {
  int handle = -1;
  if (dos::CreateNew(path, handle) != 0) return false;
  size_t done = 0;
  int error = dos::Write(handle, content.data(), content.size(), done);
  dos::Close(handle);
  return error == 0 && done == content.size();
}

// HELLO.BAT and HELLO.TXT packed into `samples`\HELLO.ZIP by the installed
// PKZIP, the way the shell packs a program back after its run.
void WriteSampleZip(const std::string& home, const std::string& samples) {
  std::string folder = samples + "\\HELLO";
  dos::MakeDir(folder);
  WriteDosFile(folder + "\\HELLO.BAT", kSampleBatch);
  WriteDosFile(folder + "\\HELLO.TXT", kSampleText);
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && *comspec != '\0') {
    std::string was = dos::CurrentPath();
    dos::ChangeDirAndDrive(samples);
    int exitCode = 0;
    std::string pack =
        base::JoinDosPath(home, "PKZIP.EXE") + " -es -u -m -rp HELLO " + folder + "\\*.*>NUL";
    host::RunDosProgram(comspec, {"/c", pack}, host::ScreenUse::kSharedScreen, exitCode);
    dos::ChangeDirAndDrive(was);
  }
  dos::RemoveDir(folder);  // empty once packed
}

}  // namespace

void InstallSampleMenu(const std::string& home) {
  std::string menuFile = base::JoinDosPath(home, "TAMBRIL.MNU");
  if (dos::FileExists(menuFile)) return;
  std::string samples = base::JoinDosPath(home, "SAMPLES");
  dos::MakeDir(samples);
  if (!dos::FileExists(samples + "\\HELLO.ZIP")) WriteSampleZip(home, samples);
  WriteDosFile(samples + "\\SHOWDIR.BAT", kListBatch);
  WriteDosFile(menuFile, SampleMenu(samples));
}

void InstallAssociations(const std::string& home) {
  std::string file = base::JoinDosPath(home, kAssociationsFile);
  if (!dos::FileExists(file)) WriteDosFile(file, kDefaultAssociations);
}

namespace {

// True when the host path is there and, for a link, its target too.
bool Present(const std::string& hostPath) {
  struct stat info;
  return ::stat(hostPath.c_str(), &info) == 0;
}

bool IsLink(const std::string& hostPath) {
  struct stat info;
  return ::lstat(hostPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string LinkTarget(const std::string& hostPath) {
  char buffer[PATH_MAX];
  ssize_t size = ::readlink(hostPath.c_str(), buffer, sizeof buffer);
  return size > 0 ? std::string(buffer, static_cast<size_t>(size)) : "";
}

bool LinksTo(const std::string& hostPath, const std::string& target) {
  return LinkTarget(hostPath) == target;
}

// A link as the set-up makes them, to the same file of another installation
// or build tree, or one left broken by a build since moved or removed; any
// other link is the user's.
bool OursToRenew(const std::string& hostPath, const std::string& installedName) {
  if (!IsLink(hostPath)) return false;
  if (!Present(hostPath)) return true;
  std::string target = LinkTarget(hostPath);
  size_t slash = target.rfind('/');
  return slash != std::string::npos &&
         target.compare(slash + 1, std::string::npos, installedName) == 0 &&
         InAnyInstallation(target);
}

// The DOS folder of a home file: its variable replaced by `home`, the DOS
// folder of the home's drive or `sound`.
std::string DosFolder(const HomeFile& file, const std::string& home, const std::string& sound) {
  std::string_view folder = file.folder;
  std::string dos = home.size() >= 2 ? home.substr(0, 2) + "\\DOS" : "";
  const std::pair<std::string_view, const std::string*> variables[] = {
      {kHomeVariable, &home}, {kDosVariable, &dos}, {kSoundVariable, &sound}};
  for (auto [variable, value] : variables) {
    if (!folder.starts_with(variable)) continue;
    std::string_view rest = folder.substr(variable.size());
    if (!rest.empty() && rest[0] == '\\') rest.remove_prefix(1);
    return rest.empty() ? *value : base::JoinDosPath(*value, rest);
  }
  return std::string(folder);
}

// Makes the folder and every missing folder above it.
void MakeDirs(const std::string& dir) {
  if (dos::DirExists(dir)) return;
  size_t slash = dir.rfind('\\');
  if (slash != std::string::npos && slash > 2) MakeDirs(dir.substr(0, slash));
  dos::MakeDir(dir);
}

// `dosFile` (host file `hostFile` when it has no other host name yet) made a
// link to `target`, the installed file `installedName`: a link to another
// installation's or a moved build's copy of it is renewed, a file or link of
// the user's own under that name stays.
void LinkFile(const std::string& dosFile, const std::string& hostFile, const std::string& target,
              const std::string& installedName) {
  std::string existing;
  if (dos::ResolvePath(dosFile, existing, true) == 0) {
    if (LinksTo(existing, target) || !OursToRenew(existing, installedName)) return;
    ::unlink(existing.c_str());
  }
  // A broken link has no DOS name, so the lookup above does not see it.
  if (IsLink(hostFile)) ::unlink(hostFile.c_str());
  ::symlink(target.c_str(), hostFile.c_str());
}

// Copies the open file `from` into the open file `to`; true when all of it
// was written and is on the disk.
bool CopyContents(int from, int to) {
  char buffer[8192];
  ssize_t n;
  while ((n = ::read(from, buffer, sizeof buffer)) > 0) {
    if (::write(to, buffer, static_cast<size_t>(n)) != n) return false;
  }
  return n == 0 && ::fsync(to) == 0;
}

// A copy of `source` as `dosFile` when there is none: written aside and then
// given its name, so that it is there whole or not at all.
void CopyFile(const std::string& dosFile, const std::string& hostFile, const std::string& source) {
  if (dos::FileExists(dosFile)) return;
  int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return;
  std::string aside = hostFile + ".new";
  // With the template's mode: a script stays executable.
  struct stat info;
  mode_t mode = ::fstat(from, &info) == 0 ? (info.st_mode & 0777) : 0644;
  int to = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (to >= 0) {
    bool written = CopyContents(from, to);
    written = ::close(to) == 0 && written;
    if (written) ::link(aside.c_str(), hostFile.c_str());  // never over a file made meanwhile
    ::unlink(aside.c_str());
  }
  ::close(from);
}

// True when Install would leave `hostFile` as it is: a link to `source`,
// or a file or link of the user's own, or for a copy, any file.
bool InPlace(const std::string& hostFile, const HomeFile& file, const std::string& source) {
  if (file.copy) return Present(hostFile);
  if (LinksTo(hostFile, source)) return true;
  return Present(hostFile) && !OursToRenew(hostFile, file.installedName);
}

// A home file that the installation has, and the DOS folder it goes into.
struct Placement {
  const HomeFile* file;
  std::string source;
  std::string folder;
};

// The home files that `wanted` accepts and the installation has.
template <typename Wanted>
std::vector<Placement> Placements(std::span<const HomeFile> files, const std::string& home,
                                  const std::string& sound, const Installation& installation,
                                  Wanted wanted) {
  std::vector<Placement> placements;
  for (const HomeFile& file : files) {
    if (!wanted(file)) continue;
    std::string source = InstalledPath(installation, file);
    if (source.empty() || !Present(source)) continue;
    placements.push_back({&file, source, DosFolder(file, home, sound)});
  }
  return placements;
}

void Install(const std::vector<Placement>& placements) {
  for (const Placement& p : placements) {
    std::string folderHost;
    MakeDirs(p.folder);
    if (dos::ResolvePath(p.folder, folderHost, true) != 0) continue;
    std::string dosFile = base::JoinDosPath(p.folder, p.file->dosName);
    std::string hostFile = folderHost + "/" + p.file->dosName;
    if (p.file->copy) {
      CopyFile(dosFile, hostFile, p.source);
    } else {
      LinkFile(dosFile, hostFile, p.source, p.file->installedName);
    }
  }
}

// True when Install would leave every file as it is. Checked on the host
// names the installation writes, each folder resolved once: quick enough for
// every start.
bool InPlace(const std::vector<Placement>& placements) {
  std::map<std::string, std::string> folderHosts;
  for (const Placement& p : placements) {
    auto known = folderHosts.find(p.folder);
    if (known == folderHosts.end()) {
      std::string host;
      if (dos::ResolvePath(p.folder, host, true) != 0) return false;
      known = folderHosts.emplace(p.folder, host).first;
    }
    if (!InPlace(known->second + "/" + p.file->dosName, *p.file, p.source)) return false;
  }
  return true;
}

bool NotForSoundCard(const HomeFile& file) { return !ForSoundCard(file); }

}  // namespace

void InstallHomeFiles(const std::string& home, const Installation& installation,
                      std::span<const HomeFile> files) {
  MakeDirs(home);
  Install(Placements(files, home, "", installation, NotForSoundCard));
}

void InstallSoundDrivers(const std::string& sound, const Installation& installation) {
  Install(Placements(HomeFiles(), "", sound, installation, ForSoundCard));
}

bool HomeInstalled(const std::string& home, const Installation& installation,
                   std::span<const HomeFile> files) {
  std::string homeHost;
  if (dos::ResolvePath(home, homeHost, true) != 0) return false;
  // The names as the installation writes them; a home whose files have other
  // host names is looked at through the DOS names by the set-up.
  if (!Present(homeHost + "/TAMBRIL.MNU")) return false;
  return InPlace(Placements(files, home, "", installation, NotForSoundCard));
}

void SetUpHome(const std::string& home, const Installation& installation) {
  if (HomeInstalled(home, installation)) return;
  if (dos::DriveWritable(dos::DriveOfPath(home)) != 0) return;
  InstallHomeFiles(home, installation);
  InstallSampleMenu(home);
  InstallAssociations(home);
}

void SetUpSoundDrivers(const Installation& installation) {
  const char* sound = std::getenv("SOUND");
  std::string full;
  if (sound == nullptr || dos::FullPath(sound, full) != 0 || full != dos::kDefaultSound) return;
  if (InPlace(Placements(HomeFiles(), "", full, installation, ForSoundCard))) return;
  InstallSoundDrivers(full, installation);
}

}  // namespace launcher
