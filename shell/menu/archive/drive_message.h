// The message for a drive that refused a write, by the DOS error it gave.
#pragma once

#include <cstdint>
#include <string>

namespace menu {

struct DriveMessage {
  std::string text;
  uint8_t colour;  // on red
};

// `drivePrefix` is the drive letter and its colon ("C:"):
//   5    "Can not WRITE to this Drive, C:"       white
//   11, 162  "Drive C Not Formated!!"           white
//   150  "Drive C Is Write Protected!!"         white
//   152  "Drive C Not Ready!!"                  white
//   any other  "Error Writing To Drive C"       yellow
DriveMessage DriveWriteMessage(int dosError, const std::string& drivePrefix);

}  // namespace menu
