// DOS paths of the drive map as a program in DOSBox reaches them, and back:
// the drive's DOSBox letter (dosbox_drives.h) and DOSBox's name of each
// component (dosbox_names.h) in place of the system's own.
#pragma once

#include <string>
#include <string_view>

#include "tools/dosbox/dosbox_drives.h"

namespace dosbox {

// The DOSBox path ("Y:\LONGFO~1\GOLF.EXE") of a DOS path naming an existing
// file or folder; false when it names none or its drive is not mounted.
bool ToDosboxPath(const DrivePlan& plan, std::string_view dosPath, std::string& dosboxPath);

// A DOS path for DOSBox: its DOSBox path when it names an existing file or
// folder, else the text with a drive letter that DOSBox gives another letter
// changed to that one.
std::string DosboxText(const DrivePlan& plan, std::string_view text);

// The DOS path of a directory that DOSBox showed at `letter` as `below`
// ("\LONGFO~1"; "" the root); false when the letter is no drive of the map or
// a component is not there.
bool FromDosboxDirectory(const DrivePlan& plan, char letter, std::string_view below,
                         std::string& dosPath);

// A command tail for a DOS program: each blank-separated word that names an
// existing file or folder (by DOS path, or by name in the current directory)
// in the form DOSBox knows it, every other word, blank and quoted text as it
// was typed.
std::string DosboxTail(const DrivePlan& plan, std::string_view tail);

}  // namespace dosbox
