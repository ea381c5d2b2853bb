#include "tools/arj/arj_extract.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "tools/archive/argument_paths.h"
#include "tools/archive/dos_error_text.h"
#include "tools/archive/durable_file.h"
#include "tools/archive/printable.h"
#include "tools/arj/arj_member_names.h"
#include "tools/arj/arj_runner.h"
#include "tools/arj/arj_temp_folder.h"

namespace arj {
namespace {

constexpr int kArjWarning = 1;
constexpr int kArjFatal = 2;
constexpr int kArjCannotOpen = 6;

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The parts of a member's output path below the target.
std::vector<std::string> OutputParts(const NamedMember& n, bool flat) {
  if (flat) return {n.path.parts.back()};
  return n.path.parts;
}

// Why writing at parts below root would go through something it must not:
// a symbolic link anywhere on the way (or at the end), or a file where a
// folder is needed. "" when the way is clear.
std::string BlockedWay(const std::string& root, const std::vector<std::string>& parts) {
  std::string path = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    path = Join(path, parts[i]);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return "";
    if (S_ISLNK(st.st_mode)) return "a symbolic link is in the way";
    if (i + 1 < parts.size() && !S_ISDIR(st.st_mode)) return "a file is in the way";
  }
  return "";
}

// Makes the folders of parts (all but the last) below root, refusing links.
bool MakeFolders(const std::string& root, const std::vector<std::string>& parts, size_t count) {
  std::string path = root;
  for (size_t i = 0; i < count; ++i) {
    path = Join(path, parts[i]);
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return false;
      continue;
    }
    if (mkdir(path.c_str(), 0777) != 0) return false;
  }
  return true;
}

struct Plan {
  std::vector<std::string> excluded;  // stored names arj must leave alone
  std::vector<std::string> included;  // stored names arj unpacks (when names were given)
  std::vector<const NamedMember*> oneByOne;
  int refused = 0;
};

void Refuse(Plan& plan, const NamedMember& n, const std::string& why) {
  std::printf("  Refused: %s (%s)\n", archive::Printable(n.member->name).c_str(), why.c_str());
  plan.excluded.push_back(n.member->name);
  ++plan.refused;
}

Plan MakePlan(const std::vector<const NamedMember*>& selected, const std::string& root, bool flat,
              bool namesGiven) {
  Plan plan;
  for (const NamedMember* n : selected) {
    const ArjMember& m = *n->member;
    if (!n->refusal.empty()) {
      Refuse(plan, *n, n->refusal);
      continue;
    }
    if (m.IsSpecial()) {
      Refuse(plan, *n, "symbolic link or special file");
      continue;
    }
    if (flat && m.IsFolder()) continue;
    std::vector<std::string> parts = OutputParts(*n, flat);
    std::string blocked = BlockedWay(root, parts);
    if (!blocked.empty()) {
      Refuse(plan, *n, blocked);
      continue;
    }
    if (BeginsWithDot(flat ? parts.back() : m.name)) {
      plan.excluded.push_back(m.name);
      plan.oneByOne.push_back(n);
      continue;
    }
    if (namesGiven) plan.included.push_back(m.name);
  }
  return plan;
}

int TestArchive(const ArjCommand& cmd, const std::string& archivePath) {
  std::vector<std::string> args{"t"};
  for (const std::string& s : cmd.switches) {
    std::string lower = s;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    if (lower.rfind("-g", 0) == 0 || lower.rfind("-he", 0) == 0 || lower.rfind("-hy", 0) == 0) {
      args.push_back(s);
    }
  }
  args.insert(args.end(), {"-+", "--", archivePath});
  RunResult r = RunArj(args, "", true);
  if (r.exitCode != 0) {
    std::fwrite(r.output.data(), 1, r.output.size(), stdout);
    std::printf("ARJ: the archive failed its test; nothing was extracted.\n");
    return r.exitCode < 0 ? kArjCannotOpen : r.exitCode;
  }
  return 0;
}

int RunMain(const ArjCommand& cmd, const std::string& archivePath, const std::string& root,
            const Plan& plan, const TempFolder& temp) {
  std::vector<std::string> args{cmd.command};
  std::vector<std::string> sw = PassedSwitches(cmd, {"-ht", "-jw"});
  args.insert(args.end(), sw.begin(), sw.end());
  if (!plan.excluded.empty()) {
    std::string list = WriteListFile(temp, "EXCLUDE.LST", plan.excluded);
    if (list.empty()) return kArjFatal;
    args.push_back("-x!" + list);
  }
  if (!plan.included.empty()) args.push_back("-p");
  args.insert(args.end(), {"--", archivePath, root == "/" ? "/" : root + "/"});
  if (!plan.included.empty()) {
    std::string list = WriteListFile(temp, "INCLUDE.LST", plan.included);
    if (list.empty()) return kArjFatal;
    args.push_back("!" + list);
  }
  RunResult r = RunArj(args, "", false);
  return r.exitCode < 0 ? kArjCannotOpen : r.exitCode;
}

