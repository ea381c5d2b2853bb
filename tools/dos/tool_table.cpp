/*
 * Finds the function that runs a DOS program by searching a fixed table for the program's name.
 */
#include <utility>

#include "tools/dos/dos_tool.h"

namespace dostools {

// The match is exact: "TREE" is found, "tree" or "TREE.COM" gives nullptr, so callers must test
// the result.
Tool ToolNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, Tool> kTable[] = {
      {"ATTRIB", AttribCommand}, {"CHOICE", ChoiceCommand}, {"DELTREE", DeltreeCommand},
      {"FIND", FindCommand},     {"LABEL", LabelCommand},   {"MEM", MemCommand},
      {"MORE", MoreCommand},     {"MOVE", MoveCommand},     {"SORT", SortCommand},
      {"SUBST", SubstCommand},   {"TREE", TreeCommand},     {"XCOPY", XcopyCommand},
  };
  for (const auto& [toolName, tool] : kTable)
    if (toolName == name) return tool;
  return nullptr;
}

}  // namespace dostools
