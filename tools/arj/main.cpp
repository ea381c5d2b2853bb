// The ARJ adapter: takes arj command lines with DOS paths and runs Debian's
// arj on the host files (see arj_command.h, arj_extract.h, arj_pack.h,
// arj_listing.h). Commands it has no special handling for are handed on with
// the archive's host path.
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/dos/error_text.h"
#include "host/program_guard.h"
#include "tools/archive/argument_paths.h"
#include "tools/archive/files/archive_lock.h"
#include "tools/archive/files/durable_file.h"
#include "tools/archive/files/leftovers.h"
#include "tools/archive/files/temp_registry.h"
#include "tools/archive/members/printable.h"
#include "tools/archive/tool_start.h"
#include "tools/arj/arj_command.h"
#include "tools/arj/arj_extract.h"
#include "tools/arj/arj_headers.h"
#include "tools/arj/arj_listing.h"
#include "tools/arj/arj_member_names.h"
#include "tools/arj/arj_pack.h"
#include "tools/arj/arj_runner.h"
#include "tools/arj/arj_temp_folder.h"

namespace {

constexpr int kArjCrcError = 3;
constexpr int kArjCannotOpen = 6;
constexpr int kArjUserError = 7;

// Turns a run into the adapter's exit code: a negative code means arj did not start, which is
// reported here and becomes 6, while 0 and above pass unchanged.
int ExitOf(const arj::RunResult& r) {
  if (r.exitCode < 0) {
    std::printf("ARJ: cannot run %s\n", arj::ArjProgram().c_str());
    return kArjCannotOpen;
  }
  return r.exitCode;
}

// arj given the archive's host path: its messages show the DOS path.
arj::RunOptions ArchiveOptions(const std::string& archivePath, bool capture) {
  arj::RunOptions options;
  options.capture = capture;
  options.paths = {{archivePath, archive::ShownPath(archivePath)}};
  return options;
}

// Runs arj with its output captured but takes only the heading from it; the member lines come from
// the adapter's own reading of the archive, filtered by cmd.names.
int RunList(const arj::ArjCommand& cmd, const std::string& archivePath) {
  std::vector<std::string> args{cmd.command};
  std::vector<std::string> sw = arj::PassedSwitches(cmd, {});
  args.insert(args.end(), sw.begin(), sw.end());
  args.insert(args.end(), {"--", archivePath});
  arj::RunResult r = arj::RunArj(args, ArchiveOptions(archivePath, true));
  arj::ArjArchive archive;
  std::string error;
  // When the adapter cannot read the archive itself, arj's captured output is shown as it came,
  // followed by the reason.
  if (!arj::ReadArjFile(archivePath, archive, error)) {
    std::fwrite(r.output.data(), 1, r.output.size(), stdout);
    std::printf("ARJ: %s: %s\n", archive::Printable(archive::ShownPath(archivePath)).c_str(),
                error.c_str());
    // The listing has failed even if arj was content, so an arj code of 0, or -1 for not started,
    // becomes 3; a positive code is kept.
    return r.exitCode > 0 ? r.exitCode : kArjCrcError;
  }
  std::string text = arj::FormatListing(archive, arj::HeadingOf(r.output),
                                        archive::ShownPath(archivePath), cmd.names);
  std::fwrite(text.data(), 1, text.size(), stdout);
  // The code is still arj's own. If arj could not be started, the listing has already been shown
  // and the message and code 6 follow it.
  return ExitOf(r);
}

// Commands that only read the archive: member names become exact stored names.
int RunReader(const arj::ArjCommand& cmd, const std::string& archivePath) {
  std::vector<std::string> args{cmd.command};
  std::vector<std::string> sw = arj::PassedSwitches(cmd, {});
  args.insert(args.end(), sw.begin(), sw.end());
  arj::TempFolder temp;
  std::string list;
  // Without names the command covers what arj takes by default, so no list is needed and the
  // archive is not read here.
  if (!cmd.names.empty()) {
    arj::ArjArchive archive;
    std::string error;
    if (arj::ReadArjFile(archivePath, archive, error)) {
      std::vector<arj::NamedMember> named = arj::NameMembers(archive);
      std::vector<std::string> exact;
      for (const arj::NamedMember* n : arj::SelectMembers(named, cmd.names)) {
        exact.push_back(n->member->name);
      }
      // If no member matches, or the folder or the list cannot be made, list stays empty and the
      // names go to arj as typed, which leaves the message about them to arj.
      if (!exact.empty() && arj::MakeTempFolder("", temp)) {
        list = arj::WriteListFile(temp, "NAMES.LST", exact);
      }
    }
    if (!list.empty()) args.push_back("-p");
  }
  args.insert(args.end(), {"--", archivePath});
  if (!list.empty()) {
    // The "!" tells arj that the word names a list file and not a member.
    args.push_back("!" + list);
  } else {
    args.insert(args.end(), cmd.names.begin(), cmd.names.end());
  }
  int code = ExitOf(arj::RunArj(args, ArchiveOptions(archivePath, false)));
  // The list must last until arj has ended. When no folder was made, temp.path is empty and this
  // does nothing.
  arj::RemoveTempFolder(temp);
  return code;
}

// Everything else: the archive and the names of existing files as host paths.
int RunOther(const arj::ArjCommand& cmd, const std::string& archivePath) {
  std::vector<std::string> args{cmd.command};
  std::vector<std::string> sw = arj::PassedSwitches(cmd, {});
  args.insert(args.end(), sw.begin(), sw.end());
  args.insert(args.end(), {"--", archivePath});
  for (const std::string& name : cmd.names) {
    std::string host;
    // A name that resolves to an existing host file is replaced by its path; one that does not,
    // such as a member's name, stays as typed.
    args.push_back(archive::ResolveWord(name, true, host) == 0 ? host : name);
  }
  return ExitOf(arj::RunArj(args, ArchiveOptions(archivePath, false)));
}

}  // namespace

