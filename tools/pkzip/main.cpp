// PKZIP: packs files into ZIP archives (see zip_options.h).
#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/dos/error_text.h"
#include "host/program_guard.h"
#include "tools/archive/argument_paths.h"
#include "tools/archive/exit_codes.h"
#include "tools/archive/files/archive_lock.h"
#include "tools/archive/files/durable_file.h"
#include "tools/archive/files/leftovers.h"
#include "tools/archive/files/temp_registry.h"
#include "tools/archive/members/member_match.h"
#include "tools/archive/members/printable.h"
#include "tools/archive/tool_start.h"
#include "tools/archive/zip/durable_zip_source.h"
#include "tools/archive/zip/zip_member_table.h"
#include "tools/archive/zip/zip_members.h"
#include "tools/pkzip/file_selection.h"
#include "tools/pkzip/move_files.h"
#include "tools/pkzip/zip_options.h"
#include "tools/pkzip/zip_update.h"

namespace {

using archive::ZipMember;

// Handed to StartTool as a callback, so the tool start code decides when the text is shown.
void PrintUsage() {
  std::printf(
      "Usage: PKZIP [options] zipfile [files...] [@list]\n"
      "  -u  update    -f  freshen    -m  move    -d  delete    -v  view\n"
      "  -r  recurse   -p  store paths below the folder   -P  store paths as given\n"
      "  -ex maximal   -en normal   -ef fast   -es super-fast   -e0 no compression\n"
      "  -@list  read file names from list\n");
}

void PrintNotes(const std::vector<std::string>& notes) {
  for (const std::string& n : notes) std::printf("  Warning: %s\n", n.c_str());
}

// Ends a run whose zip_close failed. libzip leaves the handle open in that case, so it is
// discarded here and callers must not touch za afterwards. The message is copied into a string
// first because the error belongs to the handle. A system error with a nonzero code is reworded as
// DOS text; anything else keeps libzip's wording.
int CloseFailure(zip_t* za, const std::string& shown) {
  zip_error_t* e = zip_get_error(za);
  int sys = zip_error_code_system(e);
  std::string why = zip_error_strerror(e);
  if (zip_error_system_type(e) == ZIP_ET_SYS && sys != 0) why = dos::HostErrorText(sys, shown);
  std::printf("PKZIP: cannot write %s: %s\nThe archive was not changed.\n", shown.c_str(),
              why.c_str());
  zip_discard(za);
  return archive::kExitWriteError;
}

// Looks at the owner's write bit because the new archive takes the old one's place by a rename,
// which the old file's permissions would not stop. A path that cannot be examined counts as not
// read-only.
bool ArchiveIsReadOnly(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR);
}

// Marks the matching members, then writes the archive once at the end. za is used up on every
// path, closed or discarded. With no specifications each member is skipped, so a bare -d ends as
// nothing found and does not empty the archive.
int DeleteMembers(zip_t* za, const std::vector<ZipMember>& members,
                  const std::vector<std::string>& specs, const std::string& shown) {
  int deleted = 0;
  for (const ZipMember& m : members) {
    if (specs.empty() || !archive::AnySpecMatches(specs, m.path.parts, m.dosParts)) continue;
    std::printf("  Deleting: %s\n", archive::Printable(m.name).c_str());
    // Marking does not renumber the members, so the indexes read earlier stay valid until
    // zip_close.
    zip_delete(za, m.index);
    ++deleted;
  }
  if (deleted == 0) {
    std::printf("PKZIP: No matching members to delete\n");
    zip_discard(za);
    return archive::kExitNothingFound;
  }
  if (zip_close(za) != 0) return CloseFailure(za, shown);
  return archive::kExitOk;
}

// Counts kFailed alone: an up-to-date member, or a file that -f finds no member for, is a normal
// result here.
int CountWarnings(const std::vector<pkzip::Planned>& plan) {
  int failed = 0;
  for (const pkzip::Planned& p : plan) failed += p.outcome == pkzip::Outcome::kFailed;
  return failed;
}

