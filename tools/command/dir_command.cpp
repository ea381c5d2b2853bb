// DIR: the entries of a folder in DOS's layout (8.3 names, <DIR>, sizes,
// dates), wide (/W) or bare (/B), a screenful at a time with /P.
#include <cstdio>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/drives.h"
#include "host/dos/errors.h"
#include "host/dos/packed_time.h"
#include "host/dos/path.h"
#include "host/dos/search.h"
#include "host/dos/space.h"
#include "host/machine.h"
#include "tools/command/command_line.h"
#include "tools/command/dos_path_parts.h"
#include "tools/command/error_report.h"
#include "tools/command/internal_commands.h"
#include "tools/command/messages.h"
#include "tools/command/switches.h"
#include "tools/command/wildcard_name.h"

namespace command {
namespace {

struct Listing {
  std::string folder;   // full DOS path of the folder
  std::string pattern;  // the name part, "*.*" by default
};

// Writes lines in large pieces, stopping after each screenful when asked
// to (the screen's size is asked once).
class Pager {
 public:
  Pager(const Streams& streams, bool pause, std::string folder)
      : streams_(streams), pause_(pause), folder_(std::move(folder)), page_(PageLines()) {}
  // The summary lines of DirCommand may still be in out_ when it returns, and this writes them.
  // streams_ is a reference and must still be alive then.
  ~Pager() { Flush(); }

  void Line(const std::string& text) {
    out_ += text;
    out_ += "\r\n";
    if (out_.size() >= kPiece) Flush();
    if (!pause_ || ++lines_ < page_) return;
    // The page must be on the screen before the prompt, which Say writes directly.
    Flush();
    Say(streams_, msg::kPressAnyKey);
    char key;
    ReadKey(streams_, key);
    SayLine(streams_, "");
    SayLine(streams_, "(continuing " + folder_ + ")");
    lines_ = 0;
  }

  void Flush() {
    // Say returns at once on empty text, so a second Flush in a row writes nothing.
    Say(streams_, out_);
    out_.clear();
  }

 private:
  static constexpr size_t kPiece = 1 << 16;

  static int PageLines() {
    const host::MachineSegment& m = host::Machine();
    int screenRows = m.termRows > 4 ? m.termRows : m.rows;  // the DOS screen is the terminal
    // A screen of 25 rows gives 23 lines a page; if neither size is above 4, 23 is used as well.
    return screenRows > 4 ? screenRows - 2 : 23;
  }

