// Before the file manager writes somewhere it proves that it can: a probe
// file is made and removed where the target points. A failure is told in
// one of the drive messages.
#pragma once

#include <string>

namespace filemgr {

enum class ProbeReport {
  kQuiet,      // extraction and archive creation: silent on a bad path
  kReporting,  // rename, delete, attributes: the drive messages
  kFull,       // copy and move: "Unable To Access Drive" for a path not found
};

// A target is invalid when it starts with ":" or "\", has ":" after its
// second character, or holds "\\".
bool IsInvalidTarget(const std::string& target);
// The target made full: one without a drive letter and ":" follows basePath.
std::string CompleteTarget(const std::string& basePath, const std::string& target);

// True when the place the target names can be written.
bool CheckDriveWritable(ProbeReport report, const std::string& basePath, const std::string& target);

}  // namespace filemgr
