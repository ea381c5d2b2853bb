/*
 * Turns a typed command name into a ProgramFile by trying folders in a fixed order and stopping at
 * the first hit. FindExternalProgram drives the search: a name with a drive or folder gets one
 * lookup, a bare name goes through the DOS places first and the host folders last. DOS lookups end
 * in Accept and host lookups in FindInHostFolder, which fill in the paths and decide whether the
 * file is a batch file or a system program. Names from the DOS command table take an earlier route
 * through FindOwnDosProgram, and NoteDosCommand then recognises links to the shared tools
 * executable.
 */
#include "tools/command/program/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "base/text.h"
#include "host/dos/path.h"
#include "host/program.h"
#include "tools/command/parse/command_line.h"
#include "tools/dos/dos_command_names.h"

namespace command {
namespace {

std::string Extension(std::string_view name) {
  size_t dot = name.rfind('.');
  // A leading dot does not start an extension, so ".BAT" has none, while "find.exe" gives "EXE".
  if (dot == std::string_view::npos || dot == 0) return {};
  return base::AsciiUpper(name.substr(dot + 1));
}

bool IsProgramExtension(const std::string& ext) {
  return ext == "BAT" || ext == "COM" || ext == "EXE";
}

std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  // A path that cannot be resolved comes back as it was given, so callers can still compare it as
  // text.
  if (!realpath(path.c_str(), buffer)) return path;
  return buffer;
}

std::string HostFolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/usr/bin/find" gives "/usr/bin", "/find" gives "/" and a plain "find" gives ".", so the
  // result is never empty.
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  // The regular file test is needed because folders usually carry the execute permission too.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The host folder of the TAMBRIL home, empty when it is not set or missing.
std::string HomeFolder(const Interpreter& interp) {
  std::string home = GetVar(interp.env, "TAMBRIL");
  std::string host;
  if (home.empty() || dos::ResolvePath(home, host, true) != 0) return {};
  return RealPath(host);
}

bool IsSystemProgram(const Interpreter& interp, const std::string& hostPath) {
  // An empty program folder or home matches nothing here, because the folder it is compared with
  // is never empty.
  std::string own = RealPath(interp.programFolder);
  std::string folder = RealPath(HostFolderOf(hostPath));
  if (folder == own || folder == HomeFolder(interp)) return true;
  // The folder test above does not follow a link that is the file itself. This one does, so a link
  // kept elsewhere counts when its target lies in the program folder.
  return HostFolderOf(RealPath(hostPath)) == own;
}

// Completes a DOS find: the host path and the kind of the file.
bool Accept(const Interpreter& interp, const std::string& dosPath, ProgramFile& found) {
  std::string host;
  // Nothing in found is written until both checks pass, so a failed try leaves it as it was.
  if (dos::ResolvePath(dosPath, host, true) != 0 || !IsRegularFile(host)) return false;
  found.dosPath = dosPath;
  found.hostPath = host;
  found.batch = Extension(dosPath) == "BAT";
  found.systemProgram = !found.batch && IsSystemProgram(interp, host);
  return true;
}

bool FindInDosFolder(const Interpreter& interp, std::string_view folder, std::string_view name,
                     ProgramFile& found) {
  std::string dosPath;
  if (host::FindProgram(folder, name, dosPath) != 0) return false;
  return Accept(interp, dosPath, found);
}

// The host names a typed name may stand for in a host folder.
std::vector<std::string> HostCandidates(std::string_view name) {
  // "Find.EXE" yields find.exe, Find.EXE, find and Find, in that order. Host programs seldom have
  // an extension, hence the bare stems; a .BAT name gets none, so it cannot match a host program.
  std::vector<std::string> names = {base::AsciiLower(name), std::string(name)};
  std::string ext = Extension(name);
  if (ext == "COM" || ext == "EXE") {
    std::string_view base = name.substr(0, name.size() - 4);
    names.push_back(base::AsciiLower(base));
    names.push_back(std::string(base));
  }
  return names;
}

bool FindInHostFolder(const Interpreter& interp, const std::string& folder, std::string_view name,
                      bool systemFolder, ProgramFile& found) {
  // Without this, an empty folder would make the path "/name" and search the host's root.
  if (folder.empty()) return false;
  for (const std::string& candidate : HostCandidates(name)) {
    std::string path = folder + "/" + candidate;
    if (Extension(candidate) == "BAT") {
      std::string dosPath;
      // A batch file needs no execute permission, but it must have a DOS path.
      if (IsRegularFile(path) && dos::HostToDosPath(path, dosPath) == 0) {
        found = {dosPath, path, true, false, {}};
        return true;
      }
      continue;
    }
    if (!IsExecutableFile(path)) continue;
    found = {};
    found.hostPath = path;
    found.systemProgram = systemFolder || IsSystemProgram(interp, path);
    // The result is ignored on purpose: a program outside the DOS drives is still a valid find.
    dos::HostToDosPath(path, found.dosPath);
    return true;
  }
  return false;
}

std::vector<std::string> SplitList(std::string_view text, char separator) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view item = base::TrimBlanks(text.substr(start, end - start));
    // Blank items are dropped, so "C:\DOS;;C:\BAT" gives two folders, and an empty entry in the
    // host PATH does not mean the current directory as it would in a Unix shell.
    if (!item.empty()) items.emplace_back(item);
    start = end + 1;
  }
  return items;
}

