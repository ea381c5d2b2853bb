/*
 * Chooses host files, hands arj their exact stored names in a list file, and deletes moved files
 * or archive members. A Selector gathers items and notes over the name words of one command, and
 * RunPack turns the items into the list that arj reads inside the ChangeThroughCopy callback. The
 * same selection then tells RemoveMoved what may go from the disk, so a stored name must match the
 * member name arj writes. Existing archives are checked before anything is selected. Result codes
 * are merged with std::max, so a warning cannot hide a higher code.
 */
#include "tools/arj/arj_pack.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "host/dos/attributes.h"
#include "tools/archive/argument_paths.h"
#include "tools/archive/files/durable_file.h"
#include "tools/archive/files/leftovers.h"
#include "tools/archive/files/tree_walk.h"
#include "tools/archive/members/printable.h"
#include "tools/archive/zip/file_crc.h"
#include "tools/arj/arj_headers.h"
#include "tools/arj/arj_member_names.h"
#include "tools/arj/arj_runner.h"
#include "tools/arj/arj_work_copy.h"

namespace arj {
namespace {

constexpr int kArjWarning = 1;
constexpr int kArjFatal = 2;
constexpr int kArjCrcError = 3;
constexpr int kArjCannotOpen = 6;
constexpr int kArjUserError = 7;

// The stored name is both the line handed to arj and the key under which RemoveMoved looks for the
// member.
struct Packed {
  std::string hostPath;
  std::string stored;
  struct stat st;
  bool isFolder;
};

// Notes do not stop the run: each is printed as a warning, and together they raise the result to
// at least kArjWarning.
struct PackSelection {
  std::vector<Packed> items;
  std::vector<std::string> notes;
};

// The stored name of a host path: its path below the base folder, or for a
// file outside it, the host path (arj leaves out the root).
std::string StoredName(const std::string& base, const std::string& hostPath) {
  // The slash belongs to the prefix: with base "/srv/c", "/srv/c/sub/a.txt" gives "sub/a.txt",
  // while "/srv/cd/a.txt" does not match. A base of "/" is kept as it is, since "//" would match
  // nothing.
  std::string prefix = base == "/" ? "/" : base + "/";
  if (hostPath.compare(0, prefix.size(), prefix) == 0) return hostPath.substr(prefix.size());
  return hostPath;
}

// RunPack fills this struct by position, so the order of the fields must stay in step with its
// initializer.
struct Selector {
  const ArjCommand& cmd;
  std::string base;
  bool recurse = false;
  bool anyAttribute = false;
  bool foldersToo = false;
  // Files are told apart by device and inode, not by path, so a file reached through two name
  // words is packed once.
  std::set<std::pair<dev_t, ino_t>> excluded, seen;
  PackSelection out;

  bool Hidden(const std::string& path, const struct stat& st) const {
    return dos::HostAttrOf(path, st) & (dos::kAttrHidden | dos::kAttrSystem);
  }

  void Add(const std::string& hostPath, const struct stat& st, bool isFolder) {
    std::string name = archive::BaseNameOf(hostPath);
    if (archive::IsTempName(name)) return;
    // An item is marked as seen before the hidden and dot tests, so a dotted file matched by two
    // words is noted only once.
    if (excluded.count({st.st_dev, st.st_ino}) || !seen.insert({st.st_dev, st.st_ino}).second) {
      return;
    }
    if (!anyAttribute && Hidden(hostPath, st)) return;
    std::string stored = StoredName(base, hostPath);
    if (BeginsWithDot(stored)) {
      out.notes.push_back(archive::Printable(stored) +
                          ": not packed (arj cannot store a name that begins with \".\" "
                          "at the top of an archive)");
      return;
    }
    out.items.push_back({hostPath, stored, st, isFolder});
  }

