/*
 * Lets a caller's function change a copy of an archive and then acts on its exit code and on
 * whether the copy is still there. ChangeThroughCopy makes the folder, copies an existing archive
 * into it with CopyFile, calls run and, on code 0 or 1, hands the result to PutInPlace. The folder
 * must lie beside the archive, because a rename works only within one file system.
 */
#include "tools/arj/arj_work_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/dos/error_text.h"
#include "tools/archive/argument_paths.h"
#include "tools/archive/files/durable_file.h"
#include "tools/archive/files/temp_registry.h"
#include "tools/archive/members/printable.h"

namespace arj {
namespace {

constexpr int kArjWriteError = 5;

// Refuses to write over an existing file (O_EXCL) and gives the copy mode 0600, so nobody but the
// owner can open it while work goes on.
bool CopyFile(const std::string& from, const std::string& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  for (;;) {
    ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
    if (n < 0 && errno == EINTR) continue;
    // The kernel cannot copy between these two files directly, so plain reads and writes take
    // over. The null offsets above made copy_file_range move both file positions, so the loop goes
    // on where the last call stopped.
    if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL)) {
      char block[1 << 16];
      ssize_t r;
      while ((r = read(in, block, sizeof block)) > 0) {
        if (write(out, block, static_cast<size_t>(r)) != r) {
          ok = false;
          break;
        }
      }
      ok = ok && r == 0;
      break;
    }
    if (n <= 0) {
      ok = n == 0;
      break;
    }
  }
  // close stands first in the condition so that it runs even after a failure; it can also report a
  // write error that came late.
  ok = close(out) == 0 && ok;
  close(in);
  return ok;
}

int PutInPlace(const std::string& work, const std::string& archivePath) {
  int fd = open(work.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  archive::SetFinalMode(fd, archivePath);
  archive::RegisterTemp(work);
  return archive::CommitTemp(fd, work, archivePath);
}

}  // namespace

int ChangeThroughCopy(const std::string& archivePath,
                      const std::function<int(const std::string&, const TempFolder&)>& run) {
  TempFolder temp;
  std::string shown = archive::ShownPath(archivePath);
  if (!MakeTempFolder(archive::FolderOf(archivePath), temp)) {
    // errno is saved before the calls below can change it.
    int error = errno;
    std::printf("ARJ: cannot write beside %s: %s\n", archive::Printable(shown).c_str(),
                dos::HostErrorText(error, shown).c_str());
    return kArjWriteError;
  }
  // Named as the archive, so that arj's messages show its name.
  std::string work = temp.path + "/" + archive::BaseNameOf(archivePath);
  struct stat st;
  bool exists = stat(archivePath.c_str(), &st) == 0;
  archive::RegisterTemp(work);
  if (exists && !CopyFile(archivePath, work)) {
    int error = errno;
    std::printf("ARJ: cannot copy the archive to work on it: %s\n",
                dos::HostErrorText(error, shown).c_str());
    RemoveTempFolder(temp);
    return kArjWriteError;
  }
  int code = run(work, temp);
  if (code == 0 || code == 1) {
    // A copy that is still there, or was newly made, goes into place. If there was no archive
    // before and run made none, neither branch applies and its code is returned.
    if (stat(work.c_str(), &st) == 0) {
      int error = PutInPlace(work, archivePath);
      if (error != 0) {
        std::printf("ARJ: cannot put the new archive in place: %s\nThe archive was not changed.\n",
                    dos::HostErrorText(error, shown).c_str());
        code = kArjWriteError;
      }
    } else if (exists) {
      // arj removed the archive (every member deleted): so do we.
      unlink(archivePath.c_str());
      archive::SyncFolder(archive::FolderOf(archivePath));
    }
  } else {
    std::printf("ARJ: the archive was not changed.\n");
  }
  // After a successful commit the work file is no longer in the folder, so RemoveTempFolder would
  // not meet its name and could not forget it.
  archive::ForgetTemp(work);
  RemoveTempFolder(temp);
  return code;
}

}  // namespace arj