// Prepares the process, reads the command line, finds the archive and passes the command to the
// function for its kind. The cleanup is installed first, before any temporary file can exist. The
// checks follow in a fixed order: leftovers, lock, existence, drive; no command runs before all of
// them have passed.
static int ArjMain(int argc, char** argv) {
  archive::InstallTempCleanup();
  archive::AdoptHostWorkingDir();
  std::vector<std::string> words(argv + 1, argv + argc);
  arj::ArjCommand cmd;
  std::string error;
  if (!arj::ParseArjCommand(words, cmd, error, arj::WordNamesFile)) {
    // No archive named: arj's own help and messages.
    return ExitOf(arj::RunArj(words, {}));
  }
  std::string archivePath;
  // Words that name no usable archive path end here with code 7, before any folder is searched for
  // leftovers.
  int dosError = archive::ResolveArchiveWord(cmd.archive, ".ARJ", archivePath);
  if (dosError != 0) {
    std::printf("ARJ: %s: %s\n", archive::Printable(cmd.archive).c_str(),
                dos::ErrorText(dosError, cmd.archive).c_str());
    return kArjUserError;
  }
  // kOther counts as writing because the adapter does not know what those commands do to the
  // archive.
  bool writes = cmd.kind == arj::Kind::kPack || cmd.kind == arj::Kind::kDelete ||
                cmd.kind == arj::Kind::kOther;
  archive::RemoveLeftovers(archive::FolderOf(archivePath));
  // A change holds the archive from its reading until the moved files are gone.
  std::optional<archive::ArchiveLock> lock;
  // For reading commands lock stays empty. It is declared at function level so that it lives past
  // the switch, to the end of ArjMain.
  if (writes) lock.emplace(archivePath, archive::ShownPath(archivePath));
  struct stat st;
  // Looked up only once the lock is held, so the answer is not outdated by a change that was
  // waited for.
  bool exists = stat(archivePath.c_str(), &st) == 0;
  // Only packing may start without an archive, since it can make a new one.
  if (!exists && cmd.kind != arj::Kind::kPack) {
    std::printf("ARJ: Can't find %s\n",
                archive::Printable(archive::ShownPath(archivePath)).c_str());
    return kArjCannotOpen;
  }
  std::string shown = archive::ShownPath(archivePath);
  // The drive is checked for writing commands alone, so listing or extracting from a
  // write-protected drive is not refused here.
  if (int error = writes ? archive::DriveWriteCheck(archive::FolderOf(archivePath)) : 0;
      error != 0) {
    std::printf("ARJ: %s: %s; it was not changed\n", archive::Printable(shown).c_str(),
                dos::ErrorText(error, shown).c_str());
    return 5;
  }
  int code;
  switch (cmd.kind) {
    case arj::Kind::kExtract:
      code = arj::RunExtract(cmd, archivePath);
      break;
    case arj::Kind::kList:
      code = RunList(cmd, archivePath);
      break;
    case arj::Kind::kPack:
      code = arj::RunPack(cmd, archivePath);
      break;
    case arj::Kind::kDelete:
      code = arj::RunDelete(cmd, archivePath);
      break;
    case arj::Kind::kRead:
      code = RunReader(cmd, archivePath);
      break;
    default:
      code = RunOther(cmd, archivePath);
      break;
  }
  return archive::EndTool("ARJ", code, 5);
}

int main(int argc, char** argv) {
  return host::GuardMain("ARJ", [&] { return ArjMain(argc, argv); });
}
