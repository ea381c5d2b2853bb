/*
 * Takes one file from its target through refusals and questions to the finished copy. CopyOneFile
 * works the target out from run.target, while CopyTreeFile is handed one and may pass the writing
 * on to TreeCopies. The CopyRun carries state from file to file: the "All" answers, the last key,
 * the free space estimate and the folder indexes. A move is tried as a rename first; across file
 * systems the data is copied and the source only noted in run.pending. The caller therefore has to
 * call FinishMoves after the last file.
 */
#include "shell/filemgr/copy/copy_one_file.h"

#include "base/colours.h"
#include "host/dos/attributes.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"
#include "shell/filemgr/copy/make_path.h"
#include "shell/filemgr/copy/tree_copies.h"
#include "shell/filemgr/dialogs/ask_yes_no_all.h"
#include "shell/filemgr/dialogs/messages.h"
#include "tools/command/parse/wildcard_name.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

constexpr uint8_t kHiddenOrSystem = dos::kAttrHidden | dos::kAttrSystem;

std::string JoinDos(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// Keeps the answering key in the run, where CopyMarked looks for Esc to stop trying again.
uint8_t Message(CopyRun& run, const std::string& title, const std::string& text) {
  run.lastKey = ShowTwoLineMessage(title, text);
  return run.lastKey;
}

AskResult Ask(CopyRun& run, const std::string& title, const std::string& line2,
              const std::string& line3) {
  AskResult r = AskYesNoAll(title, line2, line3);
  // Any other answer stores 0, which also clears an Esc left from an earlier message.
  run.lastKey = r.esc ? tui::kKeyEsc : 0;
  return r;
}

// The target of a copy into an existing folder, under the host name given.
CopyTarget IntoFolder(CopyRun& run, const std::string& dosFolder, const std::string& hostFolder,
                      const std::string& hostName, const std::string& dosName) {
  CopyTarget t;
  t.hostFolder = hostFolder;
  command::FolderIndex& index = run.IndexOf(hostFolder);
  // The index of a folder is kept for the whole run. When it holds a match, the name found there
  // is written to instead of the one passed in.
  std::string existing = command::ExistingHostName(index, hostName);
  t.exists = !existing.empty();
  t.hostName = t.exists ? existing : hostName;
  t.hostPath = dos::JoinHostPath(hostFolder, t.hostName);
  t.dosPath = JoinDos(dosFolder, dosName);
  return t;
}

enum class Found { kOk, kRefused };

// Finds where the file goes outside a tree; a message when it cannot go.
Found FindTarget(CopyRun& run, const CopySource& source, CopyTarget& t) {
  std::string full = run.target;
  // Only the target as completed is measured here; CopyOneFile measures again once the file's own
  // name has been added.
  if (full.size() > dos::kMaxPath) {
    Message(run, "Target Path Too Long!!", full);
    return Found::kRefused;
  }
  dos::Resolved r;
  int error = dos::Resolve(full, false, r);
  if (error == dos::kErrNone && r.IsDir()) {
    t = IntoFolder(run, dos::CanonicalPath(r), r.host, source.hostName, source.name);
    return Found::kOk;
  }
  std::string name(dos::LastComponent(full));
  bool pattern = command::HasWildcards(name);
  // Without a wildcard every marked file would go to the same name, each over the one before. A
  // single marked file is allowed.
  if (!pattern && run.markedCount >= 2) {
    Message(run, "Can not COPY or MOVE more than one file to a file!", full);
    return Found::kRefused;
  }
  dos::Resolved folder;
  // The folder has to be there already: a copy outside a tree does not make it.
  if (dos::Resolve(dos::FolderPart(full), true, folder) != dos::kErrNone || !folder.IsDir()) {
    Message(run, "Unable To Access Drive", full.substr(0, 2));
    return Found::kRefused;
  }
  std::string dosFolder = dos::CanonicalPath(folder);
  if (pattern) {
    std::string mapped = command::MapWildcardName(source.name, name);
    // A.TXT copied to *.BAK becomes A.BAK on the host too. With *.* the DOS name does not change,
    // so the file keeps its host name, which may differ from the DOS one.
    std::string hostName = mapped == source.name ? source.hostName : mapped;
    t = IntoFolder(run, dosFolder, folder.host, hostName, mapped);
  } else {
    t.hostFolder = folder.host;
    t.exists = error == dos::kErrNone && r.exists;
    t.hostPath = r.host;
    t.hostName = r.hostName;
    t.dosPath = error == dos::kErrNone ? dos::CanonicalPath(r) : JoinDos(dosFolder, name);
    // The fields above are filled even after an error, but the refusal keeps CopyOneFile from
    // using them.
    if (error != dos::kErrNone) {
      Message(run, "Unable To Access Drive", full.substr(0, 2));
      return Found::kRefused;
    }
  }
  return Found::kOk;
}

void ShowProgress(const CopyRun& run, const CopyTarget& t) {
  if (!run.progressOpen) return;
  tui::ClearArea(12, 12, 67, 12, kRed, kCyan);
  tui::WriteCentered(11, kRed, kCyan, run.Moving() ? " MOVE FILE TO... " : " COPY FILE TO... ");
  WriteCenteredShort(11, 68, 12, kBlack, kCyan, t.dosPath);
}

bool RefuseHiddenTarget(CopyRun& run, const CopyTarget& t) {
  // A new target has no attributes to look at. For an existing one there is no question: hidden or
  // system is refused outright, and a file that is both is reported as hidden.
  if (!t.exists) return false;
  uint8_t attr = dos::HostAttr(t.hostPath);
  if (!(attr & kHiddenOrSystem)) return false;
  tui::OpenWindow(11, 10, 68, 14, kWhite, kRed, 7);
  tui::Beep(1, 2000, 50);
  WriteCenteredShort(11, 68, 11, kWhite, kRed, t.dosPath);
  tui::WriteCenteredIn(
      11, 68, 12, kYellow, kRed,
      attr & dos::kAttrHidden ? "Target file is Hidden" : "Target file is System File");
  tui::WriteCenteredIn(11, 68, 13, kWhite, kRed, "Can not WRITE to it");
  run.lastKey = AnswerKey(tui::WaitKey());
  tui::CloseWindow();
  return true;
}

bool RefuseSelf(CopyRun& run, const CopySource& source, const CopyTarget& t) {
  // Compares identities and not path texts, since two different paths can lead to the same file.
  if (!t.exists || !(CopiedIdentityOf(source.hostPath) == CopiedIdentityOf(t.hostPath)))
    return false;
  Message(run, "File can not be COPIED or MOVED to itself!!", t.dosPath);
  return true;
}

// Asks for another diskette while the file does not fit; false on No.
bool RoomFor(CopyRun& run, const CopySource& source, const CopyTarget& t) {
  // The estimate starts at -1, so the first file that is not empty is measured for. From 1000 a
  // file of 400 leaves 600; one of 700 then does not fit, and the space is measured again. A size
  // equal to the estimate counts as not fitting.
  if (source.size == 0 || source.size < run.freeEstimate) {
    run.freeEstimate -= source.size;
    return true;
  }
  for (;;) {
    int64_t free = HostFreeSpace(t.hostFolder);
    run.freeEstimate = free;
    // A negative result lets the copy go ahead. The estimate stays negative, so the next file that
    // is not empty measures again.
    if (free < 0 || source.size < free) {
      run.freeEstimate -= source.size;
      return true;
    }
    AskResult r = Ask(run, "Can not copy " + source.name + "...The disk is full!! ",
                      "Please...Insert another diskette.", "Continue Process? Yes  No         ");
    if (r.answer == kNo) return false;
    // Another diskette may lack the target's folders, so the path is made before the space is
    // measured again.
    MakePath(t.dosPath);
  }
}

// Moves the file by renaming it, or writes the copy; 0 or the DOS error.
int Transfer(CopyRun& run, const CopySource& source, const CopyTarget& t, bool deleteSource) {
  if (deleteSource) {
    int error = RenameHostFile(source.hostPath, t.hostPath);
    // Success and every other error are returned as they are; only a target on another file system
    // goes on to be written. A renamed file is not noted for deletion, as its source is already
    // gone.
    if (error != dos::kErrNotSameDevice) return error;
  }
  int error = WriteCopy(source, t, &run.writes.Writeback());
  if (error == dos::kErrNone) NoteCopied(run, source, t, deleteSource);
  return error;
}

}  // namespace

