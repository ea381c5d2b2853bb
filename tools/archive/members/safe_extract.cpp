/*
 * Unpacks files below one root, with an Extraction carrying the open folders, the created paths
 * and the staged files from call to call. After BeginExtraction, FolderFd leads to a member's
 * folder, where CreateInPlace makes a new file under its final name and StageFile makes a
 * temporary one to be renamed later. CommitExtraction keeps the results and RollbackExtraction
 * removes them. Only the rollback closes the descriptors itself; after a commit, EndExtraction is
 * still to be called.
 */
#include "tools/archive/members/safe_extract.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>

#include "tools/archive/files/durable_file.h"
#include "tools/archive/files/leftovers.h"
#include "tools/archive/files/temp_registry.h"

namespace archive {
namespace {

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// Checked only on entry to FolderFd, so one deep path can take the cache above it.
constexpr size_t kOpenFolders = 256;

std::string RandomSuffix() {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string out;
  uint64_t bits = rng();
  // Eight base-62 digits need about 48 bits, so one 64-bit draw is enough.
  for (int i = 0; i < 8; ++i) {
    out += kChars[bits % 62];
    bits /= 62;
  }
  return out;
}

int OpenSubfolder(int parent, const std::string& name) {
  // O_NOFOLLOW covers the last component only, which is why paths are opened one part at a time.
  return openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

int BeginExtraction(const std::string& root, bool makeRoot, bool overwrite, Extraction& x) {
  // Overwrites the old descriptors without closing them, so an earlier extraction in x must have
  // been ended.
  x = {};
  x.root = root;
  x.overwrite = overwrite;
  x.rootFd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (x.rootFd < 0 && errno == ENOENT && makeRoot) {
    if (mkdir(root.c_str(), 0777) != 0) return errno;
    // Recorded ahead of all subfolders, so the rollback, going backwards, removes it last.
    x.createdFolders.push_back(root);
    x.rootFd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (x.rootFd < 0) return errno;
  RemoveLeftoversIn(x.rootFd);
  return 0;
}

// The descriptor returned still belongs to x, and a later call may close it when the cache is
// emptied. An empty folder list gives the root's. Use OpenFolder for one that must last.
int FolderFd(Extraction& x, const std::vector<std::string>& folder, bool make) {
  // A tree of very many folders is not kept open all at once.
  if (x.folderFds.size() > kOpenFolders) {
    for (const auto& [key, open] : x.folderFds) close(open);
    x.folderFds.clear();
  }
  int fd = x.rootFd;
  std::string path = x.root;
  std::string key;
  for (const std::string& part : folder) {
    path = Join(path, part);
    // Keys are whole paths below the root: {"A","B"} looks up "/A" and then "/A/B".
    key += "/" + part;
    auto open = x.folderFds.find(key);
    if (open != x.folderFds.end()) {
      fd = open->second;
      continue;
    }
    int next = OpenSubfolder(fd, part);
    if (next < 0 && errno == ENOENT && make) {
      // Only a folder made here is recorded for the rollback; one that appeared meanwhile (EEXIST)
      // is simply opened.
      if (mkdirat(fd, part.c_str(), 0777) == 0) {
        x.createdFolders.push_back(path);
      } else if (errno != EEXIST) {
        return -1;
      }
      next = OpenSubfolder(fd, part);
    }
    if (next < 0) return -1;
    RemoveLeftoversIn(next);  // of a run that was killed here
    x.folderFds[key] = next;
    fd = next;
  }
  return fd;
}

int OpenFolder(Extraction& x, const std::vector<std::string>& folder, bool make) {
  int fd = FolderFd(x, folder, make);
  // The duplicate is the caller's to close and outlives the cache.
  return fd < 0 ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

Existing WhatIsThere(int folderFd, const std::string& name) {
  struct stat st;
  if (fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Existing::kNone;
  // Links are not followed, so a link to a folder counts as kFile.
  return S_ISDIR(st.st_mode) ? Existing::kFolder : Existing::kFile;
}

int CreateInPlace(Extraction& x, int folderFd, const std::string& folderPath,
                  const std::string& name) {
  EndingSignalsHeld held;  // the cleanup knows the file before a signal is taken
  int fd =
      openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  x.createdFiles.push_back(Join(folderPath, name));
  x.createdSlots.push_back(RegisterTempSlot(x.createdFiles.back()));  // gone if the run is killed
  return fd;
}

int StageFile(Extraction& x, int folderFd, const std::string& folderPath, const std::string& name,
              const std::string& shownName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = TempPrefix() + RandomSuffix();
    EndingSignalsHeld held;  // the cleanup knows the file before a signal is taken
    int fd =
        openat(folderFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a name already in use leads to another attempt, with a new suffix; other errors end the
    // search.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    StagedFile staged{Join(folderPath, temp), Join(folderPath, name), shownName};
    RegisterTemp(staged.tempPath);
    x.staged.push_back(std::move(staged));
    return fd;
  }
  errno = EEXIST;
  return -1;
}

std::vector<std::string> CommitExtraction(Extraction& x, std::vector<std::string>& failures) {
  std::vector<std::string> placed;
  // From here on a signal no longer removes the files created in place.
  for (int slot : x.createdSlots) ForgetTempSlot(slot);
  placed.insert(placed.end(), x.createdFiles.begin(), x.createdFiles.end());
  x.createdFiles.clear();
  x.createdSlots.clear();
  // A replacement is on the disk before the file it replaces goes: all are
  // written by now, so that one flush after another finds little left to do.
  for (const StagedFile& s : x.staged) SyncExisting(s.tempPath);
  std::vector<std::string> renamedIn;
  for (const StagedFile& s : x.staged) {
    // Without overwrite, RENAME_NOREPLACE checks and renames in one step, so a file that appeared
    // since staging is kept and reported as EEXIST.
    int result = x.overwrite ? rename(s.tempPath.c_str(), s.finalPath.c_str())
                             : renameat2(AT_FDCWD, s.tempPath.c_str(), AT_FDCWD,
                                         s.finalPath.c_str(), RENAME_NOREPLACE);
    if (result == 0) {
      placed.push_back(s.finalPath);
      renamedIn.push_back(FolderOf(s.finalPath));
    } else {
      failures.push_back(s.shownName +
                         (errno == EEXIST ? ": exists, not overwritten" : ": cannot be placed"));
      unlink(s.tempPath.c_str());
    }
    // The temporary name is gone either way, renamed or unlinked.
    ForgetTemp(s.tempPath);
  }
  x.staged.clear();
  std::sort(renamedIn.begin(), renamedIn.end());
  // unique drops only neighbouring duplicates, hence the sort; each folder is then flushed once.
  renamedIn.erase(std::unique(renamedIn.begin(), renamedIn.end()), renamedIn.end());
  for (const std::string& folder : renamedIn) SyncFolder(folder);
  return placed;
}

void DiscardStaged(Extraction& x) {
  for (const StagedFile& s : x.staged) {
    unlink(s.tempPath.c_str());
    ForgetTemp(s.tempPath);
  }
  x.staged.clear();
}

void RollbackExtraction(Extraction& x) {
  DiscardStaged(x);
  // Files go before folders, since rmdir takes only empty ones, and before their slots are given
  // up, so that a signal in between still finds them registered.
  for (const std::string& path : x.createdFiles) unlink(path.c_str());
  for (int slot : x.createdSlots) ForgetTempSlot(slot);
  x.createdFiles.clear();
  x.createdSlots.clear();
  // Children were recorded after their parents, so going backwards removes "out/A" before "out". A
  // folder that holds anything else stays, because rmdir fails on it.
  for (auto it = x.createdFolders.rbegin(); it != x.createdFolders.rend(); ++it) {
    rmdir(it->c_str());
  }
  x.createdFolders.clear();
  EndExtraction(x);
}

void EndExtraction(Extraction& x) {
  for (const auto& [key, fd] : x.folderFds) close(fd);
  x.folderFds.clear();
  if (x.rootFd >= 0) close(x.rootFd);
  // With the cache empty and this at -1, a second call does nothing.
  x.rootFd = -1;
}

}  // namespace archive
