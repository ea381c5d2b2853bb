// PKUNZIP: unpacks, tests and lists ZIP archives (see unzip_options.h).
#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/dos/error_text.h"
#include "host/dos/errors.h"
#include "host/program_guard.h"
#include "tools/archive/argument_paths.h"
#include "tools/archive/exit_codes.h"
#include "tools/archive/files/durable_file.h"
#include "tools/archive/files/leftovers.h"
#include "tools/archive/files/temp_registry.h"
#include "tools/archive/members/member_match.h"
#include "tools/archive/members/printable.h"
#include "tools/archive/tool_start.h"
#include "tools/archive/zip/zip_member_table.h"
#include "tools/archive/zip/zip_members.h"
#include "tools/archive/zip/zip_read_source.h"
#include "tools/pkunzip/unzip_extract.h"
#include "tools/pkunzip/unzip_listing.h"
#include "tools/pkunzip/unzip_options.h"

namespace {

using archive::ZipMember;

void PrintUsage() {
  std::printf(
      "Usage: PKUNZIP [options] zipfile [target\\] [files...]\n"
      "  -o  overwrite existing files     -d  restore folders\n"
      "  -J<rhs>  restore read-only, hidden, system attributes\n"
      "  -@list   write the member names to list\n"
      "  -t  test the archive             -v  list the members\n");
}

// Splits a name as stored, for matching names that are refused anyway.
std::vector<std::string> RawParts(const std::string& name) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The bound includes name.size(), so an empty name still makes one pass; start then moves past
  // the size and the loop ends.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    // Empty pieces are dropped but ".." is kept: "../A//B" gives "..", "A" and "B".
    if (end > start) parts.push_back(name.substr(start, end - start));
    start = end + 1;
  }
  // A name of nothing but separators, or an empty one, becomes a single part, so the result holds
  // at least one.
  if (parts.empty()) parts.push_back(name);
  return parts;
}

// Picks the members that the command line names, in archive order. The pointers lead into members,
// which must stay alive and unchanged in size while they are used.
std::vector<const ZipMember*> Select(const std::vector<ZipMember>& members,
                                     const std::vector<std::string>& specs) {
  std::vector<const ZipMember*> selected;
  for (const ZipMember& m : members) {
    // A refused member is matched by its raw name instead of its parsed path, so that it can still
    // be selected and extraction can report the refusal.
    bool match = m.refusal.empty()
                     ? archive::AnySpecMatches(specs, m.path.parts, m.dosParts)
                     : archive::AnySpecMatches(specs, RawParts(m.name), RawParts(m.name));
    if (match) selected.push_back(&m);
  }
  return selected;
}

// On kExitOk the caller owns za and must discard it, and path holds the host path. On the other
// codes the message has been printed and there is nothing to close.
int OpenArchive(const std::string& word, std::string& path, zip_t*& za) {
  int error = archive::ResolveArchiveWord(word, ".ZIP", path);
  struct stat st;
  // Checked before libzip sees the path, so that a missing file or a folder is reported as not
  // found and not as a damaged archive.
  if (error != 0 || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::printf("PKUNZIP: Zip file not found: %s\n", archive::Printable(word).c_str());
    return archive::kExitNoArchive;
  }
  int zipError = 0;
  za = archive::OpenZipToRead(path, zipError);
  if (!za) {
    // libzip gives a bare code here, which needs an error object to become text. The text belongs
    // to that object, so zip_error_fini comes after the printing.
    zip_error_t e;
    zip_error_init_with_code(&e, zipError);
    std::printf("PKUNZIP: %s is damaged or not a ZIP file (%s)\n",
                archive::Printable(archive::ShownPath(path)).c_str(), zip_error_strerror(&e));
    zip_error_fini(&e);
    return archive::kExitDamaged;
  }
  return archive::kExitOk;
}

// Reads the members through ReadMember without a sink, so the data is unpacked and checked but
// goes nowhere. A bad member is counted and the test goes on, so one run names them all.
int TestMembers(zip_t* za, const std::vector<const ZipMember*>& selected) {
  int bad = 0;
  for (const ZipMember* m : selected) {
    if (m->isFolder || m->isLink) continue;
    std::string error;
    // An encrypted member is not read at all, yet it counts as failed because its data could not
    // be checked.
    bool ok = !m->encrypted && pkunzip::ReadMember(za, *m, nullptr, nullptr, error);
    if (m->encrypted) error = "encrypted, not tested";
    std::printf("  Testing: %s  %s\n", archive::Printable(m->name).c_str(),
                ok ? "OK" : error.c_str());
    if (!ok) ++bad;
  }
  if (bad) std::printf("PKUNZIP: %d member(s) failed the test\n", bad);
  return bad ? archive::kExitDamaged : archive::kExitOk;
}

