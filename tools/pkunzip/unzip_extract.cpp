/*
 * Unpacks selected members so that the target ends up complete or is rolled back. ExtractMembers
 * opens an Extraction and passes the members one by one to ExtractOne, with a Run holding what
 * they share. New files are written in place and replacements are staged; Conclude then commits or
 * rolls back. In the helpers, true means go on, even after a refusal or a skip, and false means
 * stop and undo. Hidden and system attributes and folder dates wait until after the commit.
 */
#include "tools/pkunzip/unzip_extract.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "host/dos/attributes.h"
#include "host/dos/error_text.h"
#include "tools/archive/argument_paths.h"
#include "tools/archive/exit_codes.h"
#include "tools/archive/members/member_path.h"
#include "tools/archive/members/printable.h"
#include "tools/archive/members/safe_extract.h"

namespace pkunzip {
namespace {

using archive::Existing;
using archive::Extraction;
using archive::ZipMember;

// The size of the read buffer, and so the most a sink is handed in one call.
constexpr size_t kBlock = 1 << 20;

std::string Shown(const ZipMember& m) { return archive::Printable(m.name); }

// The context that ReadMember passes through to WriteAll. A non-zero error tells a failed write
// from damaged archive data.
struct WriteSink {
  int fd = -1;
  int error = 0;
};

// Loops because write may take fewer bytes than asked; a call interrupted by a signal is repeated.
// Other errors are kept in the sink, since ReadMember itself reports just "write failed".
bool WriteAll(void* context, const char* data, size_t size) {
  auto& sink = *static_cast<WriteSink*>(context);
  while (size > 0) {
    ssize_t n = write(sink.fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      sink.error = errno;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The mask can be read only by setting it, so it is zero for a moment for the whole process. Run
// does this once, before any file is created.
mode_t CurrentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Gives the permission bits of an unpacked file. A stored 0444 stays 0444 when read-only is
// restored and otherwise becomes 0644, because the owner's write bit is added. Without a stored
// mode, a mask of 022 gives 0644, and the DOS read-only bit decides whether the write bits go.
mode_t FileMode(const ZipMember& m, const UnzipOptions& o, mode_t mask) {
  mode_t mode = m.hasMode ? (m.mode & 0777) : (0666 & ~mask);
  bool readOnly = (m.dosAttr & dos::kAttrReadOnly) || (m.hasMode && !(m.mode & S_IWUSR));
  if (o.restoreReadOnly && readOnly) return mode & ~0222;
  return mode | S_IWUSR;
}

// The DOS attributes to set after placing a file, 0 when the host's own are
// right (no hidden or system bit to restore).
uint8_t AttributesToRestore(const ZipMember& m, const UnzipOptions& o) {
  uint8_t bits = 0;
  if (o.restoreHidden && (m.dosAttr & dos::kAttrHidden)) bits |= dos::kAttrHidden;
  if (o.restoreSystem && (m.dosAttr & dos::kAttrSystem)) bits |= dos::kAttrSystem;
  return bits;
}

// A file already written, noted so that its extra attributes can be set once the commit reports
// finalPath as placed.
struct Placement {
  const ZipMember* member;
  std::string finalPath;
  uint8_t extraAttr;
};

// What to set on a stored folder at the end. Creating files in a folder changes its date, so
// setting it earlier would be undone.
struct FolderStamp {
  std::string path;
  size_t depth;
  time_t mtime;
  mode_t mode;
  bool hasMode;
};

// The state of one extraction. It refers to the caller's options, which must outlive it. refused
// and skipped merely lead to a warning; damaged, writeErrno and failure describe the one failure
// that stopped the run.
struct Run {
  Run(zip_t* archive, const UnzipOptions& options) : za(archive), o(options) {}
  zip_t* za;
  const UnzipOptions& o;
  Extraction x;
  mode_t mask = CurrentUmask();
  std::vector<Placement> placements;
  std::vector<FolderStamp> folders;
  int refused = 0;
  int skipped = 0;
  bool damaged = false;
  int writeErrno = 0;
  std::string failure;
};

// A root of "/" is joined without doubling the slash: "/" with "A" and "B" gives "/A/B".
std::string FolderPathOf(const Run& run, const std::vector<std::string>& parts) {
  std::string path = run.x.root;
  for (const std::string& p : parts) path = (path == "/" ? "/" : path + "/") + p;
  return path;
}

// Returns true so that a caller can return it directly and the run goes on with the next member.
bool Refuse(Run& run, const ZipMember& m, const std::string& why) {
  std::printf("  Refused: %s (%s)\n", Shown(m).c_str(), why.c_str());
  ++run.refused;
  return true;
}

// Makes a stored folder (with -d) and remembers its date for the end.
bool ExtractFolder(Run& run, const ZipMember& m) {
  int fd = archive::FolderFd(run.x, m.path.parts, true);
  if (fd < 0) {
    // These two errors mean that something on the path is not a real folder, which costs this
    // member alone. Other errors stop the run.
    if (errno == ELOOP || errno == ENOTDIR) return Refuse(run, m, "a link or a file is in the way");
    run.writeErrno = errno;
    run.failure = "cannot make folder " + Shown(m);
    return false;
  }
  run.folders.push_back(
      {FolderPathOf(run, m.path.parts), m.path.parts.size(), m.mtime, m.mode, m.hasMode});
  return true;
}

bool Skip(Run& run, const ZipMember& m) {
  std::printf("  Skipped: %s (exists; -o overwrites)\n", Shown(m).c_str());
  ++run.skipped;
  return true;
}

// A new file is written in its place; one that replaces a file is staged
// beside it until the run is complete.
bool ExtractMember(Run& run, const ZipMember& m) {
  std::vector<std::string> folder;
  // Without -d the list stays empty, so "A/X" and "B/X" both aim at X in the target folder.
  if (run.o.restoreFolders) folder.assign(m.path.parts.begin(), m.path.parts.end() - 1);
  const std::string& name = m.path.parts.back();
  int folderFd = archive::FolderFd(run.x, folder, true);
  if (folderFd < 0) {
    if (errno == ELOOP || errno == ENOTDIR) return Refuse(run, m, "a link or a file is in the way");
    run.writeErrno = errno;
    run.failure = "cannot make the folder of " + Shown(m);
    return false;
  }
  Existing there = archive::WhatIsThere(folderFd, name);
  if (there == Existing::kFolder) return Refuse(run, m, "a folder of that name exists");
  if (there == Existing::kFile && !run.o.overwrite) return Skip(run, m);
  std::string folderPath = FolderPathOf(run, folder);
  int fd = -1;
  std::string finalPath = folderPath == "/" ? "/" + name : folderPath + "/" + name;
  if (there == Existing::kNone) {
    fd = archive::CreateInPlace(run.x, folderFd, folderPath, name);
    // The file may have appeared since WhatIsThere looked. It is then treated like one that was
    // there before: skipped, or staged when overwriting.
    if (fd < 0 && errno == EEXIST && !run.o.overwrite) return Skip(run, m);
  }
  // For kFile no creation was tried, so errno says nothing and the first test decides alone.
  if (fd < 0 && (there == Existing::kFile || errno == EEXIST)) {
    fd = archive::StageFile(run.x, folderFd, folderPath, name, Shown(m));
  }
  if (fd < 0) {
    run.writeErrno = errno;
    run.failure = "cannot create " + Shown(m);
    return false;
  }
  std::printf("  %s: %s\n", m.method == ZIP_CM_STORE ? "Extracting" : "Inflating",
              Shown(m).c_str());
  WriteSink sink{fd, 0};
  std::string error;
  bool ok = ReadMember(run.za, m, WriteAll, &sink, error);
  if (ok) {
    // Mode and date go on after the data, because writing would change the date again. UTIME_OMIT
    // leaves the access time alone.
    fchmod(fd, FileMode(m, run.o, run.mask));
    struct timespec times[2] = {{0, UTIME_OMIT}, {m.mtime, 0}};
    futimens(fd, times);
  }
  close(fd);
  if (!ok) {
    // The sink's error decides between a write failure and a damaged archive, which differ in
    // message and exit code.
    if (sink.error) {
      run.writeErrno = sink.error;
      run.failure = "cannot write " + Shown(m);
    } else {
      run.damaged = true;
      run.failure = Shown(m) + ": " + error;
    }
    return false;
  }
  run.placements.push_back({&m, finalPath, AttributesToRestore(m, run.o)});
  return true;
}

// The order matters: a refused member is turned away before its path is used. A folder without -d
// is passed over silently and gives no warning.
bool ExtractOne(Run& run, const ZipMember& m) {
  if (!m.refusal.empty()) return Refuse(run, m, m.refusal);
  if (m.isLink) return Refuse(run, m, "symbolic link");
  if (m.isFolder) return !run.o.restoreFolders || ExtractFolder(run, m);
  if (m.encrypted) return Refuse(run, m, "encrypted");
  // Asked before a file is created, so an unknown method refuses one member instead of failing in
  // ReadMember and rolling back the run.
  if (!zip_compression_method_supported(static_cast<zip_int32_t>(m.method), 0)) {
    return Refuse(run, m, "unknown compression method");
  }
  return ExtractMember(run, m);
}

// Sets what had to wait for the commit. Attributes go only to files the commit reports as placed,
// so an old file whose replacement failed keeps its own.
void FinishPlaced(Run& run, const std::vector<std::string>& placed) {
  std::vector<std::string> sorted(placed);
  std::sort(sorted.begin(), sorted.end());
  for (const Placement& p : run.placements) {
    if (p.extraAttr == 0 || !std::binary_search(sorted.begin(), sorted.end(), p.finalPath))
      continue;
    // The read-only and archive bits are read back and passed along, so that adding hidden or
    // system does not clear them.
    uint8_t attr = dos::HostAttr(p.finalPath) & (dos::kAttrReadOnly | dos::kAttrArchive);
    dos::SetHostAttr(p.finalPath, static_cast<uint8_t>(attr | p.extraAttr));
  }
  // Deepest first: "A/B" with depth 2 is finished before "A" with depth 1.
  std::sort(run.folders.begin(), run.folders.end(),
            [](const FolderStamp& a, const FolderStamp& b) { return a.depth > b.depth; });
  for (const FolderStamp& f : run.folders) {
    // The owner keeps full access whatever the archive says: a stored 0555 becomes 0755.
    if (f.hasMode) chmod(f.path.c_str(), (f.mode & 0777) | S_IRWXU);
    struct timespec times[2] = {{0, UTIME_OMIT}, {f.mtime, 0}};
    utimensat(AT_FDCWD, f.path.c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
}

// Ends the run either way and picks the exit code. A file that cannot be placed during the commit
// does not undo the others; it is named and turns the result into a warning.
int Conclude(Run& run, bool ok) {
  if (!ok) {
    archive::RollbackExtraction(run.x);
    if (run.damaged) {
      std::printf("PKUNZIP: %s\nThe archive is damaged; nothing was unpacked.\n",
                  run.failure.c_str());
      return archive::kExitDamaged;
    }
    std::printf("PKUNZIP: %s: %s\nNothing was unpacked.\n", run.failure.c_str(),
                dos::HostErrorText(run.writeErrno, archive::ShownPath(run.x.root)).c_str());
    return archive::kExitWriteError;
  }
  std::vector<std::string> failures;
  std::vector<std::string> placed = archive::CommitExtraction(run.x, failures);
  for (const std::string& f : failures) std::printf("  Not placed: %s\n", f.c_str());
  FinishPlaced(run, placed);
  archive::EndExtraction(run.x);
  bool warned = run.refused > 0 || run.skipped > 0 || !failures.empty();
  return warned ? archive::kExitWarning : archive::kExitOk;
}

}  // namespace

bool ReadMember(zip_t* za, const ZipMember& m, bool (*sink)(void*, const char*, size_t),
                void* context, std::string& error) {
  zip_file_t* file = zip_fopen_index(za, m.index, 0);
  if (!file) {
    error = zip_strerror(za);
    return false;
  }
  // One buffer serves all calls, which saves an allocation per member. A sink must therefore not
  // call ReadMember, nor may two threads.
  static std::vector<char> block(kBlock);
  uint64_t total = 0;
  bool ok = true;
  for (;;) {
    // Reading goes on until 0 comes back, since libzip checks the CRC at the end of the data and
    // reports a mismatch as a read error.
    zip_int64_t n = zip_fread(file, block.data(), block.size());
    if (n < 0) {
      error = zip_file_strerror(file);
      ok = false;
      break;
    }
    if (n == 0) break;
    total += static_cast<uint64_t>(n);
    if (sink && !sink(context, block.data(), static_cast<size_t>(n))) {
      error = "write failed";
      ok = false;
      break;
    }
  }
  // Data that ends without a read error must still have the length the directory states.
  if (ok && total != m.size) {
    error = "wrong length";
    ok = false;
  }
  zip_fclose(file);
  return ok;
}

int ExtractMembers(zip_t* za, const std::vector<const ZipMember*>& selected,
                   const UnzipOptions& options, const std::string& targetFolder) {
  Run run(za, options);
  int error = archive::BeginExtraction(targetFolder, true, options.overwrite, run.x);
  if (error != 0) {
    std::string shown = archive::ShownPath(targetFolder);
    std::printf("PKUNZIP: cannot use target folder %s: %s\n", archive::Printable(shown).c_str(),
                dos::HostErrorText(error, shown).c_str());
    return archive::kExitWriteError;
  }
  for (const ZipMember* m : selected) {
    // The first failure ends the loop; the members after it are not tried.
    if (!ExtractOne(run, *m)) return Conclude(run, false);
  }
  return Conclude(run, true);
}

}  // namespace pkunzip
