// A home directory made a complete installation on first use, as on a PC:
// the system's programs as links to the built executables beside the
// launcher, the manual, the associations file with the DOS editor it names,
// and a small sample menu with a program kept in a ZIP archive; and the
// sound card drivers in the default sound card folder.
#pragma once

#include <cstddef>
#include <string>

namespace launcher {

// DOS names of the installed programs and the host executables they stand for.
struct InstalledProgram {
  const char* dosName;
  const char* hostName;
};
extern const InstalledProgram kInstalledPrograms[];
extern const size_t kInstalledProgramCount;

// Links every program found in `programFolder` into the DOS folder `home`
// (made when missing) where it is missing or its link is broken. Failures are
// ignored: the launcher then reports the missing shell as for any home.
void InstallPrograms(const std::string& home, const std::string& programFolder);
// The DOS folder of a home's drive: C:\DOS for C:\TAMBRIL.
std::string DosFolderOf(const std::string& home);
// Links the DOS programs (ATTRIB.EXE, FIND.EXE, XCOPY.EXE, ...) into the DOS
// folder (made when missing), as InstallPrograms links the system's programs.
void InstallDosPrograms(const std::string& dosFolder, const std::string& programFolder);
// A sample menu when `home` has no TAMBRIL.MNU yet: group A "Samples" with a
// batch file kept in SAMPLES\HELLO.ZIP (run as RUNZIP HELLO HELLO.BAT), packed
// by the installed PKZIP, and a plain batch file SAMPLES\SHOWDIR.BAT.
void InstallSampleMenu(const std::string& home);
// The manual TAMBRIL.DOC when `home` has none (also when the user deleted it).
void InstallManual(const std::string& home);
// The associations file TAMBRIL.INF with its default lines when `home` has
// none.
void InstallAssociations(const std::string& home);
// C:\DOS\EDIT.COM, the editor the default associations name, when it is
// missing: a script that starts the host's editor on the files named.
void InstallDosEditor();

// True when `home` holds a link to every program of `programFolder` that is
// built, a menu, the manual, TAMBRIL.INF and DOSBOX.CONF, C:\DOS\EDIT.COM is
// there and the DOS folder of the home's drive holds a link to every DOS
// program: checked on the host files alone, which is quick.
bool HomeInstalled(const std::string& home, const std::string& programFolder);

// Makes `home` (a full DOS path) a complete installation, programs, the DOS
// folder of its drive, sample menu, manual, TAMBRIL.INF, C:\DOS\EDIT.COM and
// DOSBOX.CONF (the template of DOSBox's configuration for DOS programs),
// unless it is one already or its drive cannot be written.
void SetUpHome(const std::string& home, const std::string& programFolder);

// The sound card drivers, built beside the programs under their DOS names.
extern const char* const kSoundDrivers[];
extern const size_t kSoundDriverCount;
// Links every sound card driver found in `programFolder` into the DRV folder
// of the DOS folder `sound` (both made when missing), as InstallPrograms
// links the programs.
void InstallSoundDrivers(const std::string& sound, const std::string& programFolder);
// InstallSoundDrivers for the default sound card folder, when SOUND names
// it and a driver's link is missing.
void SetUpSoundDrivers(const std::string& programFolder);

}  // namespace launcher