// Selects, plans, closes, and only then removes files for -m. libzip reads the queued files during
// zip_close, so a read error can still surface there. The plan points into selection and members,
// which both have to outlive RemoveMovedFiles.
int PackFiles(zip_t* za, const pkzip::ZipOptions& o, const std::vector<ZipMember>& members,
              const std::string& path, const std::string& shown) {
  std::vector<std::string> notes;
  std::vector<std::string> specs = pkzip::AllSpecs(o, notes);
  pkzip::Selection selection;
  // The archive's own path is excluded, or a pattern such as *.* in its folder could pack the
  // archive into itself.
  pkzip::SelectFiles(o, specs, {path}, selection);
  PrintNotes(notes);
  PrintNotes(selection.notes);
  if (selection.items.empty()) {
    std::printf("PKZIP: No files found to add\n");
    zip_discard(za);
    return archive::kExitNothingFound;
  }
  std::vector<pkzip::Planned> plan = pkzip::PlanUpdate(za, o, selection, members);
  if (zip_close(za) != 0) return CloseFailure(za, shown);
  // Each note counts as one warning: two notes and one failed file give 3, and a nonzero sum ends
  // in kExitWarning although the archive was written.
  int warnings = CountWarnings(plan) + static_cast<int>(notes.size() + selection.notes.size());
  if (o.move) {
    // The archive is on the disk now (zip_close flushed and renamed it, or
    // left an unchanged one alone): make sure of it before anything goes.
    if (archive::SyncExisting(path) != 0) {
      std::printf("PKZIP: %s cannot be flushed; no file was removed\n", shown.c_str());
      return archive::kExitWriteError;
    }
    pkzip::MoveReport report = pkzip::RemoveMovedFiles(plan);
    for (const std::string& k : report.kept) std::printf("  Not removed: %s\n", k.c_str());
    warnings += static_cast<int>(report.kept.size());
  }
  return warnings ? archive::kExitWarning : archive::kExitOk;
}

}  // namespace

// Settles the path, the lock, the archive's existence and the right to write it before libzip
// opens anything, so a refusal leaves the archive as it was. The lock is a local of this function
// and is therefore released on each return.
static int PkzipMain(int argc, char** argv) {
  pkzip::ZipOptions o;
  int start = archive::StartTool(argc, argv, "PKZIP", PrintUsage, pkzip::ParseZipOptions, o);
  if (start != archive::kExitOk) return start;
  std::string path;
  int dosError = archive::ResolveArchiveWord(o.archive, ".ZIP", path);
  if (dosError != 0) {
    std::printf("PKZIP: %s: %s\n", archive::Printable(o.archive).c_str(),
                dos::ErrorText(dosError, o.archive).c_str());
    return archive::kExitNoArchive;
  }
  std::string shown = archive::Printable(archive::ShownPath(path));
  bool changes = o.action != pkzip::Action::kView;
  archive::RemoveLeftovers(archive::FolderOf(path));
  // Held until the new archive is in place and the moved files are gone.
  std::optional<archive::ArchiveLock> lock;
  if (changes) lock.emplace(path, shown);
  struct stat st;
  bool exists = stat(path.c_str(), &st) == 0;
  // Only adding and updating may start a new archive; the other actions need members to work on.
  if (!exists && (o.action == pkzip::Action::kView || o.action == pkzip::Action::kDelete ||
                  o.action == pkzip::Action::kFreshen)) {
    std::printf("PKZIP: Zip file not found: %s\n", shown.c_str());
    return archive::kExitNoArchive;
  }
  // Viewing does not change the archive, so the check is skipped and error stays 0.
  if (int error = changes ? archive::DriveWriteCheck(archive::FolderOf(path)) : 0; error != 0) {
    std::printf("PKZIP: %s: %s; it was not changed\n", shown.c_str(),
                dos::ErrorText(error, shown).c_str());
    return archive::kExitWriteError;
  }
  if (changes && exists && ArchiveIsReadOnly(path)) {
    std::printf("PKZIP: %s is read-only; it was not changed\n", shown.c_str());
    return archive::kExitWriteError;
  }
  zip_error_t zipError;
  zip_error_init(&zipError);
  // ZIP_CREATE lets a missing archive open as an empty one; the actions that need an existing one
  // have returned by now.
  zip_t* za = archive::OpenDurableArchive(path, ZIP_CREATE, &zipError);
  if (!za) {
    std::printf("PKZIP: %s is damaged or not a ZIP file (%s)\n", shown.c_str(),
                zip_error_strerror(&zipError));
    zip_error_fini(&zipError);
    return archive::kExitDamaged;
  }
  zip_error_fini(&zipError);
  std::vector<ZipMember> members;
  std::string error;
  if (!archive::ReadZipMembers(za, members, error)) {
    std::printf("PKZIP: the archive's directory is damaged (%s)\n", error.c_str());
    zip_discard(za);
    return archive::kExitDamaged;
  }
  int code = archive::kExitOk;
  if (o.action == pkzip::Action::kView) {
    std::vector<const ZipMember*> all;
    for (const ZipMember& m : members) all.push_back(&m);
    archive::PrintMemberTable(all);
    zip_discard(za);
  } else if (o.action == pkzip::Action::kDelete) {
    std::printf("Updating ZIP: %s\n", shown.c_str());
    code = DeleteMembers(za, members, o.specs, shown);
  } else {
    std::printf("%s ZIP: %s\n", exists ? "Updating" : "Creating", shown.c_str());
    code = PackFiles(za, o, members, path, shown);
  }
  return archive::EndTool("PKZIP", code, archive::kExitWriteError);
}

int main(int argc, char** argv) {
  return host::GuardMain("PKZIP", [&] { return PkzipMain(argc, argv); });
}
