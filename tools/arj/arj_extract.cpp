#include "tools/arj/arj_extract.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "base/text.h"
#include "host/dos/error_text.h"
#include "host/files/remove_tree.h"
#include "tools/archive/argument_paths.h"
#include "tools/archive/files/durable_file.h"
#include "tools/archive/files/leftovers.h"
#include "tools/archive/files/temp_registry.h"
#include "tools/archive/members/printable.h"
#include "tools/arj/arj_member_names.h"
#include "tools/arj/arj_placement.h"
#include "tools/arj/arj_runner.h"
#include "tools/arj/arj_temp_folder.h"

namespace arj {
namespace {

constexpr int kArjWarning = 1;
constexpr int kArjFatal = 2;
constexpr int kArjCrcError = 3;
constexpr int kArjCannotOpen = 6;

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string Shown(const std::string& hostPath) {
  return archive::Printable(archive::ShownPath(hostPath));
}

// The first member that makes the archive unsafe to hand to arj, with why;
// null when there is none.
const NamedMember* UnsafeMember(const std::vector<NamedMember>& members, std::string& why) {
  for (const NamedMember& n : members) {
    if (!n.refusal.empty()) {
      why = n.refusal;
      return &n;
    }
    if (n.member->IsSpecial()) {
      why = "symbolic link or special file";
      return &n;
    }
  }
  return nullptr;
}

int TestArchive(const ArjCommand& cmd, const std::string& archivePath) {
  std::vector<std::string> args{"t"};
  for (const std::string& s : cmd.switches) {
    std::string lower = base::AsciiLower(s);
    if (lower.rfind("-g", 0) == 0 || lower.rfind("-he", 0) == 0 || lower.rfind("-hy", 0) == 0) {
      args.push_back(s);
    }
  }
  args.insert(args.end(), {"-+", "--", archivePath});
  RunOptions options;
  options.capture = true;
  options.paths = {{archivePath, archive::ShownPath(archivePath)}};
  RunResult r = RunArj(args, options);
  if (r.exitCode != 0) {
    std::fwrite(r.output.data(), 1, r.output.size(), stdout);
    if (!r.stalled) std::printf("ARJ: the archive failed its test; nothing was extracted.\n");
    return r.exitCode < 0 ? kArjCannotOpen : r.exitCode;
  }
  return 0;
}

bool ResolveTarget(const ArjCommand& cmd, std::string& root) {
  std::string word = cmd.baseFolder;
  std::string ht = SwitchValue(cmd, "-ht");
  if (word.empty()) word = ht;
  if (word.empty()) {
    root = archive::CurrentHostFolder();
    if (int error = archive::DriveWriteCheck(root); error != 0) {
      std::printf("ARJ: %s\n", dos::ErrorText(error, archive::ShownPath(root)).c_str());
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
                dos::ErrorText(error, word).c_str());
    return false;
  }
  return true;
}

// The private folder arj writes into: "x" below it for the main run, "1"
// for the members unpacked one by one.
struct Private {
  TempFolder folder;
  std::string main, single;
};

bool MakePrivate(const std::string& root, Private& p) {
  if (!MakeTempFolder(root, p.folder)) return false;
  p.main = p.folder.path + "/x";
  p.single = p.folder.path + "/1";
  return mkdir(p.main.c_str(), 0700) == 0 && mkdir(p.single.c_str(), 0700) == 0;
}

void RemovePrivate(Private& p) {
  host::RemoveTree(p.folder.path);
  archive::ForgetTemp(p.folder.path);
  p.folder.path.clear();
}

// The stored name as arj writes it below its output folder: "/" is arj's
// only separator; extracting flat keeps the last part.
std::string ArjOutputName(const std::string& stored, bool flat) {
  if (!flat) return stored;
  size_t cut = stored.find_last_of('/');
  return cut == std::string::npos ? stored : stored.substr(cut + 1);
}

struct Plan {
  std::vector<OutItem> items;
  std::vector<std::string> mainNames;  // stored names for the main run
  std::vector<std::string> excluded;   // stored names it must leave alone
  std::vector<size_t> oneByOne;        // items unpacked under their own output names
};

Plan MakePlan(const std::vector<const NamedMember*>& selected, const Private& p, bool flat) {
  Plan plan;
  for (const NamedMember* n : selected) {
    const ArjMember& m = *n->member;
    if (!m.IsFile() && !m.IsFolder()) continue;  // volume and chapter labels
    if (m.IsFolder() && flat) continue;
    OutItem item;
    item.member = n;
    item.finalParts = flat ? std::vector<std::string>{n->path.parts.back()} : n->path.parts;
    bool dotted = BeginsWithDot(flat ? ArjOutputName(m.name, true) : m.name);
    if (m.IsFile()) {
      if (dotted) {
        item.privatePath = p.single + "/" + std::to_string(plan.items.size());
        plan.oneByOne.push_back(plan.items.size());
      } else {
        item.privatePath = Join(p.main, ArjOutputName(m.name, flat));
      }
    }
    if (dotted) {
      plan.excluded.push_back(m.name);
    } else {
      plan.mainNames.push_back(m.name);
    }
    plan.items.push_back(std::move(item));
  }
  return plan;
}

std::vector<std::string> ArjSwitches(const ArjCommand& cmd) {
  // The adapter decides where files go and what is replaced.
  std::vector<std::string> sw = PassedSwitches(cmd, {"-ht", "-jw", "-jf", "-y", "-u", "-f"});
  sw.insert(sw.begin(), "-y");
  return sw;
}

int RunMain(const ArjCommand& cmd, const std::string& archivePath, const std::string& root,
            const Plan& plan, const Private& p, bool allNamed) {
  std::vector<std::string> args{cmd.command};
  std::vector<std::string> sw = ArjSwitches(cmd);
  args.insert(args.end(), sw.begin(), sw.end());
  // The members to unpack by their whole stored names: an exclude list would
  // leave out every member of an excluded member's name, in any folder.
  std::string include;
  if (!allNamed || !plan.excluded.empty()) {
    include = WriteListFile(p.folder, "INCLUDE.LST", plan.mainNames);
    if (include.empty()) return kArjFatal;
    args.push_back("-p");
  }
  args.insert(args.end(), {"--", archivePath, p.main + "/"});
  if (!include.empty()) args.push_back("!" + include);
  RunOptions options;
  options.paths = {{p.main + "/", DosFolderShown(root)},
                   {archivePath, archive::ShownPath(archivePath)}};
  RunResult r = RunArj(args, options);
  return r.exitCode < 0 ? kArjCannotOpen : r.exitCode;
}

int RunOneByOne(const ArjCommand& cmd, const std::string& archivePath, const std::string& root,
                const OutItem& item) {
  std::vector<std::string> args{cmd.command};
  std::vector<std::string> sw = ArjSwitches(cmd);
  args.insert(args.end(), sw.begin(), sw.end());
  args.insert(args.end(),
              {"-p", "-jw" + item.privatePath, "--", archivePath, item.member->member->name});
  std::string finalPath = root;
  for (const std::string& part : item.finalParts) finalPath = Join(finalPath, part);
  RunOptions options;
  options.paths = {{item.privatePath, archive::ShownPath(finalPath)},
                   {archivePath, archive::ShownPath(archivePath)}};
  RunResult r = RunArj(args, options);
  return r.exitCode < 0 ? kArjCannotOpen : r.exitCode;
}

// arj makes a folder before unpacking into it, which gives the folder the
// time of the unpacking: the stored dates are set again afterwards, deepest
// folders first.
void RestoreFolderDates(const std::vector<OutItem>& items, const std::string& root) {
  std::vector<const OutItem*> folders;
  for (const OutItem& item : items) {
    if (item.privatePath.empty()) folders.push_back(&item);
  }
  std::sort(folders.begin(), folders.end(), [](const OutItem* a, const OutItem* b) {
    return a->finalParts.size() > b->finalParts.size();
  });
  for (const OutItem* f : folders) {
    std::string path = root;
    for (const std::string& part : f->finalParts) path = Join(path, part);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    struct timespec times[2] = {{0, UTIME_OMIT}, {f->member->member->ModificationTime(), 0}};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
}

PlacePolicy PolicyOf(const ArjCommand& cmd) {
  PlacePolicy policy;
  std::string jy = SwitchValue(cmd, "-jy");
  policy.overwrite = cmd.Has("-y") || jy.find_first_of("oO") != std::string::npos;
  policy.update = cmd.Has("-u");
  policy.freshen = cmd.Has("-f");
  return policy;
}

int Unpack(const ArjCommand& cmd, const std::string& archivePath, const std::string& root,
           Plan& plan, const Private& p, bool allNamed) {
  int code = 0;
  if (!plan.mainNames.empty()) code = RunMain(cmd, archivePath, root, plan, p, allNamed);
  for (size_t i : plan.oneByOne) {
    if (code > kArjWarning) break;
    code = std::max(code, RunOneByOne(cmd, archivePath, root, plan.items[i]));
  }
  if (code > kArjWarning) {
    std::printf("ARJ: arj failed (exit code %d); nothing was extracted.\n", code);
    return code;
  }
  std::string why = CheckOutput(plan.items);
  if (!why.empty()) {
    std::printf("ARJ: %s; nothing was extracted.\n", why.c_str());
    return kArjCrcError;
  }
  return code;
}

}  // namespace

int RunExtract(const ArjCommand& cmd, const std::string& archivePath) {
  ArjArchive archive;
  std::string error;
  std::string shownArchive = Shown(archivePath);
  if (!ReadArjFile(archivePath, archive, error)) {
    std::printf("ARJ: %s: %s; nothing was extracted.\n", shownArchive.c_str(), error.c_str());
    return kArjCrcError;
  }
  std::vector<NamedMember> named = NameMembers(archive);
  std::string why;
  if (const NamedMember* bad = UnsafeMember(named, why)) {
    std::printf("ARJ: %s holds an unsafe member: %s (%s); nothing was extracted.\n",
                shownArchive.c_str(), archive::Printable(bad->member->name).c_str(), why.c_str());
    return kArjCrcError;
  }
  int tested = TestArchive(cmd, archivePath);
  if (tested != 0) return tested;
  std::string root;
  if (!ResolveTarget(cmd, root)) return kArjFatal;
  archive::RemoveLeftovers(root);
  std::vector<const NamedMember*> selected = SelectMembers(named, cmd.names);
  if (selected.empty()) {
    std::printf("ARJ: no matching files in the archive\n");
    return kArjWarning;
  }
  Private p;
  if (!MakePrivate(root, p)) {
    std::printf("ARJ: cannot write in %s\n", Shown(root).c_str());
    RemovePrivate(p);
    return kArjFatal;
  }
  bool flat = cmd.flatExtract || cmd.Has("-e");
  Plan plan = MakePlan(selected, p, flat);
  int code = Unpack(cmd, archivePath, root, plan, p, cmd.names.empty());
  if (code <= kArjWarning) {
    int notPlaced = PlaceOutput(root, plan.items, PolicyOf(cmd));
    if (!flat) RestoreFolderDates(plan.items, root);
    if (notPlaced > 0) code = std::max(code, kArjWarning);
  }
  RemovePrivate(p);
  return code;
}

}  // namespace arj
