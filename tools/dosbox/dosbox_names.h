// The 8.3 names DOSBox gives the entries of a host folder on a mounted drive.
// They are not the system's own aliases (host/dos/names.h): DOSBox keeps a
// name that fits 8.3 once blanks are taken out, in upper case, and gives
// every other name PREFIX~N.EXT, numbering the names of one prefix in the
// order the folder is read. A folder read now, while DOSBox does not run,
// reads in the order DOSBox reads it, so the names below are the ones a DOS
// program sees.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dosbox {

struct DosboxName {
  std::string hostName;
  std::string dosName;  // as DOSBox shows it
};

// The names of the entries of a folder in the order they are read; given the
// host names in that order, without "." and "..".
std::vector<DosboxName> NameInReadOrder(const std::vector<std::string>& hostNames);
// The same for a host folder; empty when it cannot be read.
std::vector<DosboxName> FolderDosboxNames(const std::string& hostFolder);

// DOSBox's name for an entry of a host folder; empty when it is not there.
std::string DosboxNameOf(const std::string& hostFolder, std::string_view hostName);
// The host name of the entry DOSBox calls dosName (compared without regard
// to case); empty when there is none.
std::string HostNameOf(const std::string& hostFolder, std::string_view dosName);

}  // namespace dosbox
