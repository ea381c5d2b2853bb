// Proving that new files can be made where a DOS path points, before a file
// operation writes there.
#pragma once

#include <string_view>

namespace dos {

// Creates and removes a probe file in the nearest existing folder of
// dosPath. The probe's host name is one no DOS name stands for and no other
// process uses; it is made exclusively, so that no file of the user is ever
// touched, and it is always removed. Returns 0 when the folder takes new
// files, else 3 (a file on the way), 5, 15, 39, 150, 152 or 162.
int ProbeWrite(std::string_view dosPath);

}  // namespace dos
