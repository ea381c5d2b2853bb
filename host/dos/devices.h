// The DOS devices that exist in every folder: NUL, CON, PRN and LPT1. A name
// is a device when its name part is one of them, whatever its extension
// ("NUL.TXT" is NUL), as DOS has it.
#pragma once

#include <cstddef>
#include <string_view>

namespace dos {

enum class Device { kNone, kNul, kCon, kPrinter };

// The device a DOS path's last component names, kNone for a file.
Device DeviceOf(std::string_view path);
// The same for a single name (no folder part).
Device DeviceOfName(std::string_view name);

// Where writes to PRN and LPT1 go. write returns 0 or a DOS error (160
// device write fault, 159 out of paper, 152 off line); close ends a print job
// when the device handle is closed, with 0 or the error of the job's end (a
// printer command that failed), which the close then reports. Without a hook
// the printer is off line: writes fail with 152.
struct PrinterHook {
  int (*write)(const void* data, size_t size) = nullptr;
  int (*close)() = nullptr;
};
void SetPrinterHook(PrinterHook hook);
PrinterHook GetPrinterHook();

}  // namespace dos
