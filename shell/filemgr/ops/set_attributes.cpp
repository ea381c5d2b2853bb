/*
 * Gives one chosen set of attributes to the current file or to each marked file, then tells in a
 * single message what did not take. SetAttributes checks the drive, runs the dialog and turns the
 * letters into bits once. Apply resolves each DOS path and hands the host path to ApplyAttributes,
 * which reads the attributes back and returns the bits that differ. NotTaken gathers these results
 * over the whole run, so Report has to come after the last file.
 */
#include "shell/filemgr/ops/set_attributes.h"

#include <sys/stat.h>

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/errors.h"
#include "host/dos/resolve.h"
#include "shell/filemgr/dialogs/drive_probe.h"
#include "shell/filemgr/dialogs/messages.h"
#include "shell/filemgr/ops/edit_attributes.h"

namespace filemgr {
namespace {

// Bits outside this set, such as the directory bit, are masked off on both sides of the comparison
// in ApplyAttributes, so they never count as missed.
constexpr uint8_t kSettable =
    dos::kAttrSystem | dos::kAttrHidden | dos::kAttrReadOnly | dos::kAttrArchive;

// The files that did not take what was asked, for the one message at the end.
struct NotTaken {
  int files = 0;
  uint16_t bits = 0;
  std::string first;

  void Add(const std::string& name, uint16_t missed) {
    if (missed == 0) return;
    // Only the first name is kept; three failures read as that name and " and 2 more".
    if (++files == 1) first = name;
    bits |= missed;
  }
};

void Apply(const std::string& dosPath, const std::string& name, uint8_t wanted, NotTaken& out) {
  dos::Resolved r;
  if (dos::Resolve(dosPath, true, r) != dos::kErrNone) return;  // gone meanwhile
  out.Add(name, ApplyAttributes(r.host, wanted));
}

void Report(const NotTaken& missed) {
  if (missed.files == 0) return;
  std::string who = missed.first;
  if (missed.files > 1) who += " and " + base::GroupThousands(missed.files - 1) + " more";
  // kAttrLink has no word in AttributeNames, so it takes a message of its own, even when attribute
  // bits were missed too.
  if (missed.bits & kAttrLink) {
    ShowTwoLineMessage("A Link's Attributes Are Not Changed", who);
  } else {
    ShowTwoLineMessage("Attribute Not Changed: " + AttributeNames(missed.bits), who);
  }
}

}  // namespace

std::string AttributeNames(uint16_t bits) {
  std::string names;
  auto add = [&](uint8_t bit, const char* word) {
    if (!(bits & bit)) return;
    if (!names.empty()) names += ", ";
    names += word;
  };
  add(dos::kAttrSystem, "System");
  add(dos::kAttrHidden, "Hidden");
  add(dos::kAttrReadOnly, "ReadOnly");
  add(dos::kAttrArchive, "Archive");
  return names;
}

uint16_t ApplyAttributes(const std::string& hostPath, uint8_t wanted) {
  struct stat st;
  if (lstat(hostPath.c_str(), &st) != 0) return wanted & kSettable;
  // lstat sees the link itself; setting attributes through it would change the file it points to.
  if (S_ISLNK(st.st_mode)) return kAttrLink;
  wanted &= kSettable;
  // Write permission first: without it the stored flags cannot be written.
  dos::SetHostAttr(hostPath, wanted & ~dos::kAttrReadOnly);
  if (wanted & dos::kAttrReadOnly) dos::SetHostAttr(hostPath, wanted);
  // Asked for Hidden and Archive but left with Archive and ReadOnly, the result is Hidden and
  // ReadOnly: a bit that would not clear counts like one that would not set.
  return (dos::HostAttr(hostPath) & kSettable) ^ wanted;
}

bool SetAttributes(FileManagerState& fm) {
  DirList& list = fm.list;
  if (list.Empty() || (!list.marked && CurrentIsDirectory(fm.pane, list))) return false;
  const std::string& path = fm.pane.currentPath;
  std::string name = EntryFileName(list, fm.pane.current);
  std::string target = list.marked ? path : path + name;  // the cursor may stand on ".."
  if (!CheckDriveWritable(ProbeReport::kReporting, path, target)) return false;
  std::string letters = list.marked ? "    " : AttrLetters(NthEntry(list, fm.pane.current).attr);
  if (!EditAttributes(letters, list.marked ? "All Marked Files" : name)) return false;
  uint8_t wanted = AttributeOfLetters(letters);
  NotTaken missed;
  if (!list.marked) {
    Apply(path + name, name, wanted, missed);
  } else {
    // Positions are 1-based and the directories come first, so the walk starts just behind them.
    for (int k = list.directoryCount + 1; k <= list.Count(); ++k) {
      const DirEntry& e = NthEntry(list, k);
      if (e.Mark() == kMarkMarked) Apply(path + EntryFileName(e), EntryFileName(e), wanted, missed);
    }
  }
  Report(missed);
  return true;
}

}  // namespace filemgr