int RunOneByOne(const ArjCommand& cmd, const std::string& archivePath, const std::string& root,
                const NamedMember& n) {
  std::vector<std::string> parts = OutputParts(n, cmd.flatExtract);
  if (!MakeFolders(root, parts, parts.size() - (n.member->IsFolder() ? 0 : 1))) {
    std::printf("  Refused: %s (cannot make its folder)\n",
                archive::Printable(n.member->name).c_str());
    return kArjWarning;
  }
  if (n.member->IsFolder()) return 0;
  std::string target = root;
  for (const std::string& p : parts) target = Join(target, p);
  std::vector<std::string> args{cmd.command};
  std::vector<std::string> sw = PassedSwitches(cmd, {"-ht", "-jw"});
  args.insert(args.end(), sw.begin(), sw.end());
  args.insert(args.end(), {"-p", "-jw" + target, "--", archivePath, n.member->name});
  RunResult r = RunArj(args, "", false);
  return r.exitCode < 0 ? kArjCannotOpen : r.exitCode;
}

// arj makes a folder before unpacking into it, which gives the folder the
// time of the unpacking: the stored dates are set again afterwards, deepest
// folders first.
void RestoreFolderDates(const std::vector<const NamedMember*>& selected, const Plan& plan,
                        const std::string& root) {
  std::vector<const NamedMember*> folders;
  for (const NamedMember* n : selected) {
    if (!n->refusal.empty() || !n->member->IsFolder()) continue;
    if (std::find(plan.excluded.begin(), plan.excluded.end(), n->member->name) !=
            plan.excluded.end() &&
        std::find(plan.oneByOne.begin(), plan.oneByOne.end(), n) == plan.oneByOne.end()) {
      continue;
    }
    folders.push_back(n);
  }
  std::sort(folders.begin(), folders.end(), [](const NamedMember* a, const NamedMember* b) {
    return a->path.parts.size() > b->path.parts.size();
  });
  for (const NamedMember* n : folders) {
    std::string path = root;
    for (const std::string& p : n->path.parts) path = Join(path, p);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    struct timespec times[2] = {{0, UTIME_OMIT}, {n->member->ModificationTime(), 0}};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
}

bool ResolveTarget(const ArjCommand& cmd, std::string& root) {
  std::string word = cmd.baseFolder;
  std::string ht = SwitchValue(cmd, "-ht");
  if (word.empty()) word = ht;
  if (word.empty()) {
    root = archive::CurrentHostFolder();
    if (int error = archive::DriveWriteCheck(root); error != 0) {
      std::printf("ARJ: %s\n", archive::DosErrorText(error).c_str());
      return false;
    }
    return true;
  }
  while (word.size() > 1 && (word.back() == '\\' || word.back() == '/') &&
         !(word.size() == 3 && word[1] == ':')) {
    word.pop_back();
  }
  int error = archive::ResolveWord(word, false, root);
  if (error == 0) {
    struct stat there;
    error =
        archive::DriveWriteCheck(stat(root.c_str(), &there) == 0 ? root : archive::FolderOf(root));
  }
  if (error == 0) {
    struct stat st;
    if (stat(root.c_str(), &st) != 0 && mkdir(root.c_str(), 0777) != 0) error = 3;
  }
  if (error != 0) {
    std::printf("ARJ: target folder %s: %s\n", archive::Printable(word).c_str(),
                archive::DosErrorText(error).c_str());
    return false;
  }
  return true;
}

}  // namespace

int RunExtract(const ArjCommand& cmd, const std::string& archivePath) {
  ArjArchive archive;
  std::string error;
  if (!ReadArjFile(archivePath, archive, error)) {
    std::printf("ARJ: %s: %s; nothing was extracted.\n",
                archive::Printable(archive::ShownPath(archivePath)).c_str(), error.c_str());
    return 3;
  }
  int tested = TestArchive(cmd, archivePath);
  if (tested != 0) return tested;
  std::string root;
  if (!ResolveTarget(cmd, root)) return kArjFatal;
  std::vector<NamedMember> named = NameMembers(archive);
  std::vector<const NamedMember*> selected = SelectMembers(named, cmd.names);
  if (selected.empty()) {
    std::printf("ARJ: no matching files in the archive\n");
    return kArjWarning;
  }
  Plan plan = MakePlan(selected, root, cmd.flatExtract, !cmd.names.empty());
  TempFolder temp;
  if (!MakeTempFolder("", temp)) {
    std::printf("ARJ: cannot make a temporary folder\n");
    return kArjFatal;
  }
  int code = 0;
  bool mainNeeded =
      cmd.names.empty() ? archive.members.size() > plan.excluded.size() : !plan.included.empty();
  if (mainNeeded) {
    code = RunMain(cmd, archivePath, root, plan, temp);
  }
  for (const NamedMember* n : plan.oneByOne) {
    code = std::max(code, RunOneByOne(cmd, archivePath, root, *n));
  }
  if (!cmd.flatExtract && code <= kArjWarning) RestoreFolderDates(selected, plan, root);
  RemoveTempFolder(temp);
  if (plan.refused > 0) code = std::max(code, kArjWarning);
  return code;
}

}  // namespace arj
