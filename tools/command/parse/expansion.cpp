/*
 * Expands a batch line in one pass from left to right. Inserted values go straight to the output
 * and are not scanned again, so a percent sign inside a value stays.
 */
#include "tools/command/parse/expansion.h"

namespace command {

std::string ExpandBatchLine(std::string_view line, const std::vector<std::string>& params,
                            const Environment& env) {
  std::string out;
  size_t pos = 0;
  while (pos < line.size()) {
    char c = line[pos];
    if (c != '%') {
      out += c;
      ++pos;
      continue;
    }
    if (pos + 1 >= line.size()) break;  // a lone "%" at the end
    char next = line[pos + 1];
    if (next == '%') {
      out += '%';
      pos += 2;
    } else if (next >= '0' && next <= '9') {
      size_t index = static_cast<size_t>(next - '0');
      if (index < params.size()) out += params[index];
      pos += 2;
    } else {
      size_t close = line.find('%', pos + 1);
      if (close == std::string_view::npos) {
        // Only the sign is skipped and the text after it is copied as usual: "50% OFF" becomes "50
        // OFF".
        ++pos;  // no closing sign: drop the "%"
      } else {
        out += GetVar(env, line.substr(pos + 1, close - pos - 1));
        pos = close + 1;
      }
    }
  }
  return out;
}

}  // namespace command