// The host file of the system's DOS programs; empty when it is not there.
std::string DosToolsFile(const Interpreter& interp) {
  std::string path = interp.programFolder + "/" + dostools::kProgramName;
  return interp.programFolder.empty() || !IsExecutableFile(path) ? std::string() : path;
}

// A name of one of our DOS programs looks only for DOS program files, so
// that a host program of that name (/usr/bin/find) does not come first.
bool FindDosProgramFile(const Interpreter& interp, std::string_view folder, std::string_view name,
                        ProgramFile& found) {
  // A typed extension is final; otherwise .COM wins over .EXE and .EXE over .BAT within the same
  // folder.
  if (!Extension(name).empty()) return FindInDosFolder(interp, folder, name, found);
  for (const char* ext : {".COM", ".EXE", ".BAT"})
    if (FindInDosFolder(interp, folder, std::string(name) + ext, found)) return true;
  return false;
}

// Marks a found file that is our DOS programs' executable (C:\DOS\FIND.EXE).
void NoteDosCommand(const Interpreter& interp, ProgramFile& found) {
  std::string tools = DosToolsFile(interp);
  // Both sides are resolved, so a link such as C:\DOS\FIND.EXE is recognised by its target,
  // whatever it is called.
  if (!found.dosCommand.empty() || found.batch || tools.empty() ||
      RealPath(found.hostPath) != RealPath(tools))
    return;
  std::string_view file = found.dosPath;
  size_t cut = file.find_last_of("\\:");
  if (cut != std::string_view::npos) file.remove_prefix(cut + 1);
  // The command comes from the link's own name: C:\DOS\FIND.EXE is cut to FIND.EXE, which gives
  // FIND. A link with a name outside the table leaves found unchanged.
  found.dosCommand = std::string(dostools::DosCommandOf(file));
  if (!found.dosCommand.empty()) found.hostPath = tools;
}

bool FindOwnDosProgram(const Interpreter& interp, std::string_view name, ProgramFile& found) {
  std::string_view command = dostools::DosCommandOf(name);
  std::string tools = DosToolsFile(interp);
  if (command.empty()) return false;
  if (FindDosProgramFile(interp, "", name, found)) return true;
  for (const std::string& folder : SplitList(GetVar(interp.env, "PATH"), ';'))
    if (FindDosProgramFile(interp, folder, name, found)) return true;
  // With no tools executable the caller goes on with the ordinary search, host PATH included.
  if (tools.empty()) return false;
  // Clears dosPath as well, since this find has only a host path. Setting dosCommand here makes
  // the later NoteDosCommand return at once.
  found = {};
  found.hostPath = tools;
  found.systemProgram = true;
  found.dosCommand = std::string(command);
  return true;
}

}  // namespace

std::string OwnProgramFolder() {
  char buffer[PATH_MAX];
  // readlink does not end the text with a zero, so one byte is kept free for it.
  ssize_t size = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (size <= 0) return {};
  buffer[size] = '\0';
  return HostFolderOf(buffer);
}

bool FindExternalProgram(const Interpreter& interp, std::string_view name, ProgramFile& found) {
  if (name.empty()) return false;
  std::string ext = Extension(name);
  if (!ext.empty() && !IsProgramExtension(ext)) return false;

  size_t cut = name.find_last_of("\\:");
  if (cut != std::string_view::npos) {
    std::string folder(name.substr(0, cut + 1));
    // "C:\DOS\" loses its last backslash, but "C:\" and "\" keep theirs because they name a root.
    if (folder.size() > 1 && folder.back() == '\\' && folder[folder.size() - 2] != ':')
      folder.pop_back();
    if (!FindInDosFolder(interp, folder, name.substr(cut + 1), found)) return false;
    NoteDosCommand(interp, found);
    return true;
  }

  if (!dostools::DosCommandOf(name).empty() && FindOwnDosProgram(interp, name, found)) {
    NoteDosCommand(interp, found);
    return true;
  }
  if (FindInDosFolder(interp, "", name, found)) return true;
  for (const std::string& folder : SplitList(GetVar(interp.env, "PATH"), ';'))
    if (FindInDosFolder(interp, folder, name, found)) return true;
  // Everything found in this folder counts as a system program without a further check.
  if (FindInHostFolder(interp, interp.programFolder, name, true, found)) return true;
  for (const std::string& folder : SplitList(interp.env.hostPath, ':'))
    if (FindInHostFolder(interp, folder, name, false, found)) return true;
  return false;
}

}  // namespace command
