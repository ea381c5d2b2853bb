#include "launcher/installation.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <string_view>

#include "host/dos/boot_environment.h"
#include "host/dos/dirs.h"
#include "host/dos/files.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"
#include "manual/manual.h"
#include "shell/filemgr/view/default_associations.h"
#include "tools/dos/dos_command_names.h"
#include "tools/dosbox/dosbox_template.h"

namespace launcher {

const InstalledProgram kInstalledPrograms[] = {
    {"TAMBRILM.EXE", "tambrilm"}, {"TAMBRILU.EXE", "tambrilu"}, {"TAMBRILD.EXE", "tambrild"},
    {"TAMBRILS.EXE", "tambrils"}, {"COMMAND.COM", "command"},   {"PKZIP.EXE", "pkzip"},
    {"PKUNZIP.EXE", "pkunzip"},   {"ARJ.EXE", "arj"},
};
const size_t kInstalledProgramCount = std::size(kInstalledPrograms);

const char* const kSoundDrivers[] = {"CTVDSK.DRV", "CTWDSK.DRV", "CTMIDI.DRV", "AUXDRV.DRV"};
const size_t kSoundDriverCount = std::size(kSoundDrivers);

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

bool AddToZip(zip_t* archive, const char* name, std::string_view content) {
  zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
  if (source == nullptr) return false;
  if (zip_file_add(archive, name, source, ZIP_FL_ENC_CP437) < 0) {
    zip_source_free(source);
    return false;
  }
  return true;
}

bool WriteSampleZip(const std::string& dosPath) {
  std::string hostPath;
  if (dos::ResolvePath(dosPath, hostPath, false) != 0) return false;
  int error = 0;
  zip_t* archive = zip_open(hostPath.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  if (archive == nullptr) return false;
  if (!AddToZip(archive, "HELLO.BAT", kSampleBatch) ||
      !AddToZip(archive, "HELLO.TXT", kSampleText)) {
    zip_discard(archive);
    return false;
  }
  return zip_close(archive) == 0;
}

}  // namespace

void InstallSampleMenu(const std::string& home) {
  std::string menuFile = home + "\\TAMBRIL.MNU";
  if (dos::FileExists(menuFile)) return;
  std::string samples = home + "\\SAMPLES";
  dos::MakeDir(samples);
  if (!dos::FileExists(samples + "\\HELLO.ZIP")) WriteSampleZip(samples + "\\HELLO.ZIP");
  WriteDosFile(samples + "\\SHOWDIR.BAT", kListBatch);
  WriteDosFile(menuFile, SampleMenu(samples));
}

void InstallAssociations(const std::string& home) {
  std::string file = home + "\\" + filemgr::kAssociationsFile;
  if (!dos::FileExists(file)) WriteDosFile(file, filemgr::kDefaultAssociations);
}

namespace {

// The DOS editor that the associations name is the host's own: the user's
// VISUAL or EDITOR, else Debian's choice of editor, nano or vi.
constexpr std::string_view kEditorScript =
    "#!/bin/sh\n"
    "# C:\\DOS\\EDIT.COM of TAMBRIL: the host's editor on the files named.\n"
    "for editor in \"$VISUAL\" \"$EDITOR\"; do\n"
    "  if [ -n \"$editor\" ]; then exec sh -c \"$editor \\\"\\$@\\\"\" \"$editor\" \"$@\"; fi\n"
    "done\n"
    "for editor in editor nano vi; do\n"
    "  if command -v \"$editor\" >/dev/null 2>&1; then exec \"$editor\" \"$@\"; fi\n"
    "done\n"
    "echo \"EDIT: no editor found; set VISUAL or EDITOR\" >&2\n"
    "exit 1\n";

}  // namespace

void InstallDosEditor() {
  const std::string editor = filemgr::kDefaultEditor;
  std::string folder(dos::FolderPart(editor));
  folder.pop_back();  // its trailing backslash
  if (!dos::DirExists(folder)) dos::MakeDir(folder);
  if (dos::FileExists(editor) || !WriteDosFile(editor, kEditorScript)) return;
  std::string hostPath;
  if (dos::ResolvePath(editor, hostPath, true) == 0) ::chmod(hostPath.c_str(), 0755);
}

void InstallManual(const std::string& home) {
  std::string manualFile = home + "\\TAMBRIL.DOC";
  if (!dos::FileExists(manualFile)) WriteDosFile(manualFile, manual::ManualText());
}

namespace {

// True when the host path is there and, for a link, its target too.
bool Present(const std::string& hostPath) {
  struct stat info;
  return ::stat(hostPath.c_str(), &info) == 0;
}

void LinkProgram(const std::string& homeHost, const InstalledProgram& program,
                 const std::string& programFolder, const std::string& home) {
  std::string target = programFolder + "/" + program.hostName;
  if (!Present(target)) return;
  std::string existing;
  if (dos::ResolvePath(home + "\\" + program.dosName, existing, true) == 0) {
    if (Present(existing)) return;
    ::unlink(existing.c_str());  // a link left broken by a moved build
  }
  std::string link = homeHost + "/" + program.dosName;
  // A broken link has no DOS name, so the lookup above does not see it.
  if (!Present(link)) ::unlink(link.c_str());
  ::symlink(target.c_str(), link.c_str());
}

}  // namespace

std::string ProgramFolder() {
  char path[4096];
  ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (size <= 0) return ".";
  std::string exe(path, static_cast<size_t>(size));
  size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash == 0 ? 1 : slash);
}

