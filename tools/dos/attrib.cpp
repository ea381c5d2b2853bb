// ATTRIB: shows or changes the read-only, archive, system and hidden
// attributes of files, with /S also in every folder below.
//
//   ATTRIB [+R|-R] [+A|-A] [+S|-S] [+H|-H] [[drive:][path]filename] [/S]
#include <vector>

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/errors.h"
#include "tools/command/files/dos_walk.h"
#include "tools/command/interrupt.h"
#include "tools/command/parse/command_line.h"
#include "tools/dos/tool_support.h"

namespace dostools {
namespace {

// A DOS search leaves out hidden, system and folder entries unless its mask asks for them.
constexpr uint8_t kAllEntries = dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;

// ReadChange keeps the two masks from sharing a bit, so the order in which they are applied does
// not matter.
struct AttribChange {
  uint8_t set = 0;
  uint8_t clear = 0;
  bool Any() const { return set != 0 || clear != 0; }
  bool Touches(uint8_t attr) const { return (set | clear) & attr; }
};

uint8_t AttributeOfLetter(char letter) {
  switch (letter) {
    case 'R':
    case 'r':
      return dos::kAttrReadOnly;
    case 'A':
    case 'a':
      return dos::kAttrArchive;
    case 'S':
    case 's':
      return dos::kAttrSystem;
    case 'H':
    case 'h':
      return dos::kAttrHidden;
    default:
      // Zero stands for an unknown letter, which ReadChange reports as a bad parameter.
      return 0;
  }
}

// "  A  SHR     C:\IO.SYS"
std::string ShownLine(uint8_t attr, const std::string& path) {
  // Each attribute keeps its own column, blank when unset, so the path starts after 13 characters
  // on every line.
  std::string line = "  ";
  line += attr & dos::kAttrArchive ? 'A' : ' ';
  line += "  ";
  line += attr & dos::kAttrSystem ? 'S' : ' ';
  line += attr & dos::kAttrHidden ? 'H' : ' ';
  line += attr & dos::kAttrReadOnly ? 'R' : ' ';
  return line + "     " + path;
}

// State shared by all entries of one command. It holds the call by reference, so the call must
// outlive it.
struct AttribRun {
  const ToolCall& call;
  AttribChange change;
  // Set once an entry is reached, even if its change is then refused.
  bool any = false;
  bool failed = false;
  // Set by a drive error, which would hit the remaining entries too; other errors only set failed.
  bool stopped = false;
};

// Shows or changes one entry (full DOS path).
void Apply(AttribRun& run, const std::string& path, uint8_t attr) {
  run.any = true;
  if (!run.change.Any()) {
    SayLine(run.call, ShownLine(attr, path));
    return;
  }
  // A system or hidden file keeps its attributes unless the change names
  // those bits too.
  if ((attr & dos::kAttrSystem) && !run.change.Touches(dos::kAttrSystem)) {
    SayLine(run.call, msg::kNotResettingSystem + path);
    return;
  }
  if ((attr & dos::kAttrHidden) && !run.change.Touches(dos::kAttrHidden)) {
    SayLine(run.call, msg::kNotResettingHidden + path);
    return;
  }
  // Bits not named pass through: a file with R and A given +H -R ends with A and H.
  uint8_t wanted = static_cast<uint8_t>((attr | run.change.set) & ~run.change.clear);
  int error = dos::SetAttr(path, wanted);
  if (error == 0) return;
  SayLine(run.call, ErrorNaming(error, path));
  run.failed = true;
  run.stopped = IsDriveError(error);
}

void ApplyToFolder(AttribRun& run, const std::string& folder, const std::string& pattern,
                   const std::vector<dos::SearchRec>& entries) {
  for (const dos::SearchRec& rec : entries) {
    if (run.stopped || command::InterruptPending()) return;
    // The pattern is applied here because the walk is not given one. Folders are skipped, so a
    // folder's own attributes are reached only by naming it without /S.
    if ((rec.attr & dos::kAttrDirectory) || !dos::MatchesPattern(pattern, rec.name)) continue;
    Apply(run, InFolder(folder, rec.name), rec.attr);
  }
}

// Reads the +X and -X words; false (with the message) for a bad one.
bool ReadChange(const ToolCall& call, std::vector<std::string>& params, AttribChange& change) {
  std::vector<std::string> rest;
  for (const std::string& word : params) {
    if (word.empty() || (word[0] != '+' && word[0] != '-')) {
      rest.push_back(word);
      continue;
    }
    // One letter per word: "+RH" is refused because of its length, "+X" because of its letter.
    uint8_t attr = word.size() == 2 ? AttributeOfLetter(word[1]) : 0;
    if (attr == 0) {
      SayLine(call, msg::kInvalidParameter + word);
      return false;
    }
    if (word[0] == '+') {
      change.set |= attr;
      // The last word for a letter wins: "+R -R" ends up clearing the bit.
      change.clear &= static_cast<uint8_t>(~attr);
    } else {
      change.clear |= attr;
      change.set &= static_cast<uint8_t>(~attr);
    }
  }
  // Only the words that are not changes remain, in their order, for the caller to read as file
  // names.
  params = rest;
  return true;
}

}  // namespace

int AttribCommand(const ToolCall& call) {
  command::Arguments args = ReadArguments(call.tail);
  if (RefuseSwitches(call, args, {"S"})) return 1;
  AttribRun run{call, {}};
  // Must run before the count below, or "+R A.TXT" would be taken for two file names.
  if (!ReadChange(call, args.params, run.change)) return 1;
  if (args.params.size() > 1) {
    SayLine(call, msg::kTooManyParameters + args.params[1]);
    return 1;
  }
  std::string param = args.params.empty() ? std::string() : args.params[0];
  command::FileParam named;
  int error = command::ReadFileParam(param, named);
  if (error != 0) {
    SayLine(call, ErrorNaming(error, base::AsciiUpper(param)));
    return 1;
  }
  bool recurse = command::HasSwitch(args, "S");
  if (named.isFolder && !recurse) {
    // A folder named by itself: its own attributes.
    uint8_t attr = 0;
    dos::GetAttr(named.folder, attr);
    Apply(run, named.folder, attr);
    return run.failed ? 1 : 0;
  }
  // The callback returns false after a drive error so that the walk does not go on to further
  // folders.
  error = command::WalkDosTree(named.folder, kAllEntries, recurse,
                               [&](const command::WalkedFolder& folder) {
                                 ApplyToFolder(run, folder.dosPath, named.pattern, folder.entries);
                                 return !run.stopped;
                               });
  if (error != 0) {
    SayLine(call, ErrorNaming(error, named.folder));
    return 1;
  }
  // Comes before the test for no entries, since an interrupted walk may have reached none and
  // would wrongly report a missing file.
  if (command::InterruptPending()) return 1;
  if (!run.any) {
    SayLine(call,
            msg::kFileNotFoundNamed + (param.empty() ? named.pattern : base::AsciiUpper(param)));
    return 1;
  }
  return run.failed ? 1 : 0;
}

}  // namespace dostools