int WriteCopy(const CopySource& source, const CopyTarget& t, host::WritebackStarter* writeback) {
  int error = CopyHostFile(source.hostPath, t.hostPath, writeback);
  if (error != dos::kErrNone) return error;
  // A new copy has the source's permissions and no stored attributes: only
  // read-only, hidden, system or a missing archive bit need setting.
  bool plain = (source.attr & ~dos::kAttrDirectory) == dos::kAttrArchive;
  if (!source.link && !plain) dos::SetHostAttr(t.hostPath, source.attr);
  return dos::kErrNone;
}

void NoteCopied(CopyRun& run, const CopySource& source, const CopyTarget& t, bool deleteSource) {
  run.writes.Written(t.hostPath, t.hostFolder);
  // The size goes along because FinishMoves compares it with the target's and keeps the source
  // when they differ.
  if (deleteSource) run.pending.push_back({source.hostPath, t.hostPath, source.size, t.dosPath});
}

CopyResult SettleCopy(CopyRun& run, const CopySource& source, const CopyTarget& t,
                      bool deleteSource, int error) {
  // The first attempt was the caller's, and no error means done at once. Only a full disk is worth
  // another try; that try can end in a different error, which the next round then reports.
  while (error != dos::kErrNone) {
    if (error != dos::kErrDiskFull) {
      Message(run, DriveMessageText(error, t.dosPath), t.dosPath);
      return kCopyFailed;
    }
    AskResult r = Ask(run, "Can not copy " + source.name + "...The disk is full!! ",
                      "Please...Insert another diskette.", "Continue Process? Yes  No         ");
    if (r.answer == kNo) return kCopyFailed;
    error = Transfer(run, source, t, deleteSource);
  }
  return kCopyDone;
}

