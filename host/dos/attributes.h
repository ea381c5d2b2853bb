// DOS file attributes on host files.
//
// directory: the host type. read-only: the owner has no write permission
// (setting it removes every write permission bit, clearing it gives the
// owner write permission back). hidden: a leading dot in the host name or the
// stored flag. system, hidden and archive: stored in the extended attribute
// user.tambril.attr where the file system has them; a file without a stored
// value (or on a file system without them) has archive set when it is a
// file, and neither system nor hidden.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrVolume = 0x08;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;
constexpr uint8_t kAttrDevice = 0x40;
constexpr uint8_t kAttrAnyFile = 0x3F;  // every attribute a search can ask for

// Attributes of a DOS path. Errors: 2, 3, 15, 152.
int GetAttr(std::string_view path, uint8_t& attr);
// Sets read-only, hidden, system and archive (the directory and volume bits
// are ignored). Errors: 2, 3, 5, 15, 150, 152.
int SetAttr(std::string_view path, uint8_t attr);

// The same on a host path, for the DOS services built on them.
uint8_t HostAttr(const std::string& hostPath);
// From a status already read (a directory search reads many).
uint8_t HostAttrOf(const std::string& hostPath, const struct stat& st);
// The same for an entry of an open folder (name as in the folder, hostPath
// its whole path): the stored bits are looked up from the folder.
uint8_t HostAttrAt(int folderFd, const char* name, const std::string& hostPath,
                   const struct stat& st);
int SetHostAttr(const std::string& hostPath, uint8_t attr);
// Sets the archive flag when one is stored without it (a file was written).
void MarkArchive(const std::string& hostPath);

}  // namespace dos