  const Streams& streams_;
  bool pause_;
  std::string folder_;  // named again after each pause
  int page_;
  int lines_ = 0;
  std::string out_;
};

std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string PadLeft(const std::string& text, size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string DateTimeText(uint32_t packed) {
  dos::DateTime dt = dos::UnpackTime(packed);
  // Midnight and noon both leave 0 after % 12 and must print as 12; the letter tells them apart.
  int hour = dt.hour % 12 == 0 ? 12 : dt.hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d  %2d:%02d%c", dt.month, dt.day, dt.year % 100,
                hour, dt.min, dt.hour < 12 ? 'a' : 'p');
  return text;
}

// "GOLF     EXE        12,345 12-31-96  12:00p"
std::string EntryLine(const dos::SearchRec& rec) {
  std::string name = rec.name, ext;
  size_t dot = rec.name.find('.');
  // The test for dot > 0 keeps "." and ".." in the name column instead of splitting them at their
  // first dot.
  if (dot != std::string::npos && dot > 0) {
    name = rec.name.substr(0, dot);
    ext = rec.name.substr(dot + 1);
  }
  std::string size = (rec.attr & dos::kAttrDirectory) ? std::string("     <DIR>    ")
                                                      : PadLeft(base::GroupThousands(rec.size), 14);
  return PadRight(name, 8) + " " + PadRight(ext, 3) + size + " " + DateTimeText(rec.time);
}

std::string WideName(const dos::SearchRec& rec) {
  // Brackets bring an 8.3 name to at most 14 characters, within the 16 of a wide column.
  return (rec.attr & dos::kAttrDirectory) ? "[" + rec.name + "]" : rec.name;
}

// Works out the folder and pattern DIR lists. Returns 0 or the DOS error.
int ReadListing(const std::string& arg, Listing& listing) {
  // Stays in force for the cases below that name a folder rather than files.
  listing.pattern = "*.*";
  if (arg.empty()) return dos::GetCurrentDir(-1, listing.folder);
  // "A:" alone means the current folder of that drive, not its root.
  if (arg.size() == 2 && arg[1] == ':') {
    int drive = dos::DriveIndex(arg[0]);
    if (drive < 0) return dos::kErrInvalidDrive;
    int error = dos::GetCurrentDir(drive, listing.folder);
    return error != 0 ? error : dos::DriveReady(drive);
  }
  uint8_t attr = 0;
  // An existing folder lists its contents. Wildcards skip the lookup, and a name that is no folder
  // is treated as a pattern below.
  if (!HasWildcards(arg) && dos::GetAttr(arg, attr) == 0 && (attr & dos::kAttrDirectory))
    return dos::FullPath(arg, listing.folder);
  PathParts parts = SplitDosPath(arg);
  std::string folder = parts.folder;
  if (folder.empty()) folder = ".";
  // "C:" becomes "C:.", the current folder of that drive, so a pattern given with only a drive is
  // looked up there.
  if (folder.back() == ':') folder += ".";
  listing.pattern = parts.name.empty() ? "*.*" : base::AsciiUpper(parts.name);
  // A name without a dot stands for all its extensions: "GOLF" becomes "GOLF.*".
  if (listing.pattern.find('.') == std::string::npos) listing.pattern += ".*";
  int error = dos::FullPath(folder, listing.folder);
  if (error != 0) return error;
  return dos::DriveReady(dos::DriveOfPath(listing.folder));
}

void SummaryLines(Pager& pager, int count, long long bytes, int drive) {
  char line[96];
  // This puts 9 + 8 + 15 = 32 characters ahead of " bytes", the width used for the free space
  // below, so both numbers end in the same column.
  std::snprintf(line, sizeof line, "%9d file(s)%15s bytes", count,
                base::GroupThousands(bytes).c_str());
  pager.Line(line);
  int32_t free = 0;
  dos::FreeSpace(drive, free);
  std::snprintf(line, sizeof line, "%32s bytes free", base::GroupThousands(free).c_str());
  pager.Line(line);
}

}  // namespace

void DirCommand(Interpreter&, const Invocation& call) {
  Arguments args = SeparateSwitches(call.words);
  std::string bad = UnknownSwitch(args, {"W", "P", "B"});
  if (!bad.empty()) {
    SayLine(call.streams, std::string(msg::kInvalidSwitch) + " - " + bad);
    return;
  }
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
  bool bare = HasSwitch(args, "B");
  bool wide = HasSwitch(args, "W");
  // A bare listing runs without pauses, even when /P is given.
  Pager pager(call.streams, HasSwitch(args, "P") && !bare, listing.folder);
  int drive = dos::DriveOfPath(listing.folder);
  if (!bare) {
    pager.Line(std::string(" Volume in drive ") + dos::DriveLetter(drive) + msg::kNoLabel);
    pager.Line(" Directory of " + listing.folder);
    pager.Line("");
  }

  dos::SearchRec rec;
  int count = 0;
  long long bytes = 0;
  std::string wideLine;
  error = dos::FindFirst(JoinDosPath(listing.folder, listing.pattern), dos::kAttrDirectory, rec);
  for (; error == 0; error = dos::FindNext(rec)) {
    ++count;
    if (!(rec.attr & dos::kAttrDirectory)) bytes += rec.size;
    if (bare) {
      if (rec.name != "." && rec.name != "..") pager.Line(rec.name);
    } else if (wide) {
      wideLine += PadRight(WideName(rec), 16);
      // Each wide entry adds one name, so count doubles as the column counter: 5 names of 16
      // characters fill an 80-character row.
      if (count % 5 == 0) {
        pager.Line(wideLine);
        wideLine.clear();
      }
    } else {
      pager.Line(EntryLine(rec));
    }
  }
  // Writes the last row when the count is not a multiple of 5, such as the two names left over
  // from 7.
  if (!wideLine.empty()) pager.Line(wideLine);
  // The messages below bypass the pager, so its lines have to go out first.
  pager.Flush();
  // With nothing found, error still holds the result of FindFirst, and two of its codes mean only
  // that no name matched.
  if (count == 0) {
    if (error == dos::kErrNoMoreFiles || error == dos::kErrFileNotFound) {
      SayLine(call.streams, msg::kFileNotFound);
    } else {
      ReportDosError(call.streams, error, listing.folder);
    }
    return;
  }
  if (!bare) SummaryLines(pager, count, bytes, drive);
}

}  // namespace command
