// A home directory made a complete installation on first use, as on a PC:
// the system's programs and the manual as links to the files of the
// installation that starts it, the templates the user edits as copies, and
// a small sample menu with a program kept in a ZIP archive; and the sound
// card drivers in the default sound card folder. A home set up by another
// installation, or by a build since moved, has its links renewed.
#pragma once

#include <string>

#include "launcher/installation_files.h"

namespace launcher {

// Every home file of `files` but the sound card's that `installation` has,
// put into the DOS folder `home`, the folders below it (made when missing)
// or the full DOS folder it names: a link where it is missing, broken or
// leads to another installation's copy of the file, a copy where it is
// missing. A file or a link of the user's own under such a name stays.
// Failures are ignored: the launcher then reports the missing shell as for
// any home.
void InstallHomeFiles(const std::string& home, const Installation& installation,
                      std::span<const HomeFile> files = HomeFiles());
// A sample menu when `home` has no TAMBRIL.MNU yet: group A "Samples" with a
// batch file kept in SAMPLES\HELLO.ZIP (run as RUNZIP HELLO HELLO.BAT), packed
// by the installed PKZIP, and a plain batch file SAMPLES\SHOWDIR.BAT.
void InstallSampleMenu(const std::string& home);
// The associations file TAMBRIL.INF with its default lines when `home` has
// none; they name C:\DOS\EDIT.COM, the host's editor, as the editor.
void InstallAssociations(const std::string& home);

// True when `home` holds a menu and every home file of `installation` as
// InstallHomeFiles leaves it: checked on the host files alone, which is
// quick.
bool HomeInstalled(const std::string& home, const Installation& installation,
                   std::span<const HomeFile> files = HomeFiles());

// Makes `home` (a full DOS path) a complete installation, home files, sample
// menu and associations, unless it is one already or its drive cannot be
// written.
void SetUpHome(const std::string& home, const Installation& installation);

// The sound card's home files (the drivers) put into the DOS folder `sound`
// as InstallHomeFiles puts the others into the home.
void InstallSoundDrivers(const std::string& sound, const Installation& installation);
// InstallSoundDrivers for the default sound card folder, when SOUND names
// it and a driver is not in place.
void SetUpSoundDrivers(const Installation& installation);

}  // namespace launcher
