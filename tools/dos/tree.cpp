// TREE: the folders below a folder as a drawn tree, with /F their files too,
// with /A in ASCII characters instead of line-drawing ones.
//
//   TREE [drive:][path] [/F] [/A]
#include <string>
#include <vector>

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/volume.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "host/terminal/presenter.h"
#include "tools/command/files/dos_walk.h"
#include "tools/command/interrupt.h"
#include "tools/command/line_writer.h"
#include "tools/command/parse/command_line.h"
#include "tools/dos/tool_support.h"

namespace dostools {
namespace {

// Each string is four columns wide in code page 437, so every level of the tree indents by the
// same amount.
struct TreeGlyphs {
  const char* branch;  // a folder with more after it
  const char* last;    // the last folder
  const char* bar;     // below a folder with more after it
};

// Code page 437: ├ ─ └ │.
constexpr TreeGlyphs kLines = {"\xC3\xC4\xC4\xC4", "\xC0\xC4\xC4\xC4", "\xB3   "};
constexpr TreeGlyphs kAscii = {"+---", "\\---", "|   "};

// Text in code page 437 as the output takes it: a terminal shows UTF-8.
std::string ForOutput(const std::string& text, bool terminal) {
  // Redirected output keeps the code page 437 bytes, one per character.
  if (!terminal) return text;
  std::string out;
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    out += byte < 0x80 ? std::string(1, c) : std::string(host::Cp437ToUtf8(byte));
  }
  return out;
}

// Draws each folder as the walk reaches it. A folder's own visit stores the prefix and last
// subfolder that its children's visits read, so a parent must be visited before its children.
class TreeDrawing {
 public:
  TreeDrawing(const ToolCall& call, bool files, const TreeGlyphs& glyphs)
      : files_(files),
        glyphs_(glyphs),
        terminal_(command::IsTerminal(call.streams.out)),
        out_(call.streams) {}

  bool Visit(const command::WalkedFolder& folder) {
    std::vector<std::string> subfolders;
    for (const dos::SearchRec& rec : folder.entries)
      if (command::IsSubfolder(rec)) subfolders.push_back(rec.name);
    std::string prefix;
    if (folder.depth > 0) {
      // The parent's level was filled by its own visit, and visits to its earlier subfolders left
      // it in place.
      const Level& parent = levels_[static_cast<size_t>(folder.depth - 1)];
      std::string name = LastName(folder.dosPath);
      // The corner closes the branch properly only if the walk takes subfolders in the order of
      // the parent's entries.
      bool last = name == parent.lastSubfolder;
      Line(parent.prefix + (last ? glyphs_.last : glyphs_.branch) + name);
      // With /A, a folder A that has a sibling after it is drawn "+---A" and passes on "|   "; its
      // last subfolder B is then "|   \---B" and passes on "|       ".
      prefix = parent.prefix + (last ? "    " : glyphs_.bar);
    }
    // Files come before the subfolders, so the bar runs past them when a subfolder follows.
    if (files_) ShowFiles(folder, prefix + (subfolders.empty() ? "    " : glyphs_.bar));
    // Drops the levels left by a deeper branch already drawn; after a visit at depth 3, one at
    // depth 1 keeps two levels.
    levels_.resize(static_cast<size_t>(folder.depth) + 1);
    levels_.back() = {prefix, subfolders.empty() ? std::string() : subfolders.back()};
    if (folder.depth > 0 || !subfolders.empty()) anySubfolder_ = true;
    return !command::InterruptPending();
  }

  bool anySubfolder() const { return anySubfolder_; }

  void Line(const std::string& text) { out_.Line(ForOutput(text, terminal_)); }
  void Flush() { out_.Flush(); }

 private:
  struct Level {
    std::string prefix;         // drawn before this folder's subfolders
    std::string lastSubfolder;  // the name of its last subfolder
  };

  static std::string LastName(const std::string& path) {
    size_t cut = path.rfind('\\');
    return cut == std::string::npos ? path : path.substr(cut + 1);
  }

  // Ends the files with a line holding only the prefix, which sets them off from the next folder;
  // with no file shown, nothing is drawn.
  void ShowFiles(const command::WalkedFolder& folder, const std::string& prefix) {
    bool any = false;
    for (const dos::SearchRec& rec : folder.entries) {
      if (rec.attr & (dos::kAttrDirectory | dos::kAttrHidden | dos::kAttrSystem)) continue;
      Line(prefix + rec.name);
      any = true;
    }
    if (any) Line(prefix);
  }

  bool files_;
  const TreeGlyphs& glyphs_;
  bool terminal_;
  std::vector<Level> levels_;
  bool anySubfolder_ = false;
  command::LineWriter out_;
};

}  // namespace

int TreeCommand(const ToolCall& call) {
  command::Arguments args = ReadArguments(call.tail);
  if (RefuseSwitches(call, args, {"F", "A"})) return 1;
  if (args.params.size() > 1) {
    SayLine(call, msg::kTooManyParameters + args.params[1]);
    return 1;
  }
  std::string param = args.params.empty() ? std::string() : args.params[0];
  // An empty parameter or a bare "C:" means the current directory; the "." added below turns "C:"
  // into "C:.".
  bool driveOnly = param.empty() || (param.size() == 2 && param[1] == ':');
  std::string folder;
  int error = dos::FullPath(param.empty() ? "." : driveOnly ? param + "." : param, folder);
  // A path that names a file also ends up here and is reported as an invalid path.
  if (error == 0 && !dos::DirExists(folder)) error = dos::kErrPathNotFound;
  dos::VolumeInfo volume;
  // Runs only when the path is good, so an earlier error is not overwritten.
  if (error == 0) error = dos::GetVolume(dos::DriveOfPath(folder), volume);
  if (error == dos::kErrPathNotFound || error == dos::kErrFileNotFound) {
    SayLine(call, msg::kInvalidPath + base::AsciiUpper(param));
    return 1;
  }
  if (error != 0) {
    SayLine(call, ErrorNaming(error, base::AsciiUpper(param)));
    return 1;
  }
  // The drawing keeps a reference to the glyphs, which must outlive it; both sets are constants
  // that last as long as the program.
  TreeDrawing drawing(call, command::HasSwitch(args, "F"),
                      command::HasSwitch(args, "A") ? kAscii : kLines);
  drawing.Line(volume.label.empty() ? "Directory PATH listing"
                                    : "Directory PATH listing for Volume " + volume.label);
  drawing.Line("Volume Serial Number is " + dos::SerialText(volume.serial));
  drawing.Line(driveOnly ? std::string(1, folder[0]) + ":." : folder);
  uint8_t mask = dos::kAttrDirectory;
  command::WalkDosTree(folder, mask, true, [&](const command::WalkedFolder& listing) {
    return drawing.Visit(listing);
  });
  // After Ctrl-C the walk may have ended early, so finding no subfolder proves nothing.
  if (!drawing.anySubfolder() && !command::InterruptPending())
    drawing.Line("No subdirectories exist");
  drawing.Flush();
  return command::InterruptPending() ? 1 : 0;
}

}  // namespace dostools
