// Where the aliases handed out in a folder are kept, so that a file keeps
// its alias while it exists whatever happens to its neighbours:
//   - with the file, in the extended attribute user.tambril.alias
//     ("ALIAS~N.EXT <inode of its folder>": an alias is valid only in the
//     folder it was given in);
//   - and in the folder's record, user.tambril.aliases: the session that
//     wrote it, then an alias and a host name for every alias stored in the
//     folder. The record says which files have an alias of their own (so
//     that naming a folder reads no file's attributes but theirs), and while
//     its session lasts, the aliases of files that are gone stay reserved:
//     they are not handed to another file of the folder.
// Where the file system keeps no extended attributes, nothing is stored.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace dos {

struct FolderAliases {
  bool sameSession = false;    // written in this session
  bool readEveryFile = false;  // the record overflowed: every file may have an alias
  std::vector<std::pair<std::string, std::string>> entries;  // alias, host name
};

// The session: its machine segment (named in the environment) and the
// program that made it. Made on the first call, which attaches the machine:
// the main thread's before any reader thread names a folder.
const std::string& SessionTag();

// The folder's record (empty when it has none).
FolderAliases ReadFolderAliases(const std::string& hostFolder);
// Writes the record for this session.
void WriteFolderAliases(const std::string& hostFolder,
                        const std::vector<std::pair<std::string, std::string>>& entries);

// The alias stored with a file for the folder of inode folderInode; "" when
// it has none.
std::string ReadFileAlias(const std::string& hostPath, ino_t folderInode);
void WriteFileAlias(const std::string& hostPath, const std::string& alias, ino_t folderInode);

}  // namespace dos
