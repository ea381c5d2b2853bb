/*
 * Compares each selected item with the member of the same name, decides what becomes of it and
 * queues the work in the open libzip archive. File data is not read until the caller closes the
 * archive, so an outcome of added or replaced means queued, not written. The returned plan drives
 * the warning count and the removal of moved files.
 */
#include "tools/pkzip/zip_update.h"

#include <cstdio>
#include <unordered_map>

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/packed_time.h"
#include "tools/archive/members/printable.h"
#include "tools/archive/zip/zip_timestamp.h"

namespace pkzip {
namespace {

using archive::ZipMember;

// Members by name without regard to case, as DOS compares names.
std::unordered_map<std::string, const ZipMember*> IndexByName(
    const std::vector<ZipMember>& members) {
  // The pointers refer into members, which must not be resized while the index or the plan is in
  // use. emplace keeps the first entry, so of "A.TXT" and "a.txt" the one listed first is found.
  std::unordered_map<std::string, const ZipMember*> index;
  for (const ZipMember& m : members) index.emplace(base::AsciiLower(m.name), &m);
  return index;
}

// Gives an entry its date, attributes and permissions. The date goes in twice: as the DOS time of
// the entry and, in whole seconds, as an extended timestamp. The Unix host system tells readers
// that the external attributes carry Unix mode bits.
bool SetMetadata(zip_t* za, zip_uint64_t idx, const Candidate& c) {
  std::vector<uint8_t> ut = archive::EncodeExtendedTimestamp(c.st.st_mtime);
  // A replaced member may still carry its old timestamp field; since the new one is appended, the
  // old one has to go first from both headers.
  zip_file_extra_field_delete_by_id(za, idx, archive::kExtendedTimestampId, ZIP_EXTRA_FIELD_ALL,
                                    ZIP_FL_LOCAL | ZIP_FL_CENTRAL);
  uint8_t dosAttr = dos::HostAttrOf(c.hostPath, c.st) &
                    (dos::kAttrReadOnly | dos::kAttrHidden | dos::kAttrSystem |
                     dos::kAttrDirectory | dos::kAttrArchive);
  return zip_file_set_mtime(za, idx, c.st.st_mtime, 0) == 0 &&
         zip_file_extra_field_set(za, idx, archive::kExtendedTimestampId, ZIP_EXTRA_FIELD_NEW,
                                  ut.data(), static_cast<zip_uint16_t>(ut.size()),
                                  ZIP_FL_LOCAL | ZIP_FL_CENTRAL) == 0 &&
         zip_file_set_external_attributes(za, idx, 0, ZIP_OPSYS_UNIX,
                                          archive::ExternalAttributes(c.st.st_mode, dosAttr)) == 0;
}

// Queues the file's data under its name (replacing member when given).
bool QueueFile(zip_t* za, const ZipOptions& o, const Candidate& c, const ZipMember* member) {
  zip_error_t error;
  zip_error_init(&error);
  // Start 0 and length 0 mean the whole file.
  zip_source_t* src = zip_source_file_create(c.hostPath.c_str(), 0, 0, &error);
  zip_error_fini(&error);
  if (!src) return false;
  zip_int64_t idx;
  if (member) {
    idx = static_cast<zip_int64_t>(member->index);
    if (zip_file_replace(za, member->index, src, 0) != 0) idx = -1;
    // Names match without regard to case, so a member "readme.txt" replaced by "README.TXT" takes
    // on the new spelling.
    if (idx >= 0 && member->name != c.storedName) {
      zip_file_rename(za, member->index, c.storedName.c_str(), ZIP_FL_ENC_GUESS);
    }
  } else {
    idx = zip_file_add(za, c.storedName.c_str(), src, ZIP_FL_ENC_GUESS);
  }
  // The archive owns the source only after a successful add or replace; on failure it is still
  // ours to free. Freeing it after success would destroy data that zip_close has yet to read.
  if (idx < 0) {
    zip_source_free(src);
    return false;
  }
  auto u = static_cast<zip_uint64_t>(idx);
  if (o.store) {
    zip_set_file_compression(za, u, ZIP_CM_STORE, 0);
  } else {
    zip_set_file_compression(za, u, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(o.level));
  }
  return SetMetadata(za, u, c);
}

// An existing folder member keeps its index and only gets new metadata; a missing one is created
// first.
bool QueueFolder(zip_t* za, const Candidate& c, const ZipMember* member) {
  zip_int64_t idx = member ? static_cast<zip_int64_t>(member->index)
                           : zip_dir_add(za, c.storedName.c_str(), ZIP_FL_ENC_GUESS);
  return idx >= 0 && SetMetadata(za, static_cast<zip_uint64_t>(idx), c);
}

// Plain adding replaces a member whatever its date. Otherwise the file must be newer, and equal
// times leave the member alone. Without a member, only -f declines the file.
Outcome Decide(const ZipOptions& o, const Candidate& c, const ZipMember* member) {
  if (!member) return o.action == Action::kFreshen ? Outcome::kNotInArchive : Outcome::kAdded;
  if (o.action == Action::kAdd) return Outcome::kReplaced;
  return FileIsNewer(c.st.st_mtime, *member) ? Outcome::kReplaced : Outcome::kUpToDate;
}

const char* Verb(Outcome outcome) { return outcome == Outcome::kAdded ? "Adding" : "Updating"; }

}  // namespace

// Without an exact time both sides go through the same packing, so times that pack to the same DOS
// value count as not newer.
bool FileIsNewer(time_t fileTime, const ZipMember& member) {
  if (member.exactTime) return fileTime > member.mtime;
  return dos::PackHostTime(fileTime) > dos::PackHostTime(member.mtime);
}

// Yields one entry per selected item, in the same order, including those left alone or failed,
// because -m needs a verdict on each. The entries point into selection and members, so both must
// stay unchanged while the plan is used.
std::vector<Planned> PlanUpdate(zip_t* za, const ZipOptions& o, const Selection& selection,
                                const std::vector<ZipMember>& members) {
  auto byName = IndexByName(members);
  std::vector<Planned> plan;
  for (const Candidate& c : selection.items) {
    auto found = byName.find(base::AsciiLower(c.storedName));
    const ZipMember* member = found == byName.end() ? nullptr : found->second;
    Outcome outcome = Decide(o, c, member);
    if (c.isFolder) {
      // A folder member is only made or re-dated; it holds no data.
      if (outcome != Outcome::kNotInArchive && outcome != Outcome::kUpToDate &&
          !QueueFolder(za, c, member)) {
        outcome = Outcome::kFailed;
      }
    } else if (outcome == Outcome::kAdded || outcome == Outcome::kReplaced) {
      std::printf("  %s: %s\n", Verb(outcome), archive::Printable(c.storedName).c_str());
      if (!QueueFile(za, o, c, member)) {
        std::printf("  Cannot add %s: %s\n", archive::Printable(c.storedName).c_str(),
                    zip_strerror(za));
        outcome = Outcome::kFailed;
      }
    }
    plan.push_back({&c, outcome, member});
  }
  return plan;
}

}  // namespace pkzip
