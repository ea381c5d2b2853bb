// The exit codes of PKZIP, PKUNZIP and the ARJ adapter's own refusals.
#pragma once

namespace archive {

constexpr int kExitOk = 0;
constexpr int kExitWarning = 1;        // done, but some files were skipped or refused
constexpr int kExitUsage = 2;          // bad command line
constexpr int kExitDamaged = 3;        // the archive is damaged or not an archive
constexpr int kExitWriteError = 4;     // disk full, write protected, cannot write
constexpr int kExitNoArchive = 9;      // the archive does not exist
constexpr int kExitNothingFound = 11;  // no file matched

}  // namespace archive
