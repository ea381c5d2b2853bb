// F4: the attributes of the current file or of every marked file set as the
// dialog chose them. A symbolic link is never changed (nor what it points
// to), and an attribute that the host cannot give (a leading dot keeps a
// file hidden; a file system without extended attributes has no system or
// hidden flag) is named rather than reported done.
#pragma once

#include <cstdint>
#include <string>

#include "shell/filemgr/file_manager_state.h"

namespace filemgr {

// True when the pane must be read again.
bool SetAttributes(FileManagerState& fm);

// What setting `wanted` (S, H, R and A bits) on a host file left: the bits
// that differ from it afterwards, or kAttrLink when the path is a link and
// nothing was touched.
constexpr uint16_t kAttrLink = 0x100;
uint16_t ApplyAttributes(const std::string& hostPath, uint8_t wanted);

// "System, Hidden" for the bits given.
std::string AttributeNames(uint16_t bits);

}  // namespace filemgr
