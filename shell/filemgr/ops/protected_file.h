// The refusals that rename, delete and the attribute dialog share: a file
// that is read-only, hidden or a system file is not renamed or deleted
// without a word.
#pragma once

#include <cstdint>
#include <string>

namespace filemgr {

// When a search for the DOS path (directories and plain files) finds it
// read-only, hidden or system: "Sorry, DELETE or RENAME Denied" with its
// name, and false. Else true.
bool DenyIfProtected(const std::string& dosPath, const std::string& name);

// "Sorry, file is Hidden" (attribute 02h) or "Sorry, file is a System
// File" between the name and `text`, white on red; waits for a key.
void ShowProtectedFile(const std::string& name, uint8_t attr, const std::string& text);

// The attributes of a DOS path read from disk; 0 when it cannot be read.
uint8_t AttrOnDisk(const std::string& dosPath);
bool HiddenOrSystem(uint8_t attr);

}  // namespace filemgr
