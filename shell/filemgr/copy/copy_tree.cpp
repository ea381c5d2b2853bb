#include "shell/filemgr/copy/copy_tree.h"

#include <unistd.h>

#include <climits>
#include <vector>

#include "host/dos/attributes.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"
#include "host/dos/search.h"
#include "shell/filemgr/copy/copy_one_file.h"
#include "shell/filemgr/copy/tree_copies.h"
#include "shell/filemgr/dialogs/messages.h"
#include "tui/path.h"
#include "tui/tui.h"
#include "tui/walk_ahead.h"

namespace filemgr {
namespace {

constexpr uint8_t kEverything = dos::kAttrDirectory | dos::kAttrReadOnly | dos::kAttrHidden |
                                dos::kAttrSystem | dos::kAttrArchive;
constexpr int kFilesPerFlush = 32;
constexpr size_t kReadAhead = 64;  // folders read ahead of the walk

// One folder of the source tree, in walking order (parents first).
struct TreeFolder {
  std::string dosPath;   // source
  std::string hostPath;  // source
  std::string hostName;
  int parent = -1;  // index in the plan, -1 for the top
  std::vector<CopySource> files;
  std::string targetDos;  // filled when it is made
  std::string targetHost;
};

struct TreePlan {
  std::vector<TreeFolder> folders;
  int readError = 0;
  std::string unreadable;
};

std::string JoinDos(const std::string& folder, const std::string& name) {
  return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

CopySource SourceOf(const TreeFolder& folder, const dos::SearchRec& rec) {
  CopySource s;
  s.dosPath = JoinDos(folder.dosPath, rec.name);
  s.name = rec.name;
  s.hostName = rec.hostName;
  s.hostPath = dos::JoinHostPath(folder.hostPath, rec.hostName);
  // The search caps sizes at 2 GB; only such a file is asked its real size.
  s.size = rec.size;
  if (rec.size == INT32_MAX) s.size = HostFileSize(s.hostPath);
  s.attr = rec.attr & ~dos::kAttrDirectory;
  s.link = rec.link;
  return s;
}

// One folder's entries into the plan: its files (links to folders among
// them, copied as links); its subfolders come as the walk's subfolders.
void AddFiles(TreePlan& plan, int index, const std::vector<dos::SearchRec>& entries) {
  for (const dos::SearchRec& rec : entries) {
    if (rec.name == "." || rec.name == "..") continue;
    if ((rec.attr & dos::kAttrDirectory) && !rec.link) continue;
    plan.folders[index].files.push_back(SourceOf(plan.folders[index], rec));
  }
}

// A folder of the tree, read on a reader thread (or on this one): its
// entries and the subfolders to walk (no links: those are copied as links).
tui::FolderContents ReadTreeFolder(const tui::WalkFolder& folder, bool onMainThread,
                                   const std::atomic<bool>& stop) {
  tui::FolderContents contents;
  std::vector<dos::SearchRec> folders;  // the folder list: not wanted
  contents.error =
      onMainThread ? dos::SearchHostFolder(folder.host, folder.parentHost, true, "*.*", kEverything,
                                           contents.matches)
                   : dos::SearchHostFolderOnAnyThread(folder.host, folder.parentHost, "*.*",
                                                      kEverything, contents.matches, folders, stop);
  // The subfolders as the search found them (hidden ones too), not as the
  // folder list gives them.
  for (const dos::SearchRec& rec : contents.matches) {
    if (!(rec.attr & dos::kAttrDirectory) || rec.link || rec.name == "." || rec.name == "..")
      continue;
    tui::WalkSubfolder sub;
    sub.folder.host = dos::JoinHostPath(folder.host, rec.hostName);
    sub.folder.parentHost = folder.host;
    sub.folder.id = rec.id;
    sub.folder.dir = rec.name;  // the DOS name: the plan joins the paths
    contents.subfolders.push_back(std::move(sub));
  }
  contents.folderEntries = contents.subfolders.size();
  return contents;
}

// The subfolders of plan folder `index`, each taken from the read-ahead in
// the walk's order (depth first, as the plan lists them) and walked below.
bool WalkBelow(TreePlan& plan, tui::WalkAhead& ahead, int index,
               const std::vector<tui::WalkSubfolder>& subs) {
  for (const tui::WalkSubfolder& sub : subs) {
    TreeFolder f;
    f.dosPath = JoinDos(plan.folders[index].dosPath, sub.folder.dir);
    f.hostPath = sub.folder.host;
    f.hostName = f.hostPath.substr(f.hostPath.rfind('/') + 1);
    f.parent = index;
    plan.folders.push_back(std::move(f));
    int k = static_cast<int>(plan.folders.size()) - 1;
    tui::FolderContents contents;
    ahead.TakeNext(contents, [] { return true; });
    if (contents.error != dos::kErrNone) {
      plan.readError = contents.error;
      plan.unreadable = plan.folders[k].dosPath;
      return false;
    }
    AddFiles(plan, k, contents.matches);
    if (!WalkBelow(plan, ahead, k, contents.subfolders)) return false;
  }
  return true;
}

// Reads the tree: the top here, the folders below it read ahead on reader
// threads while the plan is made in order.
void Walk(TreePlan& plan) {
  const TreeFolder& top = plan.folders[0];
  std::atomic<bool> stop = false;
  tui::FolderContents contents =
      ReadTreeFolder({"", top.hostPath, top.hostPath, 0, {}}, true, stop);
  if (contents.error != dos::kErrNone) {
    plan.readError = contents.error;
    plan.unreadable = top.dosPath;
    return;
  }
  AddFiles(plan, 0, contents.matches);
  std::vector<tui::WalkSubfolder> subs = std::move(contents.subfolders);
  tui::WalkAhead ahead(ReadTreeFolder, subs.empty() ? 0 : tui::AheadReaders(), kReadAhead);
  ahead.Start(subs);
  WalkBelow(plan, ahead, 0, subs);
}

// The folder the tree's top goes to: the target itself when it is new, the
// target + the tree's name when the target is a folder already.
bool FindDestination(CopyRun& run, const CopySource& top, std::string& dos, std::string& host,
                     std::string& hostName) {
  std::string target = tui::StripBackslash(run.target);
  if (target.size() == 2 && target[1] == ':') target += "\\" + top.name;
  dos::Resolved r;
  int error = dos::Resolve(target, false, r);
  if (error == dos::kErrNone && r.IsDir()) {
    command::FolderIndex& index = run.IndexOf(r.host);
    std::string existing = command::ExistingHostName(index, top.hostName);
    hostName = existing.empty() ? top.hostName : existing;
    host = dos::JoinHostPath(r.host, hostName);
    dos = JoinDos(dos::CanonicalPath(r), top.name);
    return true;
  }
  if (error != dos::kErrNone || r.exists) {
    run.lastKey = ShowDirError(error == dos::kErrNone ? dos::kErrAccessDenied : error, target);
    return false;
  }
  dos::Resolved parent;
  if (dos::Resolve(dos::FolderPart(target), true, parent) != dos::kErrNone || !parent.IsDir()) {
    run.lastKey = ShowDirError(dos::kErrPathNotFound, target);
    return false;
  }
  dos = dos::CanonicalPath(r);
  host = r.host;
  hostName = r.hostName;
  return true;
}

// Every target path fits in a DOS path; the first that does not is named.
bool PathsFit(CopyRun& run, const TreePlan& plan, const std::string& topDos) {
  size_t base = plan.folders[0].dosPath.size();
  for (const TreeFolder& f : plan.folders) {
    std::string dir = topDos + f.dosPath.substr(base);
    for (const CopySource& s : f.files) {
      std::string file = JoinDos(dir, s.name);
      if (file.size() > dos::kMaxPath) {
        run.lastKey = ShowTwoLineMessage("Target Path Too Long!!", file);
        return false;
      }
    }
    if (dir.size() > dos::kMaxPath) {
      run.lastKey = ShowTwoLineMessage("Target Path Too Long!!", dir);
      return false;
    }
  }
  return true;
}

// Makes (or finds) the target folder of plan folder k below its parent's.
bool MakeFolder(CopyRun& run, TreePlan& plan, size_t k) {
  TreeFolder& f = plan.folders[k];
  if (f.parent >= 0) {
    const TreeFolder& p = plan.folders[f.parent];
    std::string existing = command::ExistingHostName(run.IndexOf(p.targetHost), f.hostName);
    std::string name = existing.empty() ? f.hostName : existing;
    f.targetHost = dos::JoinHostPath(p.targetHost, name);
    f.targetDos = JoinDos(p.targetDos, f.dosPath.substr(f.dosPath.rfind('\\') + 1));
  }
  bool made = false;
  int error = MakeHostFolder(f.targetHost, made);
  if (error != dos::kErrNone) {
    run.lastKey = ShowDirError(error, f.targetDos);
    return false;
  }
  // A folder just made holds nothing yet: no need to read it.
  if (made) run.IndexOf(f.targetHost).loaded = true;
  if (f.parent >= 0)
    command::AddToIndex(run.IndexOf(plan.folders[f.parent].targetHost), f.hostName);
  return true;
}

bool CopyFolderFiles(CopyRun& run, TreeCopies& copies, const TreeFolder& f, int& copied) {
  command::FolderIndex& index = run.IndexOf(f.targetHost);
  for (const CopySource& s : f.files) {
    CopyTarget t;
    t.hostFolder = f.targetHost;
    std::string existing = command::ExistingHostName(index, s.hostName);
    t.exists = !existing.empty();
    t.hostName = t.exists ? existing : s.hostName;
    t.hostPath = dos::JoinHostPath(f.targetHost, t.hostName);
    t.dosPath = JoinDos(f.targetDos, s.name);
    if (CopyTreeFile(run, copies, s, t) != kCopyDone) return false;
    if (++copied % kFilesPerFlush == 0) tui::Flush();
  }
  return true;
}

// After a whole move: the emptied source folders, deepest first.
void RemoveSourceFolders(const TreePlan& plan) {
  for (size_t k = plan.folders.size(); k-- > 0;) rmdir(plan.folders[k].hostPath.c_str());
}

}  // namespace

bool CopyTree(CopyRun& run, const std::string& name) {
  TreePlan plan;
  TreeFolder top;
  CopySource topSource;
  if (!LoadSource(JoinDos(run.currentPath, name), topSource)) return false;
  top.dosPath = topSource.dosPath;
  top.hostPath = topSource.hostPath;
  top.hostName = topSource.hostName;
  if (!FindDestination(run, topSource, top.targetDos, top.targetHost, top.hostName)) return false;
  dos::Resolved near;
  if (dos::NearestFolder(top.targetDos, near) == dos::kErrNone &&
      FolderWithin(near.host, IdentityOf(top.hostPath))) {
    run.lastKey =
        ShowTwoLineMessage("Can not COPY or MOVE a directory into itself!!", top.targetDos);
    return false;
  }
  plan.folders.push_back(top);
  Walk(plan);
  if (plan.readError != 0) {
    run.lastKey = ShowTwoLineMessage("Can not READ the directory", plan.unreadable);
    return false;
  }
  if (!PathsFit(run, plan, top.targetDos)) return false;
  OpenProgressWindow(run);
  bool whole = true;
  int copied = 0;
  TreeCopies copies;
  for (size_t k = 0; k < plan.folders.size() && whole; ++k) {
    whole = MakeFolder(run, plan, k) && CopyFolderFiles(run, copies, plan.folders[k], copied);
  }
  // Every copy given is whole or failed (and said so) before the flush.
  whole = copies.Finish(run) == kCopyDone && whole;
  whole = FinishMoves(run) && whole;
  if (run.Moving() && whole) RemoveSourceFolders(plan);
  CloseProgressWindow(run);
  return whole;
}

}  // namespace filemgr
