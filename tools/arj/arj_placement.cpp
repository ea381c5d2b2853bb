/*
 * Compares arj's output with the archive's headers, then renames it file by file into the target.
 * CheckOutput must run first and return "", because it also marks the superseded items that
 * PlaceOutput skips. Placer carries one Extraction through the whole run and reaches target
 * folders through descriptors; the joined path strings serve messages, staging and the final
 * folder syncs. An item that cannot be placed is counted and the rest go on.
 */
#include "tools/arj/arj_placement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <set>

#include "tools/archive/argument_paths.h"
#include "tools/archive/files/durable_file.h"
#include "tools/archive/members/printable.h"
#include "tools/archive/members/safe_extract.h"
#include "tools/archive/zip/file_crc.h"

namespace arj {
namespace {

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// An empty list of parts gives the root itself, which is how a file at the top gets its folder
// path.
std::string FinalPath(const std::string& root, const std::vector<std::string>& parts) {
  std::string path = root;
  for (const std::string& p : parts) path = Join(path, p);
  return path;
}

std::string Shown(const std::string& hostPath) {
  return archive::Printable(archive::ShownPath(hostPath));
}

// Copies a file that cannot be renamed into place (another file system is
// mounted below the target) to a staged file beside its final name.
bool CopyAside(archive::Extraction& x, int folderFd, const std::string& folderPath,
               const std::string& name, const std::string& from) {
  // The result says only that the staged copy is complete. It has no final name yet: File must
  // commit it on success or discard it on failure.
  int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  fstat(in, &st);
  int out = archive::StageFile(x, folderFd, folderPath, name, name);
  bool ok = out >= 0;
  char block[1 << 16];
  ssize_t n = 0;
  // A short write counts as failure, and n must be 0 afterwards, since a negative n means that
  // reading broke off.
  while (ok && (n = read(in, block, sizeof block)) > 0) {
    ok = write(out, block, static_cast<size_t>(n)) == n;
  }
  ok = ok && n == 0;
  if (out >= 0) {
    // A rename would have kept mode and times, so the copy sets them itself, after the last write
    // because writing changes the modification time.
    fchmod(out, st.st_mode & 07777);
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
    ok = fsync(out) == 0 && ok;
    close(out);
  }
  close(in);
  return ok;
}

// Flushes a file that is about to replace another one.
bool SyncFile(const std::string& path) { return archive::SyncExisting(path) == 0; }

struct Placer {
  const std::string& root;
  const PlacePolicy& policy;
  archive::Extraction x;
  std::set<std::string> changedFolders;
  int notPlaced = 0;

  // Reports and counts in one step, so a return without Note, as when "-f" finds nothing to
  // replace, does not show in the result of PlaceOutput.
  void Note(const std::string& what, const std::string& hostPath) {
    std::printf("  %s: %s\n", what.c_str(), Shown(hostPath).c_str());
    ++notPlaced;
  }

  void Folder(const OutItem& item) {
    int fd = archive::OpenFolder(x, item.finalParts, true);
    if (fd < 0) {
      Note("Refused (a link or a file is in the way)", FinalPath(root, item.finalParts));
      return;
    }
    close(fd);
  }

  // The comparison is strict: an existing file of time 1000 stays against a member of time 1000
  // and gives way to one of 1002. A file that cannot be examined is not replaced.
  bool ReplaceAllowed(int folderFd, const std::string& name, const ArjMember& m) {
    if (policy.overwrite) return true;
    if (!policy.update && !policy.freshen) return false;
    struct stat st;
    return fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           st.st_mtime < m.ModificationTime();
  }

