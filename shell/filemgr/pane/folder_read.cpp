#include "shell/filemgr/pane/folder_read.h"

#include <vector>

#include "host/dos/attributes.h"
#include "host/dos/errors.h"
#include "host/dos/search.h"

namespace filemgr {
namespace {

constexpr uint8_t kEverything = dos::kAttrDirectory | dos::kAttrReadOnly | dos::kAttrHidden |
                                dos::kAttrSystem | dos::kAttrArchive;

void Take(DirList& list, const dos::SearchRec& r) {
  AddEntry(list, r.name, r.hostName, r.attr, r.time, r.size, r.link);
}

}  // namespace

int ReadFolder(const std::string& dir, DirList& list) {
  dos::SearchRec rec;
  int error = dos::FindFirst(dir + "*.*", kEverything, rec);
  if (error != dos::kErrNone) return error;
  std::vector<dos::SearchRec> files;
  int dirs = 0;
  for (int e = error; e == dos::kErrNone; e = dos::FindNext(rec)) {
    if (rec.name == ".") continue;
    if (IsDirectory(rec.attr)) {
      // Directories with the archive or system bit are not listed.
      if (!IsPlainDirectory(rec.attr)) continue;
      if (dirs == kPassLimit) {
        list.dirsCut = true;
        continue;
      }
      ++dirs;
      Take(list, rec);
    } else if (static_cast<int>(files.size()) < kPassLimit) {
      files.push_back(rec);
    } else {
      list.filesCut = true;
    }
  }
  for (const dos::SearchRec& f : files) Take(list, f);
  return dos::kErrNone;
}

}  // namespace filemgr
