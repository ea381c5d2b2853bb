
/*
 * Splits a typed argument into the folder to search, the pattern to match there and the upper-case
 * folder part as typed, where an existing folder stands for everything in it.
 */
#include "tools/command/file_spec.h"

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/drives.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "tools/command/command_line.h"
#include "tools/command/dos_path_parts.h"
#include "tools/command/wildcard_name.h"

namespace command {

int ReadFileSpec(const std::string& param, FileSpec& spec) {
  spec = {};
  spec.pattern = "*.*";
  if (param.empty()) return dos::GetCurrentDir(-1, spec.folder);
  uint8_t attr = 0;
  if (!HasWildcards(param) && dos::GetAttr(param, attr) == 0 && (attr & dos::kAttrDirectory)) {
    spec.isFolder = true;
    spec.typed = base::AsciiUpper(param);
    if (spec.typed.back() != '\\' && spec.typed.back() != ':') spec.typed += '\\';
    return dos::FullPath(param, spec.folder);
  }
  PathParts parts = SplitDosPath(param);
  spec.typed = base::AsciiUpper(parts.folder);
  if (!parts.name.empty()) spec.pattern = base::AsciiUpper(parts.name);
  std::string folder = parts.folder.empty() ? "." : parts.folder;
  // A bare C: means the current folder of that drive, written out here as "C:.".
  if (folder.back() == ':') folder += ".";
  int error = dos::FullPath(folder, spec.folder);
  if (error != 0) return error;
  error = dos::DriveReady(dos::DriveOfPath(spec.folder));
  if (error == 0 && !dos::DirExists(spec.folder)) error = dos::kErrPathNotFound;
  return error;
}

}  // namespace command
