// Bringing the selected files into an open archive: adding, replacing or
// leaving members as the action asks, with the files' dates (also in whole
// seconds), their DOS attributes and Unix permissions.
#pragma once

#include <zip.h>

#include <string>
#include <vector>

#include "tools/archive/zip/zip_members.h"
#include "tools/pkzip/file_selection.h"
#include "tools/pkzip/zip_options.h"

namespace pkzip {

enum class Outcome { kAdded, kReplaced, kUpToDate, kNotInArchive, kFailed };

struct Planned {
  const Candidate* item;
  Outcome outcome;
  const archive::ZipMember* member;  // the member it was compared with, if any
};

// Queues every item (libzip reads the files when the archive is closed).
// members: the archive's members before the run.
std::vector<Planned> PlanUpdate(zip_t* za, const ZipOptions& options, const Selection& selection,
                                const std::vector<archive::ZipMember>& members);

// True when a file is newer than its member, at the precision the member
// keeps (whole seconds with an extended timestamp, else the 2 seconds of DOS
// time).
bool FileIsNewer(time_t fileTime, const archive::ZipMember& member);

}  // namespace pkzip
