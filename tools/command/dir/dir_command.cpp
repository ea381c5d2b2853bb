// DIR: the entries of a folder, or with /S of a whole tree, in DOS 6.22's
// layout (8.3 names, <DIR>, sizes, dates), wide (/W) or bare (/B), chosen by
// attributes (/A) and sorted (/O), a screenful at a time with /P. DIRCMD
// holds switches that apply before those of the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/drive/space.h"
#include "host/dos/drive/volume.h"
#include "host/dos/errors.h"
#include "host/dos/packed_time.h"
#include "host/dos/path.h"
#include "host/dos/search.h"
#include "tools/command/dir/dir_options.h"
#include "tools/command/dir/dir_pager.h"
#include "tools/command/error_report.h"
#include "tools/command/files/dos_walk.h"
#include "tools/command/internal_commands.h"
#include "tools/command/interrupt.h"
#include "tools/command/messages.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/dos_path_parts.h"
#include "tools/command/parse/file_param.h"
#include "tools/command/parse/switches.h"
#include "tools/command/parse/wildcard_name.h"

namespace command {
namespace {

// Search mask for /A, which lets hidden and system entries through as well as folders;
// AttributesWanted then narrows the result by letter.
constexpr uint8_t kHiddenSystemDirs = dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;

struct Listing {
  std::string folder;   // full DOS path of the folder
  std::string pattern;  // the name part, "*.*" by default
};

// Used both for one folder and for the whole run; folders add to count but not to bytes.
struct Totals {
  int count = 0;
  long long bytes = 0;
};

// Text already as wide as the column comes back whole, not cut.
std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string PadLeft(const std::string& text, size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Hours are shown on a 12-hour clock: 0 gives 12 with "a", 12 gives 12 with "p" and 13 gives 1
// with "p". The year keeps two digits, so 1996 prints as 96.
std::string DateTimeText(uint32_t packed) {
  dos::DateTime dt = dos::UnpackTime(packed);
  int hour = dt.hour % 12 == 0 ? 12 : dt.hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d  %2d:%02d%c", dt.month, dt.day, dt.year % 100,
                hour, dt.min, dt.hour < 12 ? 'a' : 'p');
  return text;
}

// "GOLF     EXE        12,345 12-31-96  12:00p"
std::string EntryLine(const dos::SearchRec& rec, const std::string& name) {
  std::string base = name, ext;
  size_t dot = name.find('.');
  // A dot in first place does not start an extension, so "." and ".." stay whole in the name
  // column.
  if (dot != std::string::npos && dot > 0) {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
  // The <DIR> text is 14 characters, the width sizes are padded to, so the dates line up.
  std::string size = (rec.attr & dos::kAttrDirectory) ? std::string("     <DIR>    ")
                                                      : PadLeft(base::GroupThousands(rec.size), 14);
  return PadRight(base, 8) + " " + PadRight(ext, 3) + size + " " + DateTimeText(rec.time);
}

// Works out the folder and pattern DIR lists: a name without extension
// stands for all its extensions. Returns 0 or the DOS error.
int ReadListing(const std::string& arg, Listing& listing) {
  FileParam named;
  int error = ReadFileParam(arg, named);
  listing.folder = named.folder;
  listing.pattern = named.pattern;
  // "GOLF" becomes "GOLF.*", while a pattern that has a dot, or one that came with a folder, is
  // left as it is.
  if (!named.isFolder && listing.pattern.find('.') == std::string::npos) listing.pattern += ".*";
  return error;
}

std::string CountLine(const Totals& totals) {
  char line[96];
  std::snprintf(line, sizeof line, "%9d file(s)%15s bytes", totals.count,
                base::GroupThousands(totals.bytes).c_str());
  return line;
}

// The width of 32 is the 9 + 8 + 15 characters ahead of " bytes" in CountLine, so both numbers end
// in the same column.
std::string FreeLine(int drive) {
  int32_t free = 0;
  dos::FreeSpace(drive, free);
  char line[96];
  std::snprintf(line, sizeof line, "%32s bytes free", base::GroupThousands(free).c_str());
  return line;
}

void VolumeLines(Pager& pager, int drive) {
  dos::VolumeInfo volume;
  dos::GetVolume(drive, volume);
  std::string letter(1, dos::DriveLetter(drive));
  pager.Line("");
  pager.Line(volume.label.empty() ? " Volume in drive " + letter + msg::kNoLabel
                                  : " Volume in drive " + letter + " is " + volume.label);
  pager.Line(" Volume Serial Number is " + dos::SerialText(volume.serial));
}

// One run of DIR: what it lists, where it writes, what it has counted.
class DirRun {
 public:
  // Keeps references to all three arguments, so they must outlive the run; DirCommand holds them
  // as locals declared before it.
  DirRun(const DirOptions& options, const Listing& listing, Pager& pager)
      : options_(options), listing_(listing), pager_(pager) {}

  // Lists one folder's matching entries; false when none matched.
  bool ShowFolder(const WalkedFolder& folder) {
    std::vector<dos::SearchRec> shown;
    for (const dos::SearchRec& rec : folder.entries)
      if (dos::MatchesPattern(listing_.pattern, rec.name) && AttributesWanted(options_, rec.attr))
        shown.push_back(rec);
    // Leaves before any heading is printed, so a /S walk passes silently over folders without a
    // match.
    if (shown.empty()) return false;
    SortEntries(options_.order, shown);
    // Set before the folder's first line, since any line may fill the page and make the pager name
    // the folder.
    pager_.SetFolder(folder.dosPath);
    if (!options_.bare && options_.subdirs) pager_.Line("");
    if (!options_.bare) {
      pager_.Line(" Directory of " + folder.dosPath);
      pager_.Line("");
    }
    Totals here;
    std::string wideLine;
    int inLine = 0;
    for (const dos::SearchRec& rec : shown) {
      // Returns true though the folder is unfinished; DirCommand checks the interrupt itself and
      // leaves without totals.
      if (InterruptPending()) return true;
      ++here.count;
      if (!(rec.attr & dos::kAttrDirectory)) here.bytes += rec.size;
      std::string name = options_.lower ? base::AsciiLower(rec.name) : rec.name;
      if (options_.bare) {
        if (rec.name == "." || rec.name == "..") continue;
        // With /S the names alone would not tell which folder they belong to, so the path goes in
        // front.
        pager_.Line(options_.subdirs ? JoinDosPath(NamesFolder(folder.dosPath), name) : name);
      } else if (options_.wide) {
        // Five columns of 16 make an 80-character row; an 8.3 name in brackets takes at most 14 of
        // its 16.
        wideLine += PadRight((rec.attr & dos::kAttrDirectory) ? "[" + name + "]" : name, 16);
        if (++inLine == 5) {
          pager_.Line(wideLine);
          wideLine.clear();
          inLine = 0;
        }
      } else {
        pager_.Line(EntryLine(rec, name));
      }
    }
    // With 7 entries the loop prints a row of five and leaves two names for this line.
    if (!wideLine.empty()) pager_.Line(wideLine);
    if (!options_.bare && options_.subdirs) pager_.Line(CountLine(here));
    total_.count += here.count;
    total_.bytes += here.bytes;
    return true;
  }

  const Totals& total() const { return total_; }

 private:
  std::string NamesFolder(const std::string& folder) const {
    return options_.lower ? base::AsciiLower(folder) : folder;
  }

  const DirOptions& options_;
  const Listing& listing_;
  Pager& pager_;
  Totals total_;
};

// DIRCMD goes first so that the command line has the last word: with DIRCMD set to "/P", typing
// /-P ends with pause off. A bad switch in either one stops DIR.
bool ReadOptions(const Interpreter& interp, const Arguments& args, DirOptions& options,
                 const Streams& streams) {
  std::string bad = ApplyDirSwitches(SwitchesOf(GetVar(interp.env, "DIRCMD")), options);
  if (bad.empty()) bad = ApplyDirSwitches(args.switches, options);
  if (bad.empty()) return true;
  SayLine(streams, std::string(msg::kInvalidSwitch) + " - " + bad);
  return false;
}

}  // namespace

void DirCommand(Interpreter& interp, const Invocation& call) {
  Arguments args = SeparateSwitches(call.words);
  DirOptions options;
  if (!ReadOptions(interp, args, options, call.streams)) return;
  if (args.params.size() > 1) {
    SayLine(call.streams, std::string(msg::kTooManyParameters) + " - " + args.params[1]);
    return;
  }
  Listing listing;
  std::string arg = args.params.empty() ? std::string() : args.params[0];
  int error = ReadListing(arg, listing);
  if (error != 0) {
    ReportDosError(call.streams, error, arg);
    return;
  }
  Pager pager(call.streams, options.pause, listing.folder);
  int drive = dos::DriveOfPath(listing.folder);
  if (!options.bare) VolumeLines(pager, drive);

  DirRun run(options, listing, pager);
  bool any = false;
  uint8_t mask = options.allAttributes ? kHiddenSystemDirs : dos::kAttrDirectory;
  // Once one folder has matched, any stays true, so later folders without a match do not lead to
  // the not-found message.
  error = WalkDosTree(listing.folder, mask, options.subdirs, [&](const WalkedFolder& folder) {
    if (run.ShowFolder(folder)) any = true;
    return !InterruptPending();
  });
  // A walk that was broken off is no proof that nothing matches, so no message or total is given.
  if (InterruptPending()) return;
  if (error != 0 || !any) {
    // The messages below go to the streams directly, so lines the pager still holds, such as the
    // volume header, must be written first.
    pager.Flush();
    if (error != 0 && error != dos::kErrNoMoreFiles) {
      ReportDosError(call.streams, error, listing.folder);
    } else {
      // ShowFolder prints no heading when nothing matches, so it is supplied here and flushed
      // ahead of the message.
      if (!options.bare && !options.subdirs) {
        pager.Line(" Directory of " + listing.folder);
        pager.Line("");
        pager.Flush();
      }
      SayLine(call.streams, msg::kFileNotFound);
    }
    return;
  }
  if (options.bare) return;
  if (options.subdirs) {
    pager.Line("");
    pager.Line("Total files listed:");
  }
  pager.Line(CountLine(run.total()));
  pager.Line(FreeLine(drive));
}

}  // namespace command
