// libFuzzer target: ParseNumber, its forgiving form, the exponent guard and
// the displays of whatever value they read.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calc/entry/entry_validation.h"
#include "calc/entry/number_parse.h"
#include "calc/tables/display_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  calc::ParsedNumber parsed = calc::ParseNumber(text);
  // One past the end is a legal position, as empty text is refused at position 1, so the bound is
  // size + 1.
  if (parsed.errorPos < 0 || parsed.errorPos > static_cast<int>(size) + 1) std::abort();
  // A refused text must carry the value 0, so the display loop below still runs on a number when
  // parsing failed.
  if (!std::isfinite(parsed.value) || (parsed.errorPos != 0 && parsed.value != 0)) std::abort();
  if (!std::isfinite(calc::ParseNumberLenient(text))) std::abort();
  calc::CheckExponent(text, text);
  calc::CheckEntry(text);
  calc::DisplaySettings display;
  // One settings object serves the whole loop, and only displayDigits changes.
  for (int digits = 2; digits <= 15; ++digits) {
    display.displayDigits = digits;
    if (calc::RowValueText(parsed.value, display, true).empty()) std::abort();
  }
  return 0;
}