// The three steps share one DOS error code, and a step runs only when those before it gave 0.
// WriteNameList returns an errno value, which is converted so that ErrorText can word it.
int WriteList(const pkunzip::UnzipOptions& o, const std::vector<const ZipMember*>& selected) {
  std::string listPath;
  int error = archive::ResolveWord(o.listFile, false, listPath);
  if (error == 0) error = archive::DriveWriteCheck(archive::FolderOf(listPath));
  if (error == 0) error = dos::ErrorFromErrno(pkunzip::WriteNameList(selected, listPath));
  if (error != 0) {
    std::printf("PKUNZIP: cannot write %s: %s\n", archive::Printable(o.listFile).c_str(),
                dos::ErrorText(error, o.listFile).c_str());
    return archive::kExitWriteError;
  }
  return archive::kExitOk;
}

// Works out the target folder and checks its drive before looking at the selection, so a bad
// target is reported even when no member matched.
int Extract(zip_t* za, const pkunzip::UnzipOptions& o,
            const std::vector<const ZipMember*>& selected) {
  std::string target = archive::CurrentHostFolder();
  if (!o.target.empty()) {
    std::string word = o.target;
    // "C:\OUT\" becomes "C:\OUT", but "C:\" keeps its backslash, since "C:" alone means the
    // current directory of that drive. A lone "\" is kept too.
    while (word.size() > 1 && (word.back() == '\\' || word.back() == '/') &&
           !(word.size() == 3 && word[1] == ':')) {
      word.pop_back();
    }
    int error = archive::ResolveWord(word, false, target);
    if (error != 0) {
      std::printf("PKUNZIP: target folder %s: %s\n", archive::Printable(o.target).c_str(),
                  dos::ErrorText(error, o.target).c_str());
      return archive::kExitWriteError;
    }
  }
  struct stat st;
  // The target may not exist yet; the write check then falls on the folder that would hold it.
  std::string folder = stat(target.c_str(), &st) == 0 ? target : archive::FolderOf(target);
  if (int error = archive::DriveWriteCheck(folder); error != 0) {
    std::string shown = archive::ShownPath(folder);
    std::printf("PKUNZIP: %s: %s\n", archive::Printable(shown).c_str(),
                dos::ErrorText(error, shown).c_str());
    return archive::kExitWriteError;
  }
  if (selected.empty()) {
    std::printf("PKUNZIP: No file(s) found to extract\n");
    return archive::kExitNothingFound;
  }
  return pkunzip::ExtractMembers(za, selected, o, target);
}

}  // namespace

// Runs the tool from command line to exit code. Once OpenArchive has succeeded, each way out has
// to pass zip_discard.
static int PkunzipMain(int argc, char** argv) {
  pkunzip::UnzipOptions o;
  int start = archive::StartTool(argc, argv, "PKUNZIP", PrintUsage, pkunzip::ParseUnzipOptions, o);
  if (start != archive::kExitOk) return start;
  std::string path;
  zip_t* za = nullptr;
  int code = OpenArchive(o.archive, path, za);
  if (code != archive::kExitOk) return code;
  // This works on the folder of the archive, not on the target, and happens for listing and
  // testing as well.
  archive::RemoveLeftovers(archive::FolderOf(path));
  std::printf("Searching ZIP: %s\n", archive::Printable(archive::ShownPath(path)).c_str());
  std::vector<ZipMember> members;
  std::string error;
  if (!archive::ReadZipMembers(za, members, error)) {
    std::printf("PKUNZIP: the archive's directory is damaged (%s)\n", error.c_str());
    zip_discard(za);
    return archive::kExitDamaged;
  }
  // The selection points into members, so both live in this function until the chosen action has
  // finished.
  std::vector<const ZipMember*> selected = Select(members, o.specs);
  switch (o.action) {
    case pkunzip::Action::kNameList:
      code = WriteList(o, selected);
      break;
    case pkunzip::Action::kView:
      // Printing the table gives no code of its own; code is still kExitOk from opening the
      // archive.
      archive::PrintMemberTable(selected);
      break;
    case pkunzip::Action::kTest:
      code = TestMembers(za, selected);
      break;
    case pkunzip::Action::kExtract:
      code = Extract(za, o, selected);
      break;
  }
  // Discarding closes the archive without writing anything back to it.
  zip_discard(za);
  return archive::EndTool("PKUNZIP", code, archive::kExitWriteError);
}

int main(int argc, char** argv) {
  return host::GuardMain("PKUNZIP", [&] { return PkunzipMain(argc, argv); });
}