void InstallPrograms(const std::string& home, const std::string& programFolder) {
  if (!dos::DirExists(home)) dos::MakeDir(home);
  std::string homeHost;
  if (dos::ResolvePath(home, homeHost, true) != 0) return;
  for (const InstalledProgram& program : kInstalledPrograms) {
    LinkProgram(homeHost, program, programFolder, home);
  }
}

void InstallSoundDrivers(const std::string& sound, const std::string& programFolder) {
  std::string drivers = sound + "\\DRV";
  if (!dos::DirExists(sound)) dos::MakeDir(sound);
  if (!dos::DirExists(drivers)) dos::MakeDir(drivers);
  std::string driversHost;
  if (dos::ResolvePath(drivers, driversHost, true) != 0) return;
  for (const char* driver : kSoundDrivers) {
    LinkProgram(driversHost, {driver, driver}, programFolder, drivers);
  }
}

std::string DosFolderOf(const std::string& home) {
  std::string full;
  if (dos::FullPath(home, full) != 0) return {};
  return full.substr(0, 2) + "\\DOS";
}

void InstallDosPrograms(const std::string& dosFolder, const std::string& programFolder) {
  if (!Present(programFolder + "/" + dostools::kProgramName)) return;
  if (!dos::DirExists(dosFolder)) dos::MakeDir(dosFolder);
  std::string folderHost;
  if (dos::ResolvePath(dosFolder, folderHost, true) != 0) return;
  // The names are literals: their views end in a NUL.
  for (const dostools::DosCommandName& command : dostools::kDosCommands)
    LinkProgram(folderHost, {command.file.data(), dostools::kProgramName}, programFolder, dosFolder);
}

void InstallHome(const std::string& home, const std::string& programFolder) {
  InstallPrograms(home, programFolder);
  InstallDosPrograms(DosFolderOf(home), programFolder);
  InstallSampleMenu(home);
  InstallManual(home);
  dosbox::InstallTemplate(home);
  InstallAssociations(home);
  InstallDosEditor();
}

void SetUpDefaultHome() {
  const char* home = std::getenv("TAMBRIL");
  std::string full;
  if (home != nullptr && dos::FullPath(home, full) == 0 && full == dos::kDefaultHome)
    InstallHome(full, ProgramFolder());
  const char* sound = std::getenv("SOUND");
  if (sound != nullptr && dos::FullPath(sound, full) == 0 && full == dos::kDefaultSound)
    InstallSoundDrivers(full, ProgramFolder());
}

}  // namespace launcher
