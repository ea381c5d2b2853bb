/*
 * Finds the existing entry that a new host name would meet, working from a listing that is read on
 * first use and kept in the caller's FolderIndex. Both public functions go through Load, so the
 * folder is listed once, however many names are looked up.
 */
#include "tools/command/files/folder_index.h"

#include <strings.h>

#include "base/text.h"
#include "tools/command/parse/command_line.h"

namespace command {
namespace {

void Load(FolderIndex& index) {
  if (index.loaded) return;
  index.names.clear();
  dos::FolderNames(index.hostFolder, index.names);
  index.loaded = true;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string ExistingHostName(FolderIndex& index, std::string_view hostName) {
  Load(index);
  for (const dos::NameEntry& entry : index.names)
    if (entry.hostName == hostName) return entry.hostName;
  for (const dos::NameEntry& entry : index.names)
    if (EqualNoCase(entry.hostName, hostName)) return entry.hostName;
  // A name such as longna~1.txt can equal no host name yet, upper-cased, be the DOS name
  // LONGNA~1.TXT of a longer-named entry.
  if (dos::IsValidShortName(hostName)) {
    std::string dosName = base::AsciiUpper(hostName);
    for (const dos::NameEntry& entry : index.names)
      if (entry.dosName == dosName) return entry.hostName;
  }
  return {};
}

void AddToIndex(FolderIndex& index, std::string_view hostName) {
  Load(index);
  // A name that already meets an entry adds nothing, so recording it twice is harmless.
  if (ExistingHostName(index, hostName).empty())
    index.names.push_back({std::string(hostName), base::AsciiUpper(hostName)});
}

}  // namespace command