  void File(const OutItem& item) {
    // finalParts must hold at least the file's name; with just that one part, the folder list is
    // empty and means the root.
    std::vector<std::string> folder(item.finalParts.begin(), item.finalParts.end() - 1);
    const std::string& name = item.finalParts.back();
    std::string finalPath = FinalPath(root, item.finalParts);
    archive::Existing there = archive::Existing::kNone;
    int folderFd = -1;
    // The folders are made only for a file that is going to be placed.
    int probe = archive::OpenFolder(x, folder, false);
    if (probe >= 0) there = archive::WhatIsThere(probe, name);
    // errno still belongs to OpenFolder here, because WhatIsThere is called only when the probe
    // succeeded. Other failures, such as a folder that does not exist yet, go on with kNone.
    if (probe < 0 && (errno == ELOOP || errno == ENOTDIR)) {
      Note("Refused (a link or a file is in the way)", finalPath);
      return;
    }
    if (probe >= 0) close(probe);
    if (there == archive::Existing::kNone && policy.freshen) return;
    if (there == archive::Existing::kFolder) {
      Note("Refused (a folder of that name exists)", finalPath);
      return;
    }
    folderFd = archive::OpenFolder(x, folder, true);
    if (folderFd < 0) {
      Note(errno == ELOOP || errno == ENOTDIR ? "Refused (a link or a file is in the way)"
                                              : "Not placed (its folder cannot be made)",
           finalPath);
      return;
    }
    if (there == archive::Existing::kFile) {
      if (!ReplaceAllowed(folderFd, name, *item.member->member)) {
        // Under "-u" and "-f" keeping a file that is not older is the expected outcome, so it is
        // neither reported nor counted.
        if (!policy.update && !policy.freshen) Note("Skipped (exists; -y overwrites)", finalPath);
        close(folderFd);
        return;
      }
      // A replacement must be on the disk before the old file goes.
      if (!SyncFile(item.privatePath)) {
        Note("Not placed (cannot be written)", finalPath);
        close(folderFd);
        return;
      }
    }
    std::string folderPath = FinalPath(root, folder);
    // The rename replaces an old file in one step, so the name refers to either the old file or
    // the new one.
    bool placed = renameat(AT_FDCWD, item.privatePath.c_str(), folderFd, name.c_str()) == 0;
    // Only EXDEV leads to a copy. It is committed at once, so a staged file does not wait for
    // later items, and a non-empty result from CommitExtraction counts as placed.
    if (!placed && errno == EXDEV) {
      placed = CopyAside(x, folderFd, folderPath, name, item.privatePath);
      std::vector<std::string> failures;
      if (placed) {
        placed = !archive::CommitExtraction(x, failures).empty();
      } else {
        archive::DiscardStaged(x);
      }
    }
    close(folderFd);
    if (!placed) {
      Note("Not placed (cannot be written)", finalPath);
      return;
    }
    // A set, so that a folder receiving many files is synced once, at the end.
    changedFolders.insert(folderPath);
  }
};

}  // namespace

std::string CheckOutput(std::vector<OutItem>& items) {
  std::map<std::string, size_t> lastOf;
  for (size_t i = 0; i < items.size(); ++i) {
    // If items 0 and 2 share a path, the entry ends as 2: item 0 is superseded, and the file on
    // disk is compared with the header of item 2, which wrote it last.
    if (!items[i].privatePath.empty()) lastOf[items[i].privatePath] = i;
  }
  for (size_t i = 0; i < items.size(); ++i) {
    OutItem& item = items[i];
    if (item.privatePath.empty()) continue;
    if (lastOf[item.privatePath] != i) {
      item.superseded = true;
      continue;
    }
    const ArjMember& m = *item.member->member;
    std::string name = archive::Printable(m.name);
    struct stat st;
    // lstat makes a symbolic link fail the test, even one that leads to a regular file.
    if (lstat(item.privatePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      return name + " did not come out";
    }
    uint32_t crc = 0;
    uint64_t size = 0;
    if (!archive::FileCrc32(item.privatePath, crc, size) || size != m.originalSize ||
        crc != m.crc) {
      return name + " is not whole (its size or CRC differs from its header)";
    }
  }
  // An earlier return leaves the items after the failing one unmarked, so the list is ready for
  // placing only when this point is reached.
  return "";
}

int PlaceOutput(const std::string& root, const std::vector<OutItem>& items,
                const PlacePolicy& policy) {
  Placer placer{root, policy, {}, {}, 0};
  if (archive::BeginExtraction(root, false, true, placer.x) != 0) {
    std::printf("  Not placed: %s cannot be opened\n", Shown(root).c_str());
    // Without a root nothing can be placed, so every item counts, superseded ones included.
    return static_cast<int>(items.size());
  }
  for (const OutItem& item : items) {
    if (item.superseded) continue;
    if (item.privatePath.empty()) {
      placer.Folder(item);
    } else {
      placer.File(item);
    }
  }
  archive::EndExtraction(placer.x);
  // A rename lasts through a crash only once its folder is on the disk too.
  for (const std::string& folder : placer.changedFolders) archive::SyncFolder(folder);
  return placer.notPlaced;
}

}  // namespace arj
