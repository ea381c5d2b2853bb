// DOS file handles and the file services that go by name.
//
// Handles are small numbers (0, 1 and 2 are standard input, output and
// error). Read-only files (attributes.h) refuse writing with 5 even for root,
// and a write-protected drive refuses every change with 150.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dos {

enum OpenMode { kOpenRead = 0, kOpenWrite = 1, kOpenReadWrite = 2 };
enum SeekFrom { kSeekStart = 0, kSeekCurrent = 1, kSeekEnd = 2 };

// Creates or truncates a file (with attribute attr: read-only, hidden,
// system, archive). Errors: 3, 5 (a directory, or read-only), 4, 15, 150,
// 152, 39.
int Create(std::string_view path, int& handle, uint8_t attr = 0);
// Creates a file that must not exist yet (5 when it does).
int CreateNew(std::string_view path, int& handle, uint8_t attr = 0);
// Opens an existing file or device. Errors: 2, 3, 4, 5 (a directory, or
// writing a read-only file), 15, 150 (writing), 152.
int Open(std::string_view path, OpenMode mode, int& handle);
// done is the count moved; reading at the end gives 0 with done 0.
int Read(int handle, void* buffer, size_t count, size_t& done);
// Errors: 6, 5 (handle opened for reading), 39 disk full, 160 printer.
int Write(int handle, const void* data, size_t count, size_t& done);
int Seek(int handle, int64_t offset, SeekFrom from, int64_t& position);
int Close(int handle);

// Packed DOS date and time of an open file; a time set stays after close.
int GetFileTime(int handle, uint32_t& packed);
int SetFileTime(int handle, uint32_t packed);
// The same by name.
int GetFileTimeByName(std::string_view path, uint32_t& packed);
int SetFileTimeByName(std::string_view path, uint32_t packed);
// File size by name, capped as a search caps it.
int GetFileSize(std::string_view path, int32_t& size);

// DOS rename by name: may move a file or folder to another folder of the same
// drive. Wildcards name no file. Errors: 2 source missing (or with wildcards),
// 3 a folder missing or a new name DOS refuses, 5 the target exists, 17
// another drive, 150, 15, 152.
int Rename(std::string_view from, std::string_view to);
// Deletes one file; wildcards name no file (2). Errors: 2, 3, 5 (a directory,
// a device or read-only), 150, 15, 152.
int Delete(std::string_view path);

// True when path names an existing file or a device in an existing folder
// (DOS's IF EXIST).
bool FileExists(std::string_view path);

}  // namespace dos
