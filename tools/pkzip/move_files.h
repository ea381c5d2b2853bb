// PKZIP -m: removing the packed files once the archive that holds them is on
// the disk. A file is removed only when the archive holds its present
// contents: a file packed in this run and not changed since, or a file whose
// member (left alone by -u or -f) has the same size and CRC. Folders below a
// pattern that end up empty go too, when the archive keeps them.
#pragma once

#include <string>
#include <vector>

#include "tools/pkzip/zip_update.h"

namespace pkzip {

struct MoveReport {
  int removed = 0;
  std::vector<std::string> kept;  // files left on the disk, with the reason
};

MoveReport RemoveMovedFiles(const std::vector<Planned>& plan);

}  // namespace pkzip
