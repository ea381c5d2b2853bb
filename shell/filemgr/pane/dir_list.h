// The file manager's list of one directory and the state its panes share:
// `DirEntry`, `DirList` and `PaneState`, with the pane's fixed geometry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace filemgr {

// The first character of an entry's name field.
constexpr char kMarkNone = ' ';
constexpr char kMarkHidden = 0x08;  // hidden or system: never marked
constexpr char kMarkMarked = 0x10;

// One reading keeps at most this many directories and this many files.
constexpr int kPassLimit = 902;

constexpr int kFrameTop = 2;
constexpr int kFirstRow = 3;
constexpr int kRows = 19;
constexpr int kSeparatorRow = 22;
constexpr int kTotalsRow = 23;
constexpr int kFrameBottom = 24;
constexpr int kColumnWidth = 14;
constexpr int kNameColumns = 4;

struct DirEntry {
  std::string nameField;  // mark character + name (at most 8), or mark + ".."
  std::string extension;  // at most 3 characters
  int32_t size = 0;
  uint32_t time = 0;  // packed DOS date (high word) and time
  uint8_t attr = 0;
  // The entry's own name on the host (a copy keeps it) and whether it is a
  // symbolic link to a folder (never entered by a copy or a walk).
  std::string hostName;
  bool link = false;

  char Mark() const { return nameField.empty() ? kMarkNone : nameField[0]; }
  // The name field without its mark character.
  std::string Name() const { return nameField.empty() ? "" : nameField.substr(1); }
};

struct DirList {
  std::vector<DirEntry> entries;
  int directoryCount = 0;  // attribute exactly 10h, 11h or 12h
  int64_t totalSize = 0;
  int markedCount = 0;
  int64_t markedSize = 0;
  bool marked = false;
  bool outOfMemory = false;
  // A reading stopped at its limit, so that entries are missing.
  bool dirsCut = false;
  bool filesCut = false;

  int Count() const { return static_cast<int>(entries.size()); }
  bool Empty() const { return entries.empty(); }
};

struct PaneState {
  std::string currentPath = "C:\\";  // always with a trailing "\"
  std::string pattern = "*.*";
  std::string selectionPattern = "*.*";
  int current = 1, top = 1, bottom = 0;
  int columns = 1;
  bool detailView = true;
  bool dualPane = false;
  int activePane = 0;  // 0 the right-hand pane, 1 the left-hand one
  int left = 11, right = 68;
};

// The entry at 1-based position n.
const DirEntry& NthEntry(const DirList& list, int n);
DirEntry& NthEntry(DirList& list, int n);
// NAME.EXT of entry n ("" past the end).
std::string EntryFileName(const DirList& list, int n);
std::string EntryFileName(const DirEntry& e);
// The name field as stored, mark character included.
std::string EntryNameField(const DirList& list, int n);

// "SHRA", each letter a blank when its bit is clear.
std::string AttrLetters(uint8_t attr);
bool IsDirectory(uint8_t attr);
// Attribute exactly 10h, 11h or 12h: what the directory count counts.
bool IsPlainDirectory(uint8_t attr);

// The current entry is a directory (it stands among the directories).
bool CurrentIsDirectory(const PaneState& pane, const DirList& list);

// Clears every counter and mark (the out-of-memory flag stays).
void ResetCounters(DirList& list);
// Appends a directory search result as an entry and counts it.
void AddEntry(DirList& list, const std::string& dosName, const std::string& hostName, uint8_t attr,
              uint32_t time, int32_t size, bool link);

// The frame columns of the active pane for the pane mode.
void SetPaneRectangle(PaneState& pane);
// B := T + R * C - 1, at most N.
void RecomputeBottom(PaneState& pane, const DirList& list);

}  // namespace filemgr
