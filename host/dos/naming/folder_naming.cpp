#include "host/dos/naming/folder_naming.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "base/text.h"
#include "host/dos/naming/alias_store.h"
#include "host/dos/resolve.h"

namespace dos {
namespace {

// When a file was made (its birth time where the file system keeps one).
struct Age {
  int64_t sec = 0;
  uint32_t nsec = 0;
  bool operator<(const Age& o) const { return sec != o.sec ? sec < o.sec : nsec < o.nsec; }
};

Age AgeOf(const std::string& path) {
  struct statx stx;
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_CTIME, &stx) != 0) {
    return {};
  }
  const struct statx_timestamp& t = (stx.stx_mask & STATX_BTIME) ? stx.stx_btime : stx.stx_ctime;
  return {t.tv_sec, t.tv_nsec};
}

using Entries = std::vector<std::pair<std::string, std::string>>;  // alias, host name

struct Naming {
  Naming(const std::string& folder, ino_t folderInode, const std::vector<std::string>& hostNames,
         std::vector<NameEntry>& out)
      : folder(folder),
        folderInode(folderInode),
        hostNames(hostNames),
        out(out),
        taken(hostNames.size()) {}

  const std::string& folder;
  ino_t folderInode;
  const std::vector<std::string>& hostNames;
  std::vector<NameEntry>& out;
  TakenNames taken;
  std::vector<bool> needsAlias;
  std::vector<std::string> firstAlias;  // of the names that need one
  Entries record;                       // what the folder's record will hold
  bool changed = false;

  bool Present(const std::string& host) const {
    return std::binary_search(hostNames.begin(), hostNames.end(), host);
  }

  // The aliases stored before: with the files, or in the folder's record.
  // Returns the names still to be given one.
  std::vector<size_t> TakeStored(const FolderAliases& stored) {
    std::unordered_map<std::string, std::string> recorded;  // host name -> alias
    for (const auto& [alias, host] : stored.entries) {
      if (!IsAliasOf(alias, host)) continue;
      if (Present(host)) {
        recorded[host] = alias;
      } else if (stored.sameSession) {
        taken.Insert(alias);  // reserved for a file that is gone
        record.emplace_back(alias, host);
      }
    }
    std::vector<size_t> fresh;
    for (size_t i = 0; i < out.size(); ++i) {
      const std::string& host = hostNames[i];
      auto rec = recorded.find(host);
      if (!needsAlias[i] && rec == recorded.end()) continue;
      std::string alias;
      if (rec != recorded.end() || stored.readEveryFile) {
        alias = ReadFileAlias(JoinHostPath(folder, host), folderInode);
      }
      if (!IsAliasOf(alias, host)) alias = rec != recorded.end() ? rec->second : "";
      if (!alias.empty() && !taken.Contains(alias)) {
        // A twin of another case keeps its alias when the other goes.
        if (!needsAlias[i]) taken.Erase(out[i].dosName);
        taken.Insert(alias);
        out[i].dosName = alias;
        record.emplace_back(alias, host);
        changed = changed || rec == recorded.end();
      } else if (needsAlias[i]) {
        fresh.push_back(i);
      }
    }
    return fresh;
  }

  void GiveFresh(const std::vector<size_t>& fresh, bool mayStore) {
    // Which first aliases no other name needing one (nor a reserved alias)
    // shares: the first aliases of the names, then those of the gone files.
    std::vector<size_t> slot(out.size());
    std::vector<std::string> firsts;
    for (size_t i = 0; i < out.size(); ++i) {
      if (!needsAlias[i]) continue;
      slot[i] = firsts.size();
      firsts.push_back(firstAlias[i]);
    }
    for (const auto& [alias, host] : record) {
      if (!Present(host)) firsts.push_back(ShortAlias(host, 1));
    }
    std::vector<bool> alone = UniqueNames(firsts);
    // Names alone with their first alias are named at once; those that share
    // one, by age.
    std::unordered_map<std::string_view, std::vector<size_t>> groups;
    std::vector<std::string_view> order;
    for (size_t i : fresh) {
      if (alone[slot[i]]) {
        Give(i, false, mayStore);
        continue;
      }
      std::vector<size_t>& group = groups[firstAlias[i]];
      if (group.empty()) order.push_back(firstAlias[i]);
      group.push_back(i);
    }
    for (std::string_view first : order) {
      std::vector<size_t>& group = groups[first];
      if (group.size() > 1) SortByAge(group);
      for (size_t i : group) Give(i, true, mayStore);
    }
  }

  void Give(size_t i, bool shared, bool mayStore) {
    int n = 0;
    std::string alias = FirstFreeAlias(hostNames[i], taken, n, firstAlias[i]);
    taken.Insert(alias);
    out[i].dosName = alias;
    bool twin = IsValidShortName(hostNames[i]);  // valid, yet it needed an alias
    if (!(shared || n > 1 || twin) || !mayStore) return;
    WriteFileAlias(JoinHostPath(folder, hostNames[i]), alias, folderInode);
    record.emplace_back(alias, hostNames[i]);
    changed = true;
  }

  void SortByAge(std::vector<size_t>& group) const {
    std::vector<std::pair<Age, size_t>> aged;
    for (size_t i : group) aged.push_back({AgeOf(JoinHostPath(folder, hostNames[i])), i});
    std::stable_sort(aged.begin(), aged.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < group.size(); ++k) group[k] = aged[k].second;
  }
};

}  // namespace

void NameFolderEntries(const std::string& folder, ino_t folderInode, bool mayStore,
                       const std::vector<std::string>& hostNames, std::vector<NameEntry>& out) {
  Naming naming(folder, folderInode, hostNames, out);
  naming.needsAlias = NameKeptNames(hostNames, out, naming.taken);
  bool anyAlias = std::find(naming.needsAlias.begin(), naming.needsAlias.end(), true) !=
                  naming.needsAlias.end();
  FolderAliases stored = ReadFolderAliases(folder);
  if (!anyAlias && stored.entries.empty()) return;
  naming.firstAlias.resize(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    if (naming.needsAlias[i]) naming.firstAlias[i] = ShortAlias(hostNames[i], 1);
  }
  std::vector<size_t> fresh = naming.TakeStored(stored);
  naming.GiveFresh(fresh, mayStore);
  if (naming.changed && mayStore) WriteFolderAliases(folder, naming.record);
}

}  // namespace dos
