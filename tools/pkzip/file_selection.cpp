/*
 * Turns the file specs of a command line into the list of items to pack, with the name each is
 * stored under. AllSpecs gathers the specs first, from the command line and from list files;
 * SelectFiles then resolves them through a Selector. Wildcards and folders go through Walk, while
 * a plain file goes straight to AddFile. Files are told apart by device and inode, so overlapping
 * specs add a file once. Problems become notes, and the selection goes on.
 */
#include "tools/pkzip/file_selection.h"

#include <fstream>
#include <set>
#include <utility>

#include "base/text.h"
#include "host/dos/error_text.h"
#include "tools/archive/argument_paths.h"
#include "tools/archive/files/leftovers.h"
#include "tools/archive/files/tree_walk.h"
#include "tools/archive/members/printable.h"

namespace pkzip {
namespace {

using Identity = std::pair<dev_t, ino_t>;

// Joins with "/", the separator of names in a ZIP archive, without one at either end.
std::string JoinRel(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += '/';
    out += p;
  }
  return out;
}

// The path of a host folder below the current folder ("" for itself), or the
// path below the drive root when it lies outside; with no drive, its host path
// without the leading "/".
std::string GivenPrefix(const std::string& folder) {
  std::string current = archive::CurrentHostFolder();
  if (folder == current) return "";
  // The "/" is part of the comparison, so "/work/ab" is not taken to lie below "/work/a".
  if (folder.compare(0, current.size() + 1, current + "/") == 0) {
    return folder.substr(current.size() + 1) + "/";
  }
  std::string dosPath = archive::ShownPath(folder);
  if (dosPath.size() >= 3 && dosPath[1] == ':') {
    // Drops the drive and its backslash: "C:\GAMES\NEW" gives "GAMES/NEW/", and "C:\" gives "".
    std::string rel = dosPath.substr(3);
    for (char& c : rel) {
      if (c == '\\') c = '/';
    }
    return rel.empty() ? "" : rel + "/";
  }
  // "/srv/data" gives "srv/data/", and "/" itself gives "".
  size_t start = folder.find_first_not_of('/');
  return start == std::string::npos ? "" : folder.substr(start) + "/";
}

// Works through the specs of one SelectFiles call. It holds references to the caller's options and
// selection, and its two sets carry over from spec to spec.
struct Selector {
  const ZipOptions& o;
  Selection& out;
  std::set<Identity> excluded;
  std::set<Identity> seen;

  // Without a path option just the last part is stored: "SUB/A.TXT" becomes "A.TXT". The prefix is
  // empty unless givenPaths is set.
  std::string Stored(const std::string& prefix, const std::vector<std::string>& rel) const {
    if (o.relativePaths || o.givenPaths) return prefix + JoinRel(rel);
    return rel.back();
  }

  void AddFile(const archive::WalkEntry& e, const std::string& prefix) {
    Identity id{e.st.st_dev, e.st.st_ino};
    if (excluded.count(id) || archive::IsTempName(e.relParts.back())) return;
    // The first find wins and sets the stored name. Two hard links to one file share an identity
    // and so count as one.
    if (!seen.insert(id).second) return;
    out.items.push_back({e.hostPath, Stored(prefix, e.relParts), e.st, false, false});
  }

  // Folders are members only when paths are stored.
  void AddFolder(const archive::WalkEntry& e, const std::string& prefix) {
    if (!o.relativePaths && !o.givenPaths) return;
    Identity id{e.st.st_dev, e.st.st_ino};
    // The set is shared with the files, so a folder reached by two specs gets one member.
    if (!seen.insert(id).second) return;
    out.items.push_back({e.hostPath, prefix + JoinRel(e.relParts) + "/", e.st, true, true});
  }

