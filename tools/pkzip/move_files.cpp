/*
 * Walks the finished plan and deletes from the disk what the archive now holds, checking each file
 * against its state at selection or against its member just before the unlink. Folders are
 * collected on the way and tried last, when their files are gone. The changed parent folders are
 * then synced once each. It relies on the caller having closed and flushed the archive first.
 */
#include "tools/pkzip/move_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "tools/archive/argument_paths.h"
#include "tools/archive/files/durable_file.h"
#include "tools/archive/members/printable.h"
#include "tools/archive/zip/file_crc.h"

namespace pkzip {
namespace {

// Device and inode catch a file that was swapped for another of the same name; size and nanosecond
// time catch one rewritten in place. lstat looks at a link itself, and a failure counts as
// changed.
bool Unchanged(const Candidate& c) {
  struct stat now;
  return lstat(c.hostPath.c_str(), &now) == 0 && now.st_ino == c.st.st_ino &&
         now.st_dev == c.st.st_dev && now.st_size == c.st.st_size &&
         now.st_mtim.tv_sec == c.st.st_mtim.tv_sec && now.st_mtim.tv_nsec == c.st.st_mtim.tv_nsec;
}

// Unchanged comes last so that a change made while the CRC was being read is noticed too.
bool SameAsMember(const Planned& p) {
  if (!p.member) return false;
  uint32_t crc = 0;
  uint64_t size = 0;
  return archive::FileCrc32(p.item->hostPath, crc, size) && size == p.member->size &&
         crc == p.member->crc && Unchanged(*p.item);
}

size_t Depth(const std::string& path) { return std::count(path.begin(), path.end(), '/'); }

}  // namespace

MoveReport RemoveMovedFiles(const std::vector<Planned>& plan) {
  MoveReport report;
  std::vector<std::string> folders;
  std::set<std::string> touchedFolders;
  for (const Planned& p : plan) {
    const Candidate& c = *p.item;
    // Folders wait until the loop is over, as rmdir needs them empty and their files may come
    // later in the plan.
    if (c.isFolder) {
      if (p.outcome != Outcome::kFailed && p.outcome != Outcome::kNotInArchive) {
        folders.push_back(c.hostPath);
      }
      continue;
    }
    bool safe = false;
    std::string reason;
    switch (p.outcome) {
      case Outcome::kAdded:
      case Outcome::kReplaced:
        safe = Unchanged(c);
        reason = "changed while it was packed";
        break;
      case Outcome::kUpToDate:
        safe = SameAsMember(p);
        reason = "differs from its member";
        break;
      case Outcome::kNotInArchive:
        reason = "not in the archive";
        break;
      case Outcome::kFailed:
        reason = "not packed";
        break;
    }
    if (safe && archive::DriveWriteCheck(archive::FolderOf(c.hostPath)) != 0) {
      safe = false;
      reason = "write protected";
    }
    if (safe && unlink(c.hostPath.c_str()) == 0) {
      ++report.removed;
      touchedFolders.insert(archive::FolderOf(c.hostPath));
    } else {
      report.kept.push_back(archive::Printable(c.storedName) + ": " +
                            (safe ? "cannot be removed" : reason));
    }
  }
  // Deepest first, so that a child is gone before its parent is tried: "/a/b/c" has depth 3 and
  // goes before "/a/b" with 2.
  std::sort(folders.begin(), folders.end(),
            [](const std::string& a, const std::string& b) { return Depth(a) > Depth(b); });
  for (const std::string& f : folders) {
    // rmdir refuses a folder that still holds something, so folders with kept files stay, without
    // a message.
    if (rmdir(f.c_str()) == 0) touchedFolders.insert(archive::FolderOf(f));
  }
  for (const std::string& f : touchedFolders) archive::SyncFolder(f);
  return report;
}

}  // namespace pkzip
