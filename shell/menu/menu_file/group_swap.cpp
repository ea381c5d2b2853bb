/*
 * Exchanges two groups by cutting the menu into three parts, giving each group's section the
 * other's tag, and weaving the sections back in at their new letters. SwapGroups drives this:
 * SplitForSwap sorts the lines into parts, these go out to three part files and are read back,
 * MergeSwapped rebuilds the menu, and ReplaceMenuFile puts it in place. Every error return comes
 * before that last step.
 */
#include "shell/menu/menu_file/group_swap.h"

#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/menu_replace.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/run/interpreter.h"

namespace menu {
namespace {

constexpr size_t kSwapLineMax = 255;
// The parts of the menu while two groups trade places, in the start directory.
std::string FirstPart() { return JoinDir(shell.startDir, "tambril1.$$$"); }
std::string SecondPart() { return JoinDir(shell.startDir, "tambril2.$$$"); }
std::string RestPart() { return JoinDir(shell.startDir, "tambril3.$$$"); }

// The letter of a "[X]" header of a group A to L, else 0.
char HeaderLetter(const std::string& line) {
  if (line.size() < 3 || line[0] != '[' || line[2] != ']') return 0;
  return line[1] >= 'A' && line[1] <= 'L' ? line[1] : 0;
}

// A section under its new tag; an empty group (a header and at most one more
// line) becomes the default header of its new letter.
void Retag(std::vector<std::string>& section, const std::string& newTag) {
  // A missing section has size 0 and also ends here, so the group comes into being: an absent
  // group retagged "[C]" yields the single line "[C] Group C".
  if (section.size() <= 2) {
    section.assign(1, newTag + " Group " + newTag[1]);
    return;
  }
  section[0].replace(0, 3, newTag);
}

}  // namespace

SwapParts SplitForSwap(const std::vector<std::string>& lines, const std::string& firstTag,
                       const std::string& secondTag) {
  SwapParts parts;
  // Lines ahead of the first header stay in the rest; after that a line goes where the latest
  // header sent it.
  std::vector<std::string>* target = &parts.rest;
  for (const std::string& line : lines) {
    if (line.compare(0, 1, "[") == 0) {
      if (line.compare(0, 3, firstTag) == 0) {
        target = &parts.first;
      } else if (line.compare(0, 3, secondTag) == 0) {
        target = &parts.second;
      } else {
        target = &parts.rest;
      }
    }
    target->push_back(line);
  }
  Retag(parts.first, secondTag);
  Retag(parts.second, firstTag);
  return parts;
}

std::vector<std::string> MergeSwapped(const std::vector<std::string>& rest,
                                      const std::vector<std::string>& atFirst,
                                      const std::vector<std::string>& atSecond,
                                      const std::string& firstTag, const std::string& secondTag) {
  std::vector<std::string> out;
  bool firstDone = false, secondDone = false;
  // Puts in each pending section whose letter comes before the given one. When C and D are
  // swapped, both wait until the header of E, and C goes in first; that is why firstTag must hold
  // the earlier letter.
  auto insertBefore = [&](char letter) {
    if (!firstDone && firstTag[1] < letter) {
      out.insert(out.end(), atFirst.begin(), atFirst.end());
      firstDone = true;
    }
    if (!secondDone && secondTag[1] < letter) {
      out.insert(out.end(), atSecond.begin(), atSecond.end());
      secondDone = true;
    }
  };
  for (const std::string& line : rest) {
    char letter = HeaderLetter(line);
    if (letter != 0) insertBefore(letter);
    out.push_back(line);
  }
  // Z lies beyond L, so a section with no later header after it, such as that of L, still gets in
  // at the end.
  insertBefore('Z');
  return out;
}

int SwapGroups(const std::string& firstTag, const std::string& secondTag) {
  std::vector<std::string> lines;
  int error = ReadTextLines(MenuFile(), kSwapLineMax, lines);
  if (error != 0) return error;
  SwapParts parts = SplitForSwap(lines, firstTag, secondTag);
  if ((error = WriteWholeFile(FirstPart(), JoinTextLines(parts.first), false)) != 0 ||
      (error = WriteWholeFile(SecondPart(), JoinTextLines(parts.second), false)) != 0 ||
      (error = WriteWholeFile(RestPart(), JoinTextLines(parts.rest), false)) != 0) {
    return error;
  }
  std::vector<std::string> first, second, rest;
  if ((error = ReadTextLines(FirstPart(), kSwapLineMax, first)) != 0 ||
      (error = ReadTextLines(SecondPart(), kSwapLineMax, second)) != 0 ||
      (error = ReadTextLines(RestPart(), kSwapLineMax, rest)) != 0) {
    return error;
  }
  // The second group's lines now carry the first tag, so they go in at the first place.
  std::vector<std::string> merged = MergeSwapped(rest, second, first, firstTag, secondTag);
  if ((error = WriteWholeFile(MenuTempFile(), JoinTextLines(merged), false)) != 0) return error;
  RunInterpreter("del " + SecondPart());
  RunInterpreter("del " + FirstPart());
  RunInterpreter("del " + RestPart());
  ReplaceMenuFile();
  shell.commandCode = kCmdSwapped;
  shell.entryNo = 1;
  return 0;
}

}  // namespace menu
