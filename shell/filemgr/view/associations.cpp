/*
 * Turns the text of the associations file into an editor and a list of extension and program
 * pairs. ReadAssociations loads the file, or creates it from built-in lines, and ParseAssociations
 * strips each line of blanks and puts it in upper case before testing its form. ProgramFor and
 * EditorPath then answer from the result.
 */
#include "shell/filemgr/view/associations.h"

#include "base/text.h"
#include "host/dos/files.h"
#include "launcher/default_associations.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/shell_state.h"

namespace filemgr {
namespace {

constexpr size_t kLineMax = 255;
// More than any associations file holds: a huge file is read this far.
constexpr size_t kReadMax = 1 << 20;

bool ReadStart(const std::string& path, std::string& text) {
  int handle = -1;
  if (dos::Open(path, dos::kOpenRead, handle) != 0) return false;
  // The buffer is sized for the largest read and afterwards cut to the bytes that arrived.
  text.resize(kReadMax);
  size_t done = 0;
  int error = dos::Read(handle, text.data(), kReadMax, done);
  dos::Close(handle);
  text.resize(done);
  return error == 0;
}

// Blanks inside the line go too: "[bmp] C:\V.EXE" becomes "[BMP]C:\V.EXE".
std::string WithoutBlanks(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c != ' ' && c != '\t') out += base::AsciiUpper(c);
  }
  return out;
}

// Takes exactly three characters between the brackets; the search for inner brackets rejects a
// line such as "[A]B]X".
bool IsExtensionTag(const std::string& line) {
  return line.size() >= 5 && line[0] == '[' && line[4] == ']' &&
         line.substr(1, 3).find_first_of("[]") == std::string::npos;
}

}  // namespace

Associations ParseAssociations(std::string_view text) {
  Associations found;
  for (const std::string& raw : menu::SplitTextLines(text, kLineMax)) {
    std::string line = WithoutBlanks(raw);
    if (line.compare(0, 6, "[EDIT]") == 0) {
      // A bare [EDIT] keeps the editor found before it.
      if (line.size() > 6) found.editor = line.substr(6);
    } else if (IsExtensionTag(line) && line.size() > 5) {
      found.programs.push_back({line.substr(1, 3), line.substr(5)});
    }
  }
  return found;
}

std::string ProgramFor(const Associations& associations, const std::string& extension) {
  std::string wanted = base::AsciiUpper(extension);
  for (const Association& a : associations.programs) {
    if (a.extension == wanted) return a.program;
  }
  return "";
}

Associations ReadAssociations(const std::string& homeDir) {
  std::string path = menu::JoinDir(homeDir, launcher::kAssociationsFile);
  if (!dos::FileExists(path)) {
    menu::WriteFileDurably(path, launcher::kDefaultAssociations);
    // Parsed from the built-in text, so the defaults apply even if the file could not be written.
    return ParseAssociations(launcher::kDefaultAssociations);
  }
  std::string text;
  if (!ReadStart(path, text)) return {};
  return ParseAssociations(text);
}

std::string EditorPath(const Associations& associations) {
  return associations.editor.empty() ? launcher::kDefaultEditor : associations.editor;
}

}  // namespace filemgr
