// What the command interpreter says when a DOS program cannot run in DOSBox,
// in one table. Each is one line on the DOS screen; the program's name (its
// DOS path) follows or stands in the place named.
#pragma once

namespace dosbox::msg {

inline constexpr char kNotInstalled[] = "DOSBox is not installed: it is needed to run ";
inline constexpr char kNoDisplay[] = "No display for DOSBox: cannot show ";
inline constexpr char kNoDisplayHint[] =
    "(set DISPLAY, or SDL_VIDEODRIVER=dummy to run without a window)";
inline constexpr char kNoLetter[] = "No drive letter left for DOSBox's own files: cannot run ";
inline constexpr char kDriveNotGiven[] = "DOSBox cannot be given the drive of ";
inline constexpr char kLeftOut[] = " is read-only and left out of DOSBox";
inline constexpr char kCannotPrepare[] = "Cannot prepare DOSBox for ";
inline constexpr char kCannotStart[] = "Cannot start DOSBox: ";
inline constexpr char kEndedEarly[] = "DOSBox ended before this program did: ";

}  // namespace dosbox::msg
