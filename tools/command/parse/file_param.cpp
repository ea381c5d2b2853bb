
/*
 * Turns one parameter into a folder, a pattern and the folder text as typed. An existing directory
 * is taken whole; anything else is split at its last separator, and then only the folder has to
 * exist, not the name.
 */
#include "tools/command/parse/file_param.h"

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/dos_path_parts.h"
#include "tools/command/parse/wildcard_name.h"

namespace command {

int ReadFileParam(const std::string& param, FileParam& named) {
  named = {};
  named.pattern = "*.*";
  if (param.empty()) return dos::GetCurrentDir(-1, named.folder);
  uint8_t attr = 0;
  if (!HasWildcards(param) && dos::GetAttr(param, attr) == 0 && (attr & dos::kAttrDirectory)) {
    named.isFolder = true;
    named.typed = base::AsciiUpper(param);
    // The ending separator lets a file name be appended directly.
    if (named.typed.back() != '\\' && named.typed.back() != ':') named.typed += '\\';
    return dos::FullPath(param, named.folder);
  }
  PathParts parts = SplitDosPath(param);
  named.typed = base::AsciiUpper(parts.folder);
  if (!parts.name.empty()) named.pattern = base::AsciiUpper(parts.name);
  std::string folder = parts.folder.empty() ? "." : parts.folder;
  // "C:" alone becomes "C:.", the current directory of that drive.
  if (folder.back() == ':') folder += ".";
  int error = dos::FullPath(folder, named.folder);
  if (error != 0) return error;
  // The drive is asked first, so that its own error is reported before a missing folder.
  error = dos::DriveReady(dos::DriveOfPath(named.folder));
  if (error == 0 && !dos::DirExists(named.folder)) error = dos::kErrPathNotFound;
  return error;
}

}  // namespace command