  void Walk(const std::string& folder, const std::string& pattern) {
    archive::WalkResult walk;
    if (archive::WalkFolder(folder, pattern, recurse, walk) != 0) {
      out.notes.push_back(archive::Printable(archive::ShownPath(folder)) + ": cannot be read");
      return;
    }
    // A folder left out (a dot name, a hidden folder without -a) keeps its
    // files out too.
    std::set<std::string> leftOut;
    // This relies on a parent coming before the folders inside it: once ".git" is in leftOut,
    // ".git/hooks" finds its parent there and is added too, and so on down.
    for (const archive::WalkEntry& f : walk.folders) {
      std::string parent = archive::FolderOf(f.hostPath);
      if (leftOut.count(parent)) {
        leftOut.insert(f.hostPath);
        continue;
      }
      bool hiddenFolder = !anyAttribute && Hidden(f.hostPath, f.st);
      bool dotted = BeginsWithDot(StoredName(base, f.hostPath));
      // A dotted folder goes to Add even when folders are not wanted as members: Add never stores
      // it, but is the place that writes the note.
      if (foldersToo || dotted) Add(f.hostPath, f.st, true);
      if (hiddenFolder || dotted) leftOut.insert(f.hostPath);
    }
    for (const archive::WalkEntry& f : walk.files) {
      if (!leftOut.count(archive::FolderOf(f.hostPath))) Add(f.hostPath, f.st, false);
    }
    for (const archive::WalkEntry& l : walk.links) {
      out.notes.push_back(archive::Printable(StoredName(base, l.hostPath)) +
                          ": symbolic link, not packed");
    }
  }

