/*
 * Runs one DOS search of a folder and appends its result to the list, directories ahead of files,
 * so that an entry's number alone tells its kind. A search error returns before the list or its
 * cut flags are touched.
 */
#include "shell/filemgr/pane/folder_read.h"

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
  dos::FolderListing listing;
  int error = dos::ListFolder(dir, kEverything, kPassLimit, listing);
  if (error != dos::kErrNone) return error;
  // Directories with the archive or system bit are not listed.
  for (const dos::SearchRec& d : listing.directories) {
    if (IsPlainDirectory(d.attr)) Take(list, d);
  }
  // Files follow the last directory because the marking keys treat numbers up to directoryCount as
  // directories.
  for (const dos::SearchRec& f : listing.files) Take(list, f);
  list.dirsCut = listing.directoriesCut;
  list.filesCut = listing.filesCut;
  return dos::kErrNone;
}

}  // namespace filemgr
