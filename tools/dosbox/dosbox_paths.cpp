/*
 * Translates paths between the map's names and those shown in DOSBox by walking the host folders
 * one component at a time. Each step finds the host name of a component, asks for the other side's
 * name of that entry, and extends the host folder for the next step. DosboxTail applies the
 * translation word by word to a command tail, while FromDosboxDirectory goes the opposite way.
 */
#include "tools/dosbox/dosbox_paths.h"

#include "base/text.h"
#include "host/dos/drive/drives.h"
#include "host/dos/names.h"
#include "host/dos/path.h"
#include "tools/dosbox/dosbox_names.h"

namespace dosbox {
namespace {

std::string Join(const std::string& folder, const std::string& name) {
  // The root already ends in a slash, so it is dropped to avoid "//name".
  return (folder == "/" ? "" : folder) + "/" + name;
}

bool HasDrive(std::string_view text) {
  return text.size() >= 2 && text[1] == ':' && dos::DriveIndex(text[0]) >= 0;
}

// Words DosboxTail copies unchanged even when a file matches, among them switches such as /S and
// patterns such as *.TXT.
bool IsQuietWord(std::string_view word) {
  return word.empty() || word.front() == '/' || word == "." || word == ".." ||
         word.find_first_of("*?\"") != std::string_view::npos;
}

// DOSBox's path of an existing file or folder of the map, found through the
// system's own names of its components.
bool WalkToDosbox(const DrivePlan& plan, const dos::FullPathParts& parts, std::string& out) {
  const Mount* mount = plan.MountOf(parts.drive);
  if (mount == nullptr) return false;
  out = std::string(1, mount->letter) + ":";
  std::string folder = mount->root;
  for (const std::string& component : parts.components) {
    std::string host = dos::FindHostName(folder, component);
    if (host.empty()) return false;
    std::string name = DosboxNameOf(folder, host);
    if (name.empty()) return false;
    out += "\\" + name;
    folder = Join(folder, host);
  }
  // A bare "D:" would mean the drive's current directory, so the root needs its backslash.
  if (parts.components.empty()) out += "\\";
  return true;
}

}  // namespace

bool ToDosboxPath(const DrivePlan& plan, std::string_view dosPath, std::string& dosboxPath) {
  dos::FullPathParts parts;
  if (dos::SplitFullPath(dosPath, parts) != 0) return false;
  return WalkToDosbox(plan, parts, dosboxPath);
}

std::string DosboxText(const DrivePlan& plan, std::string_view text) {
  std::string out;
  if (ToDosboxPath(plan, text, out)) return out;
  out = std::string(text);
  if (HasDrive(text)) {
    // A file yet to be created only changes its letter: with Z: mounted at Y:, Z:\NEW.TXT becomes
    // Y:\NEW.TXT.
    char letter = plan.LetterOf(dos::DriveIndex(text[0]));
    if (letter != 0) out[0] = letter;
  }
  return out;
}

bool FromDosboxDirectory(const DrivePlan& plan, char letter, std::string_view below,
                         std::string& dosPath) {
  int drive = plan.DriveAt(letter);
  // For an unknown letter `drive` is -1, which matches no mount, so one null check covers both
  // lookups.
  const Mount* mount = plan.MountOf(drive);
  if (mount == nullptr) return false;
  dosPath = std::string(1, dos::DriveLetter(drive)) + ":";
  std::string folder = mount->root;
  size_t at = 0;
  while (at < below.size()) {
    size_t end = below.find('\\', at);
    if (end == std::string_view::npos) end = below.size();
    std::string_view component = below.substr(at, end - at);
    at = end + 1;
    // The leading backslash of "\GAMES" yields an empty first piece.
    if (component.empty()) continue;
    std::string host = HostNameOf(folder, component);
    if (host.empty()) return false;
    dosPath += "\\" + dos::DosNameOf(folder, host);
    folder = Join(folder, host);
  }
  if (dosPath.size() == 2) dosPath += "\\";
  return true;
}

std::string DosboxTail(const DrivePlan& plan, std::string_view tail) {
  std::string out;
  size_t at = 0;
  while (at < tail.size()) {
    if (tail[at] == ' ' || tail[at] == '\t') {
      out += tail[at++];
      continue;
    }
    size_t end = tail.find_first_of(" \t", at);
    if (end == std::string_view::npos) end = tail.size();
    std::string_view word = tail.substr(at, end - at);
    at = end;
    std::string dosboxPath;
    bool isPath = word.find_first_of("\\:") != std::string_view::npos;
    if (IsQuietWord(word) || !ToDosboxPath(plan, word, dosboxPath)) {
      out += isPath && !IsQuietWord(word) ? DosboxText(plan, word) : std::string(word);
    } else if (isPath) {
      out += dosboxPath;
    } else {
      // A word typed as a bare name stays one: LONGFILE.TEXT becomes LONGFI~1.TEX, if that is its
      // alias, without drive or folder.
      out += dosboxPath.substr(dosboxPath.rfind('\\') + 1);
    }
  }
  return out;
}

}  // namespace dosbox
