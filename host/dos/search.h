// DOS directory searches: FindFirst / FindNext by pattern and attribute mask.
//
// The pattern's last component is matched as DOS matches it: name and
// extension fields of 8 and 3 characters, "?" any character (or none at the
// end of a field), "*" the rest of its field ("*" alone matches only names
// without extension, "*.*" all). The attribute mask: files without hidden,
// system or directory attribute are always found; hidden, system and
// directory entries only when the mask holds their bits; read-only and
// archive never restrict. A mask of only the volume bit (08h) finds nothing.
// Every folder but a drive root lists "." and ".." (directories). Devices,
// sockets, pipes and dangling links are never listed. The whole folder is
// read by FindFirst, sorted by DOS name ("." and ".." first), so a caller may
// change the folder while it walks the results.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Identity of a host file (device and inode), so that a walk can tell a
// folder it has entered already (symbolic-link loops, bind mounts).
struct HostId {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const HostId&) const = default;
};

struct SearchState;

struct SearchRec {
  std::string name;                    // the DOS name, 8.3, upper case
  uint8_t attr = 0;                    // kAttr... bits
  uint32_t time = 0;                   // packed DOS date and time of the modification
  int32_t size = 0;                    // bytes; larger files give 2,147,483,647
  std::string hostName;                // the entry's host name (".." for the parent)
  HostId id;                           // of the entry itself (a link's target)
  bool link = false;                   // the host entry is a symbolic link to a folder
  std::shared_ptr<SearchState> state;  // the results not yet returned
};

// Starts a search. Errors: 18 no entry matches, 3 the folder is missing or
// the pattern ends in a separator, 15 or 152 from the drive, 5 the folder
// cannot be read.
int FindFirst(std::string_view pattern, uint8_t attr, SearchRec& rec);
// The next match; 18 when there is none.
int FindNext(SearchRec& rec);

// The whole result of a search in a folder known by its host path, for a
// walk that goes down from a folder it searched: hostParent is the folder
// above it (".." of the DOS path), atRoot true for a drive's root (no "."
// and ".."). With folders, the folder's subfolders as FindHostFolders gives
// them, from the same read. Errors: 5 the folder cannot be read.
int SearchHostFolder(const std::string& hostFolder, const std::string& hostParent, bool atRoot,
                     std::string_view namePattern, uint8_t attr, std::vector<SearchRec>& results,
                     std::vector<SearchRec>* folders = nullptr);

// SearchHostFolder of a folder below a drive's root for a walk's reader
// threads: it may run on any thread while the main one uses the DOS layer,
// as it reads the folder's names afresh (keeping none) and sets no last
// error. ReadyForReaderThreads runs on the main thread before such threads
// start. When stop turns true, the read ends early (what it gave is then not
// the whole folder).
void ReadyForReaderThreads();
int SearchHostFolderOnAnyThread(const std::string& hostFolder, const std::string& hostParent,
                                std::string_view namePattern, uint8_t attr,
                                std::vector<SearchRec>& results, std::vector<SearchRec>& folders,
                                const std::atomic<bool>& stop);

// A folder read for a listing: its directories (".." among them, "." not)
// and its files as a search of "*.*" with `mask` finds them, each kind in
// DOS name order and cut to `limit` entries; `directoriesCut` and
// `filesCut` tell that there were more. Only the entries kept are looked at
// closely (status, attributes), so that a folder of 100,000 files lists in
// the time of reading its names. Errors as FindFirst (18 for an empty
// folder is no error here: the lists are empty).
struct FolderListing {
  std::vector<SearchRec> directories;
  std::vector<SearchRec> files;
  bool directoriesCut = false;
  bool filesCut = false;
};
int ListFolder(std::string_view dosFolder, uint8_t mask, size_t limit, FolderListing& out);

// True when name (a DOS name, or "." / "..") matches the 8.3 pattern.
bool MatchesPattern(std::string_view pattern, std::string_view name);
// True when an entry with attribute attr is found by a search with mask.
bool MatchesMask(uint8_t attr, uint8_t mask);

// The subfolders of a DOS folder (no "." and ".."), as a search of "*.*"
// with the directory attribute finds them but without a look at each of its
// files: for walks of whole trees. Hidden and system folders are left out,
// as that search leaves them. Errors as FindFirst.
int FindFolders(std::string_view dosFolder, std::vector<SearchRec>& folders);
// The same for a folder known by its host path, for a walk that goes down
// from a folder it searched. Errors: 3 not a folder, 5 it cannot be read.
int FindHostFolders(const std::string& hostFolder, std::vector<SearchRec>& folders);

// The identity of a DOS folder. Errors as ResolvePath.
int FolderId(std::string_view dosFolder, HostId& id);

}  // namespace dos
