#include "launcher/installation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "host/dos/boot_environment.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/files.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"
#include "host/program.h"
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
  std::string manualFile = base::JoinDosPath(home, "TAMBRIL.DOC");
  if (!dos::FileExists(manualFile)) WriteDosFile(manualFile, manual::ManualText());
}

namespace {

// True when the host path is there and, for a link, its target too.
bool Present(const std::string& hostPath) {
  struct stat info;
  return ::stat(hostPath.c_str(), &info) == 0;
}

std::string TargetOf(const InstalledProgram& program, const std::string& programFolder) {
  return programFolder + "/" + program.hostName;
}

void LinkProgram(const std::string& homeHost, const InstalledProgram& program,
                 const std::string& programFolder, const std::string& home) {
  std::string target = TargetOf(program, programFolder);
  if (!Present(target)) return;
  std::string existing;
  if (dos::ResolvePath(base::JoinDosPath(home, program.dosName), existing, true) == 0) {
    if (Present(existing)) return;
    ::unlink(existing.c_str());  // a link left broken by a moved build
  }
  std::string link = homeHost + "/" + program.dosName;
  // A broken link has no DOS name, so the lookup above does not see it.
  if (!Present(link)) ::unlink(link.c_str());
  ::symlink(target.c_str(), link.c_str());
}

// True when the host folder `folderHost` holds a link to every program of
// `programs` that is built: checked on the host files alone, which is quick.
bool AllLinked(const std::string& folderHost, const std::vector<InstalledProgram>& programs,
               const std::string& programFolder) {
  for (const InstalledProgram& program : programs) {
    if (!Present(folderHost + "/" + program.dosName) && Present(TargetOf(program, programFolder))) {
      return false;
    }
  }
  return true;
}

// The DOS programs of the DOS folder: one program under each DOS name. The
// names are literals, so their views end in a NUL.
std::vector<InstalledProgram> DosPrograms() {
  std::vector<InstalledProgram> programs;
  for (const dostools::DosCommandName& command : dostools::kDosCommands)
    programs.push_back({command.file.data(), dostools::kProgramName});
  return programs;
}

std::vector<InstalledProgram> SoundDriverPrograms() {
  std::vector<InstalledProgram> drivers;
  for (const char* driver : kSoundDrivers) drivers.push_back({driver, driver});
  return drivers;
}

// Makes the folder and every missing folder above it.
void MakeDirs(const std::string& dir) {
  if (dos::DirExists(dir)) return;
  size_t slash = dir.rfind('\\');
  if (slash != std::string::npos && slash > 2) MakeDirs(dir.substr(0, slash));
  dos::MakeDir(dir);
}

}  // namespace

void InstallPrograms(const std::string& home, const std::string& programFolder) {
  MakeDirs(home);
  std::string homeHost;
  if (dos::ResolvePath(home, homeHost, true) != 0) return;
  for (const InstalledProgram& program : kInstalledPrograms) {
    LinkProgram(homeHost, program, programFolder, home);
  }
}

void InstallSoundDrivers(const std::string& sound, const std::string& programFolder) {
  std::string drivers = base::JoinDosPath(sound, "DRV");
  MakeDirs(drivers);
  std::string driversHost;
  if (dos::ResolvePath(drivers, driversHost, true) != 0) return;
  for (const InstalledProgram& driver : SoundDriverPrograms()) {
    LinkProgram(driversHost, driver, programFolder, drivers);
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
  for (const InstalledProgram& program : DosPrograms()) {
    LinkProgram(folderHost, program, programFolder, dosFolder);
  }
}

bool HomeInstalled(const std::string& home, const std::string& programFolder) {
  std::string homeHost;
  if (dos::ResolvePath(home, homeHost, true) != 0) return false;
  // The names as the installation writes them; a home whose files have other
  // host names is looked at through the DOS names by the set-up.
  for (const char* file :
       {"TAMBRIL.MNU", "TAMBRIL.DOC", "DOSBOX.CONF", filemgr::kAssociationsFile}) {
    if (!Present(homeHost + "/" + file)) return false;
  }
  std::vector<InstalledProgram> programs(kInstalledPrograms,
                                         kInstalledPrograms + kInstalledProgramCount);
  if (!AllLinked(homeHost, programs, programFolder)) return false;
  std::string editorHost;
  if (dos::ResolvePath(filemgr::kDefaultEditor, editorHost, true) != 0) return false;
  if (!Present(programFolder + "/" + dostools::kProgramName)) return true;
  std::string dosHost;
  return dos::ResolvePath(DosFolderOf(home), dosHost, true) == 0 &&
         AllLinked(dosHost, DosPrograms(), programFolder);
}

void SetUpHome(const std::string& home, const std::string& programFolder) {
  if (HomeInstalled(home, programFolder)) return;
  if (dos::DriveWritable(dos::DriveOfPath(home)) != 0) return;
  InstallPrograms(home, programFolder);
  InstallDosPrograms(DosFolderOf(home), programFolder);
  InstallSampleMenu(home);
  InstallManual(home);
  dosbox::InstallTemplate(home);
  InstallAssociations(home);
  InstallDosEditor();
}

void SetUpSoundDrivers(const std::string& programFolder) {
  const char* sound = std::getenv("SOUND");
  std::string full, driversHost;
  if (sound == nullptr || dos::FullPath(sound, full) != 0 || full != dos::kDefaultSound) return;
  if (dos::ResolvePath(base::JoinDosPath(full, "DRV"), driversHost, true) == 0 &&
      AllLinked(driversHost, SoundDriverPrograms(), programFolder)) {
    return;
  }
  InstallSoundDrivers(full, programFolder);
}

}  // namespace launcher
