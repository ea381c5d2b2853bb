#include "host/dos/devices.h"

#include <string>

#include "base/text.h"
#include "host/printer.h"

namespace dos {
namespace {

// PRN and LPT1 go to the host printer unless a program sets its own hook.
PrinterHook printerHook = host::SystemPrinterHook();

}  // namespace

Device DeviceOfName(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  // "LPT1:" as the whole name, as DOS commands write it.
  if (base.size() > 1 && base.back() == ':' && base.size() == name.size()) base.remove_suffix(1);
  std::string upper = base::AsciiUpper(base);
  if (upper == "NUL") return Device::kNul;
  if (upper == "CON") return Device::kCon;
  if (upper == "PRN" || upper == "LPT1") return Device::kPrinter;
  return Device::kNone;
}

Device DeviceOf(std::string_view path) {
  size_t cut = path.find_last_of("\\/");
  std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  if (cut == std::string_view::npos && name.size() >= 2 && name[1] == ':' &&
      DeviceOfName(name) == Device::kNone) {
    name.remove_prefix(2);  // "C:NUL"
  }
  return DeviceOfName(name);
}

void SetPrinterHook(PrinterHook hook) { printerHook = hook; }

PrinterHook GetPrinterHook() { return printerHook; }

}  // namespace dos
