// The volume of a drive: its label and serial number, as DIR, VOL, TREE and
// LABEL show them. The label is kept with the drive's root folder in the
// extended attribute user.tambril.label; the serial number comes from the
// identity of that folder, so it is the same in every process and run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

constexpr size_t kMaxLabel = 11;

struct VolumeInfo {
  std::string label;  // upper case, empty when the drive has none
  uint32_t serial = 0;
};

// drive 0 = A:, -1 = the current drive. Errors: 15, 152.
int GetVolume(int drive, VolumeInfo& info);
// Sets the label (an empty label removes it). Errors: 15, 152, 150, 5 when the
// drive's folder cannot keep one.
int SetVolumeLabel(int drive, std::string_view label);

// True for a label DOS accepts: at most 11 characters, none of
// * ? / \ | . , ; : + = [ ] < > " and no control characters.
bool IsValidLabel(std::string_view label);

// "1E44-1BF6".
std::string SerialText(uint32_t serial);

}  // namespace dos
