// LABEL: shows, sets or removes the label of a drive (host/dos/drive/volume.h).
//
//   LABEL [drive:][label]

#include "base/text.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/drive/volume.h"
#include "host/dos/errors.h"
#include "tools/command/parse/command_line.h"
#include "tools/dos/tool_support.h"

namespace dostools {
namespace {

constexpr char kInvalidCharacters[] = "Invalid characters in volume label";
constexpr char kAskLabel[] = "Volume label (11 characters, ENTER for none)? ";
constexpr char kAskDelete[] = "Delete current volume label (Y/N)? ";

// Returns the exit code for LabelCommand. An empty label goes to SetVolumeLabel like any other,
// which is how the answer Y to the delete question takes the label away.
int SetLabel(const ToolCall& call, int drive, std::string label) {
  // The cut comes before the trim: a cut just after a blank inside the text would otherwise leave
  // that blank at the end of the label.
  if (label.size() > dos::kMaxLabel) label.resize(dos::kMaxLabel);
  label = std::string(base::TrimBlanks(label));
  if (!dos::IsValidLabel(label)) {
    SayLine(call, kInvalidCharacters);
    return 1;
  }
  int error = dos::SetVolumeLabel(drive, label);
  if (error == 0) return 0;
  SayLine(call, ErrorNaming(error, std::string(1, dos::DriveLetter(drive)) + ":"));
  return 1;
}

}  // namespace

int LabelCommand(const ToolCall& call) {
  std::string_view tail = base::TrimBlanks(call.tail);
  int drive = dos::GetCurrentDrive();
  // "A:WORK" picks drive A and leaves WORK as the label; "A:" alone leaves nothing, so the label
  // is shown and asked for.
  if (tail.size() >= 2 && tail[1] == ':') {
    drive = dos::DriveIndex(tail[0]);
    if (drive < 0) {
      SayLine(call, ErrorNaming(dos::kErrInvalidDrive, ""));
      return 1;
    }
    tail = base::TrimBlanks(tail.substr(2));
  }
  if (!tail.empty()) return SetLabel(call, drive, std::string(tail));

  dos::VolumeInfo volume;
  std::string letter(1, dos::DriveLetter(drive));
  int error = dos::GetVolume(drive, volume);
  if (error != 0) {
    SayLine(call, ErrorNaming(error, letter + ":"));
    return 1;
  }
  SayLine(call, volume.label.empty() ? " Volume in drive " + letter + " has no label"
                                     : " Volume in drive " + letter + " is " + volume.label);
  SayLine(call, " Volume Serial Number is " + dos::SerialText(volume.serial));
  Say(call, kAskLabel);
  std::string answer;
  // Without an answer the label stays as it is; the empty SayLine ends the prompt's line.
  if (!command::ReadLine(call.streams, answer)) {
    SayLine(call, "");
    return 1;
  }
  if (!base::TrimBlanks(answer).empty()) return SetLabel(call, drive, answer);
  // ENTER on a drive without a label has nothing to delete, so it succeeds without the second
  // question.
  if (volume.label.empty()) return 0;
  SayLine(call, "");
  if (!command::AskYesNo(call.streams, kAskDelete)) return 0;
  return SetLabel(call, drive, "");
}

}  // namespace dostools