namespace {

// The copy itself, asking again while the disk is full.
CopyResult Write(CopyRun& run, const CopySource& source, const CopyTarget& t, bool deleteSource) {
  CopyResult result =
      SettleCopy(run, source, t, deleteSource, Transfer(run, source, t, deleteSource));
  // Later files of the run must find this one: A.TXT and B.TXT copied to X.* both become X.TXT,
  // and the second has to raise the overwrite question.
  if (result == kCopyDone && !t.exists) command::AddToIndex(run.IndexOf(t.hostFolder), t.hostName);
  return result;
}

}  // namespace

bool LoadSource(const std::string& dosPath, CopySource& source) {
  dos::Resolved r;
  if (dos::Resolve(dosPath, true, r) != dos::kErrNone || !r.exists) return false;
  source.dosPath = dos::CanonicalPath(r);
  source.name = r.dosNames.empty() ? "" : r.dosNames.back();
  source.hostPath = r.host;
  source.hostName = r.hostName;
  source.size = static_cast<int64_t>(r.st.st_size);
  source.attr = dos::HostAttrOf(r.host, r.st);
  // True only for a link that leads to a folder; a link to a file leaves it false. WriteCopy sets
  // no attributes on such a link.
  source.link = S_ISDIR(r.st.st_mode) && IsSymlink(r.host);
  return true;
}

void OpenProgressWindow(CopyRun& run) {
  if (run.progressOpen) return;
  tui::OpenWindow(11, 11, 68, 13, kWhite, kCyan, 7);
  run.progressOpen = true;
}

void CloseProgressWindow(CopyRun& run) {
  // CopyOneFile may have closed the window already, so a second call must not close some other
  // window.
  if (!run.progressOpen) return;
  tui::CloseWindow();
  run.progressOpen = false;
}

