/*
 * Sorts an archiver's exit code into three results. Success is tested first, so a drive that
 * refuses writes matters only after a failure.
 */
#include "shell/menu/archive/unpack_result.h"

namespace menu {
namespace {

constexpr int kWarning = 1;
constexpr int kPkunzipWriteError = 4;
constexpr int kArjWriteError = 5;

}  // namespace

UnpackResult JudgeUnpack(int exitCode, bool arj, bool driveWritable) {
  if (exitCode == 0 || exitCode == kWarning) return UnpackResult::kDone;
  if (!driveWritable || exitCode == (arj ? kArjWriteError : kPkunzipWriteError)) {
    return UnpackResult::kWriteError;
  }
  return UnpackResult::kBadArchive;
}

}  // namespace menu
