// Making the folders a copy target needs.
#pragma once

#include <string>

namespace filemgr {

// Makes every missing folder of the target's directory part (up to its last
// "\"), from the drive down. False when the drive fails the write probe.
bool MakePath(const std::string& target);

}  // namespace filemgr