CopyResult CopyOneFile(CopyRun& run, const CopySource& source) {
  CopyTarget t;
  if (FindTarget(run, source, t) == Found::kRefused) return kCopyFailed;
  // A folder that fits by itself can become too long with the file's name added.
  if (t.dosPath.size() > dos::kMaxPath) {
    Message(run, "Target Path Too Long!!", t.dosPath);
    return kCopyFailed;
  }
  // The name may already belong to a folder, which a file cannot replace.
  if (t.exists && dos::HostAttr(t.hostPath) & dos::kAttrDirectory) {
    Message(run, "Unable To Create Directory!!", t.dosPath);
    return kCopyFailed;
  }
  ShowProgress(run, t);
  if (RefuseHiddenTarget(run, t) || RefuseSelf(run, source, t)) return kCopyFailed;
  if (t.exists && !run.overwriteAll) {
    AskResult r =
        Ask(run, t.dosPath, "Target file already exist ", " Overwrite file?  Yes  No  All");
    // No counts as done and not as failed; otherwise CopyMarked would offer the same file again.
    if (r.answer == kNo) return kCopyDone;
    if (r.answer == kAll) run.overwriteAll = true;
  }
  // Comes after the overwrite question, so a file skipped there takes nothing off the estimate.
  if (!RoomFor(run, source, t)) return kCopyFailed;
  if (t.exists && dos::HostAttr(t.hostPath) & dos::kAttrReadOnly) {
    if (!run.readOnlyAll) {
      AskResult r =
          Ask(run, t.dosPath, "Target file is Read-Only ", " Overwrite file?  Yes  No  All");
      if (r.answer == kNo) return kCopyDone;
      if (r.answer == kAll) run.readOnlyAll = true;
    }
    // Takes the read-only attribute off before the target is written over.
    dos::SetHostAttr(t.hostPath, dos::kAttrArchive);
  }
  bool deleteSource = run.Moving();
  if (deleteSource && (source.attr & dos::kAttrReadOnly) && !run.deleteReadOnlyAll) {
    AskResult r =
        Ask(run, source.dosPath, "Source file is Read-Only ", "Delete the file?  Yes  No  All");
    // No turns the move into a copy: Transfer then skips the rename and the source stays.
    if (r.answer == kNo) deleteSource = false;
    if (r.answer == kAll) run.deleteReadOnlyAll = true;
  }
  CopyResult result = Write(run, source, t, deleteSource);
  // Marked files keep the window open for the next one; CopyMove closes it after the last.
  if (result == kCopyDone && run.markedCount == 0) CloseProgressWindow(run);
  return result;
}

CopyResult CopyTreeFile(CopyRun& run, TreeCopies& copies, const CopySource& source,
                        const CopyTarget& target) {
  if (target.dosPath.size() > dos::kMaxPath) {
    Message(run, "Target Path Too Long!!", target.dosPath);
    return kCopyFailed;
  }
  ShowProgress(run, target);
  // A target still being written is looked at only once it is whole.
  if (copies.Writing(target.hostPath) && copies.Finish(run) != kCopyDone) return kCopyFailed;
  if (RefuseHiddenTarget(run, target) || RefuseSelf(run, source, target)) return kCopyFailed;
  if (!RoomFor(run, source, target)) return kCopyFailed;
  if (run.Moving()) {
    // A rename moves no data, so it is done here and now; only a move to another file system is
    // left to the workers.
    int error = RenameHostFile(source.hostPath, target.hostPath);
    if (error != dos::kErrNotSameDevice) {
      CopyResult result = SettleCopy(run, source, target, true, error);
      // This way does not pass through Write, so the new name has to be put into the index here.
      if (result == kCopyDone && !target.exists)
        command::AddToIndex(run.IndexOf(target.hostFolder), target.hostName);
      return result;
    }
  }
  return copies.Give(run, source, target);
}

}  // namespace filemgr
