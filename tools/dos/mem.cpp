// MEM: the memory of the machine in DOS's table. The programs of this system
// run beside each other in the host's memory, not in 640K: conventional
// memory is shown free, and extended memory is the host's memory (from
// /proc/meminfo), used and available.
//
//   MEM [/C] [/D] [/F] [/P]
#include <cstdio>
#include <fstream>
#include <string>

#include "base/text.h"
#include "tools/dos/tool_support.h"

namespace dostools {
namespace {

constexpr long long kConventionalK = 640;

// Both values count units of 1024 bytes. They stay 0 when /proc/meminfo cannot be opened or lacks
// the name, and the table then shows 0K.
struct HostMemory {
  long long totalK = 0;
  long long availableK = 0;
};

HostMemory ReadHostMemory() {
  HostMemory memory;
  std::ifstream in("/proc/meminfo");
  std::string name;
  long long value = 0;
  std::string unit;
  // Takes a line as name, number and unit. The loop ends at the first entries without a unit,
  // where the next name is read as the unit and the number that should follow is not one; the two
  // names wanted here stand near the top, before those.
  while (in >> name >> value >> unit) {
    if (name == "MemTotal:") memory.totalK = value;
    if (name == "MemAvailable:") memory.availableK = value;
  }
  return memory;
}

// A text wider than the column is kept whole, so it pushes the row out and loses no digits.
std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string PadLeft(const std::string& text, size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string K(long long kilobytes) { return base::GroupThousands(kilobytes) + "K"; }

// The widths add up to 16 + 3 * 13 = 55, the same as Rule() and the heading; change them together.
std::string Row(const std::string& name, long long total, long long used, long long free) {
  return PadRight(name, 16) + PadLeft(K(total), 13) + PadLeft(K(used), 13) + PadLeft(K(free), 13);
}

std::string Rule() {
  return std::string(16, '-') + "  " + std::string(11, '-') + "  " + std::string(11, '-') + "  " +
         std::string(11, '-');
}

}  // namespace

int MemCommand(const ToolCall& call) {
  command::Arguments args = ReadArguments(call.tail);
  // The accepted switches are not looked at again: the table is the same with or without them.
  if (RefuseSwitches(call, args, {"C", "D", "F", "P", "CLASSIFY", "DEBUG", "FREE", "PAGE"}))
    return 1;
  HostMemory host = ReadHostMemory();
  // Used is worked out from the other two, so used and free add up to the total in the row: 16000K
  // with 6000K available gives 10000K used.
  long long usedK = host.totalK - host.availableK;
  SayLine(call, "");
  // The signs take 3 of each 13 columns, which leaves 10 for the word.
  SayLine(call, PadRight("Memory Type", 16) + PadLeft("Total", 13) + "  =" + PadLeft("Used", 10) +
                    "  +" + PadLeft("Free", 10));
  SayLine(call, Rule());
  SayLine(call, Row("Conventional", kConventionalK, 0, kConventionalK));
  SayLine(call, Row("Upper", 0, 0, 0));
  SayLine(call, Row("Reserved", 0, 0, 0));
  SayLine(call, Row("Extended (XMS)", host.totalK, usedK, host.availableK));
  SayLine(call, Rule());
  // Conventional memory counts as wholly free, so it adds 640K to total and free and nothing to
  // used.
  SayLine(call, Row("Total memory", kConventionalK + host.totalK, usedK,
                    kConventionalK + host.availableK));
  SayLine(call, "");
  SayLine(call, Row("Total under 1 MB", kConventionalK, 0, kConventionalK));
  SayLine(call, "");
  SayLine(call, "Largest executable program size" + PadLeft(K(kConventionalK), 11) + " (" +
                    base::GroupThousands(kConventionalK * 1024) + " bytes)");
  SayLine(call, "Largest free upper memory block" + PadLeft(K(0), 11) + " (0 bytes)");
  return 0;
}

}  // namespace dostools