  void Walk(const std::string& folder, const std::string& pattern) {
    archive::WalkResult walk;
    int error = archive::WalkFolder(folder, pattern, o.recurse, walk);
    if (error != 0) {
      std::string shown = archive::ShownPath(folder);
      out.notes.push_back(archive::Printable(shown) + ": " + dos::ErrorText(error, shown));
      return;
    }
    // Names found by the walk are relative to folder, so the way to it has to come from the
    // prefix.
    std::string prefix = o.givenPaths ? GivenPrefix(folder) : "";
    size_t before = out.items.size();
    // Folders first, so that a folder's member comes before its files.
    for (const archive::WalkEntry& f : walk.folders) AddFolder(f, prefix);
    for (const archive::WalkEntry& f : walk.files) AddFile(f, prefix);
    for (const archive::WalkEntry& l : walk.links) {
      out.notes.push_back(archive::Printable(archive::ShownPath(l.hostPath)) +
                          ": symbolic link, not packed");
    }
    for (const std::string& u : walk.unreadable) {
      out.notes.push_back(archive::Printable(archive::ShownPath(u)) + ": folder cannot be read");
    }
    // A spec that matched files already selected is not missing, though it added nothing; hence
    // the second test.
    if (out.items.size() == before && walk.files.empty()) ++out.missingSpecs;
  }

  void Spec(const std::string& spec) {
    if (archive::HasWildcards(spec)) {
      std::string_view folderPart, name;
      archive::SplitWord(spec, folderPart, name);
      std::string folder = archive::CurrentHostFolder();
      // With no folder part the walk starts in the current folder, which folder already holds.
      if (!folderPart.empty() && archive::ResolveWord(folderPart, true, folder) != 0) {
        out.notes.push_back(archive::Printable(spec) + ": path not found");
        ++out.missingSpecs;
        return;
      }
      Walk(folder, std::string(name));
      return;
    }
    std::string host;
    struct stat st;
    // lstat does not follow a link in the last position, so such a link reaches the last branch
    // and is noted, not packed.
    if (archive::ResolveWord(spec, true, host) != 0 || lstat(host.c_str(), &st) != 0) {
      out.notes.push_back(archive::Printable(spec) + ": file not found");
      ++out.missingSpecs;
      return;
    }
    if (S_ISDIR(st.st_mode)) {
      // Naming a folder means everything in it, as if "\*.*" followed.
      Walk(host, "*.*");
    } else if (S_ISREG(st.st_mode)) {
      // A single file gets the entry a walk would have made, so that AddFile applies the same
      // exclusions and naming.
      archive::WalkEntry e;
      e.hostPath = host;
      size_t cut = host.find_last_of('/');
      e.relParts = {host.substr(cut + 1)};
      e.st = st;
      // A file directly in the root has its slash at 0, where cutting would leave an empty folder
      // name.
      std::string folder = cut == 0 ? "/" : host.substr(0, cut);
      AddFile(e, o.givenPaths ? GivenPrefix(folder) : "");
    } else {
      out.notes.push_back(archive::Printable(spec) + ": not a regular file, not packed");
    }
  }
};

}  // namespace

// Specs from the command line come first, then those of the list files in the order given, one
// spec a line.
std::vector<std::string> AllSpecs(const ZipOptions& options, std::vector<std::string>& notes) {
  std::vector<std::string> specs = options.specs;
  for (const std::string& list : options.listFiles) {
    std::string host;
    std::ifstream in;
    if (archive::ResolveWord(list, true, host) == 0) in.open(host);
    if (!in) {
      notes.push_back(archive::Printable(list) + ": list file not found");
      continue;
    }
    std::string line;
    while (std::getline(in, line)) {
      std::string_view spec = base::TrimBlanks(line);
      if (!spec.empty()) specs.emplace_back(spec);
    }
  }
  // With no spec from either source everything is selected; this includes list files that hold
  // only blank lines.
  if (specs.empty()) specs.push_back("*.*");
  return specs;
}

// Adds to selection without clearing it. The exclusions are collected before the first spec runs,
// since AddFile checks them as it goes.
void SelectFiles(const ZipOptions& options, const std::vector<std::string>& specs,
                 const std::vector<std::string>& exclude, Selection& selection) {
  Selector s{options, selection, {}, {}};
  for (const std::string& path : exclude) {
    struct stat st;
    // Excluded by identity, not by name, so another path to the same file is left out too. A path
    // that does not exist has nothing to exclude.
    if (stat(path.c_str(), &st) == 0) s.excluded.insert({st.st_dev, st.st_ino});
  }
  for (const std::string& spec : specs) s.Spec(spec);
}

}  // namespace pkzip