  // A word with wildcards is split into a folder and a pattern, with the base folder standing in
  // when no folder is given. Any other word must name something that exists. A word that fails
  // leaves a note, and the remaining words are still handled.
  void Name(const std::string& word) {
    if (archive::HasWildcards(word)) {
      std::string_view folderPart, pattern;
      archive::SplitWord(word, folderPart, pattern);
      std::string folder = base;
      if (!folderPart.empty() && archive::ResolveWord(folderPart, true, folder) != 0) {
        out.notes.push_back(archive::Printable(word) + ": path not found");
        return;
      }
      Walk(folder, std::string(pattern));
      return;
    }
    std::string host;
    // lstat does not follow a final symbolic link, so a link that reaches this point ends in the
    // last branch and is noted, not packed.
    struct stat st;
    if (archive::ResolveWord(word, true, host) != 0 || lstat(host.c_str(), &st) != 0) {
      out.notes.push_back(archive::Printable(word) + ": file not found");
      return;
    }
    // A named folder stands for its contents. Walk applies the recurse flag, so the folders below
    // are entered only with "-r".
    if (S_ISDIR(st.st_mode)) {
      if (foldersToo) Add(host, st, true);
      Walk(host, "*.*");
    } else if (S_ISREG(st.st_mode)) {
      Add(host, st, false);
    } else {
      out.notes.push_back(archive::Printable(word) + ": not a regular file, not packed");
    }
  }
};

bool ResolveBase(const ArjCommand& cmd, std::string& base) {
  if (cmd.baseFolder.empty()) {
    base = archive::CurrentHostFolder();
    return true;
  }
  // Trailing separators are cut down to a length of one: "OUT\" becomes "OUT", while a lone "\"
  // stays.
  std::string word = cmd.baseFolder;
  while (word.size() > 1 && (word.back() == '\\' || word.back() == '/')) word.pop_back();
  return archive::ResolveWord(word, true, base) == 0;
}

// Refuses an archive arj cannot change: damaged, or holding a member that
// begins with ".". 0 when it may be changed (or does not exist yet).
int CheckExisting(const std::string& archivePath) {
  struct stat st;
  if (stat(archivePath.c_str(), &st) != 0) return 0;
  // The owner's write bit is tested, not whether a write would succeed, so a file marked read-only
  // is refused even when root runs the adapter.
  if (!(st.st_mode & S_IWUSR)) {
    std::printf("ARJ: %s is read-only; it was not changed\n",
                archive::Printable(archive::ShownPath(archivePath)).c_str());
    return 5;
  }
  ArjArchive existing;
  std::string error;
  if (!ReadArjFile(archivePath, existing, error)) {
    std::printf("ARJ: %s: %s; it was not changed\n",
                archive::Printable(archive::ShownPath(archivePath)).c_str(), error.c_str());
    return kArjCrcError;
  }
  for (const ArjMember& m : existing.members) {
    if (BeginsWithDot(m.name)) {
      std::printf("ARJ: %s holds %s, a name beginning with \".\", which arj cannot update\n",
                  archive::Printable(archive::ShownPath(archivePath)).c_str(),
                  archive::Printable(m.name).c_str());
      return kArjFatal;
    }
  }
  return 0;
}

// The letter "m" does not reach arj: removing source files is left to RemoveMoved, which compares
// each one first.
std::string PackCommandLetter(const ArjCommand& cmd) { return cmd.move ? "a" : cmd.command; }

// Removes the moved files that the new archive holds unchanged.
int RemoveMoved(const std::string& archivePath, const PackSelection& selection) {
  // Works from the finished archive on disk, not from arj's exit code. Each file is read again and
  // compared, so one that changed after packing stays where it is and is reported.
  ArjArchive done;
  std::string error;
  if (!ReadArjFile(archivePath, done, error)) {
    std::printf("ARJ: the new archive cannot be read back (%s); no file was removed\n",
                error.c_str());
    return kArjCrcError;
  }
  // The pointers lead into done.members, which must not change while the map is in use. When a
  // name occurs twice, the later member wins.
  std::map<std::string, const ArjMember*> byName;
  for (const ArjMember& m : done.members) byName[m.name] = &m;
  int kept = 0;
  std::vector<const Packed*> folders;
  for (const Packed& p : selection.items) {
    if (p.isFolder) {
      folders.push_back(&p);
      continue;
    }
    auto found = byName.find(p.stored);
    uint32_t crc = 0;
    uint64_t size = 0;
    // The order of the tests matters: FileCrc32 fills crc and size before they are compared, and
    // the member is used only once it is found.
    bool same = found != byName.end() && found->second->IsFile() &&
                archive::FileCrc32(p.hostPath, crc, size) && crc == found->second->crc &&
                size == found->second->originalSize;
    // Root may unlink in a folder without write permission: a write-protected
    // drive keeps its files as DOS would.
    bool writable = archive::DriveWriteCheck(archive::FolderOf(p.hostPath)) == 0;
    if (!same || !writable || unlink(p.hostPath.c_str()) != 0) {
      std::printf("  Not removed: %s%s\n", archive::Printable(p.stored).c_str(),
                  writable ? "" : ": write protected");
      ++kept;
    }
  }
  // rmdir takes only empty folders, so the deepest go first: "a/b/c" has two slashes and comes
  // before "a/b" with one and "a" with none.
  std::sort(folders.begin(), folders.end(), [](const Packed* a, const Packed* b) {
    return std::count(a->stored.begin(), a->stored.end(), '/') >
           std::count(b->stored.begin(), b->stored.end(), '/');
  });
  for (const Packed* f : folders) {
    // The result of rmdir is ignored on purpose of the rule that only empty folders go: one that
    // still holds something stays, without a message and without counting as kept.
    if (archive::DriveWriteCheck(archive::FolderOf(f->hostPath)) == 0) rmdir(f->hostPath.c_str());
  }
  return kept ? kArjWarning : 0;
}

// Folders whose files were all moved go as well, with -r even when arj keeps
// no folder members.
void AddWalkedFolders(Selector& s, PackSelection& selection) {
  std::set<std::string> have;
  for (const Packed& p : selection.items) {
    if (p.isFolder) have.insert(p.hostPath);
  }
  // The loop runs over a copy because push_back on selection.items may move the vector's storage.
  for (const Packed& p : std::vector<Packed>(selection.items)) {
    if (p.isFolder) continue;
    std::string folder = archive::FolderOf(p.hostPath);
    // Climbs from the file's folder up to the base, which is itself left out: with base "/srv/c",
    // the file "/srv/c/a/b/f" adds "/srv/c/a/b" and then "/srv/c/a". The set keeps a folder shared
    // by several files from being added twice.
    while (folder.size() > s.base.size() && folder.compare(0, s.base.size(), s.base) == 0) {
      if (have.insert(folder).second) {
        struct stat st;
        if (lstat(folder.c_str(), &st) == 0) {
          selection.items.push_back({folder, StoredName(s.base, folder), st, true});
        }
      }
      folder = archive::FolderOf(folder);
    }
  }
}

// arj runs on a work copy in a private folder: its messages show the
// archive's DOS path instead.
RunOptions WorkRunOptions(const std::string& archivePath, const std::string& work,
                          const TempFolder& temp, const std::string& folder) {
  // The folder is also arj's working directory, which is what lets the relative stored names on
  // the list be found.
  RunOptions options;
  options.folder = folder;
  options.paths = {{work, archive::ShownPath(archivePath)},
                   {temp.path + "/", DosFolderShown(archive::FolderOf(archivePath))}};
  if (!folder.empty()) options.paths.push_back({folder + "/", DosFolderShown(folder)});
  return options;
}

}  // namespace

int RunPack(const ArjCommand& cmd, const std::string& archivePath) {
  int refused = CheckExisting(archivePath);
  if (refused != 0) return refused;
  // HasPrefix("-a") also matches "-a1", so "-a1" admits hidden and system files as well as storing
  // folders.
  Selector s{cmd, {}, cmd.Has("-r"), cmd.HasPrefix("-a"), cmd.Has("-a1"), {}, {}, {}};
  if (!ResolveBase(cmd, s.base)) {
    std::printf("ARJ: base folder %s not found\n", archive::Printable(cmd.baseFolder).c_str());
    return kArjUserError;
  }
  struct stat st;
  // An existing archive is excluded by its inode, so "*.*" in its own folder does not pack the
  // archive into itself.
  if (stat(archivePath.c_str(), &st) == 0) s.excluded.insert({st.st_dev, st.st_ino});
  std::vector<std::string> names = cmd.names;
  if (names.empty()) names.push_back("*.*");
  for (const std::string& n : names) s.Name(n);
  for (const std::string& note : s.out.notes) std::printf("  Warning: %s\n", note.c_str());
  std::vector<std::string> listed;
  for (const Packed& p : s.out.items) listed.push_back(p.stored);
  if (listed.empty()) {
    std::printf("ARJ: no files to pack\n");
    return kArjWarning;
  }
  bool moving = cmd.move || cmd.HasPrefix("-d");
  int code = ChangeThroughCopy(archivePath, [&](const std::string& work, const TempFolder& temp) {
    std::string list = WriteListFile(temp, "FILES.LST", listed);
    if (list.empty()) return kArjFatal;
    std::vector<std::string> args{PackCommandLetter(cmd)};
    std::vector<std::string> sw = PassedSwitches(cmd, {"-r", "-d", "-w"});
    args.insert(args.end(), sw.begin(), sw.end());
    // The "--" ends the switches, so a path cannot be taken for one, and "!" marks the list file.
    args.insert(args.end(), {"--", work, "!" + list});
    RunResult r = RunArj(args, WorkRunOptions(archivePath, work, temp, s.base));
    // A negative code from RunArj means arj gave no result of its own, so it is turned into a
    // positive arj code.
    return r.exitCode < 0 ? kArjCannotOpen : r.exitCode;
  });
  // A warning from arj does not prevent removal, because RemoveMoved judges each file by itself.
  // The walked folders join the selection only now, after the list was built, so they can be
  // removed but are not handed to arj.
  if ((code == 0 || code == kArjWarning) && moving) {
    if (s.recurse) AddWalkedFolders(s, s.out);
    code = std::max(code, RemoveMoved(archivePath, s.out));
  }
  // With one note, a result of 0 becomes 1, while a 3 from arj stays 3.
  if (!s.out.notes.empty()) code = std::max(code, kArjWarning);
  return code;
}

int RunDelete(const ArjCommand& cmd, const std::string& archivePath) {
  ArjArchive archive;
  std::string error;
  // CheckExisting accepts an archive that does not exist, which suits packing but not deleting, so
  // the archive is read first.
  if (!ReadArjFile(archivePath, archive, error)) {
    std::printf("ARJ: %s: %s\n", archive::Printable(archive::ShownPath(archivePath)).c_str(),
                error.c_str());
    return kArjCrcError;
  }
  int refused = CheckExisting(archivePath);
  if (refused != 0) return refused;
  std::vector<NamedMember> named = NameMembers(archive);
  std::vector<std::string> exact;
  for (const NamedMember* n : SelectMembers(named, cmd.names)) exact.push_back(n->member->name);
  // A command without names deletes nothing, whatever SelectMembers makes of an empty list.
  if (cmd.names.empty() || exact.empty()) {
    std::printf("ARJ: no matching files in the archive\n");
    return kArjWarning;
  }
  return ChangeThroughCopy(archivePath, [&](const std::string& work, const TempFolder& temp) {
    std::string list = WriteListFile(temp, "DELETE.LST", exact);
    if (list.empty()) return kArjFatal;
    std::vector<std::string> args{cmd.command};
    std::vector<std::string> sw = PassedSwitches(cmd, {});
    args.insert(args.end(), sw.begin(), sw.end());
    // "-p" makes arj match whole paths, so "A/X.TXT" on the list does not take "B/X.TXT" with it.
    args.insert(args.end(), {"-p", "--", work, "!" + list});
    RunResult r = RunArj(args, WorkRunOptions(archivePath, work, temp, ""));
    return r.exitCode < 0 ? kArjCannotOpen : r.exitCode;
  });
}

}  // namespace arj
