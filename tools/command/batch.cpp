/*
 * Keeps the running batch files as a stack of frames in interp.batches and feeds their lines to
 * RunLine. RunBatchFile reads a file and either pushes a frame and runs it with RunFrame, or
 * replaces the top frame and lets the loop already running go on with it. Each frame's next is the
 * index of the line to run; GOTO steers a file by changing it. A line may itself start batch
 * files, so references into the stack do not outlast RunLine.
 */
#include "tools/command/batch.h"

#include <fcntl.h>
#include <unistd.h>

#include "base/text.h"
#include "host/dos/path.h"
#include "host/files/whole_file.h"
#include "tools/command/error_report.h"
#include "tools/command/interrupt.h"
#include "tools/command/messages.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/expansion.h"
#include "tools/command/parse/redirection.h"

namespace command {
namespace {

bool EndsLabel(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '=' || c == '+';
}

// Cuts the label at its first separator and then to 8 characters, in upper case: LongLabel1 and
// LongLabel2 both give LONGLABE and so count as the same label.
std::string LabelKey(std::string_view label) {
  size_t end = 0;
  while (end < label.size() && !EndsLabel(label[end])) ++end;
  return base::AsciiUpper(label.substr(0, std::min<size_t>(end, 8)));
}

void RunBatchLine(Interpreter& interp, size_t frameIndex) {
  BatchFrame& frame = interp.batches[frameIndex];
  // next moves on before the line runs, so that a GOTO in the line can set it and have the last
  // word. The line is copied because the frame may be replaced while it runs.
  std::string raw = frame.lines[frame.next++];
  std::string_view text = base::TrimBlanks(raw);
  if (text.empty() || text.front() == ':') return;
  bool quiet = text.front() == '@';
  std::string line = ExpandBatchLine(text, frame.params, interp.env);
  // Copied out of the frame, since RunLine can grow the stack and leave frame dangling.
  Streams streams = frame.streams;
  if (interp.echoOn && !quiet && !base::TrimBlanks(line).empty())
    Say(streams, "\r\n" + PromptText(interp) + line + "\r\n");
  RunLine(interp, line, streams);
}

// After a Ctrl-C: asks on the console whether to end the batch files.
void CheckInterrupt(Interpreter& interp) {
  if (!TakeInterrupt()) return;
  Streams console{ConsoleIn(), ConsoleOut()};
  // One key answers, as in DOS; it is shown after the question.
  if (AskKey(console, "Terminate batch job (Y/N)? ", "YN") == 'Y') interp.batchesAborted = true;
}

// Runs the frame at frameIndex to its end (its content may be replaced on
// the way by a chained batch file), then removes it.
void RunFrame(Interpreter& interp, size_t frameIndex) {
  // The size is tested and the frame looked up anew in each round, because the line just run may
  // have moved or replaced it.
  while (!interp.exitRequested && interp.batches.size() > frameIndex) {
    CheckInterrupt(interp);
    if (interp.batchesAborted) break;
    BatchFrame& frame = interp.batches[frameIndex];
    if (frame.next >= frame.lines.size()) break;
    RunBatchLine(interp, frameIndex);
  }
  interp.batches.resize(frameIndex);
  // batchesAborted stays set until the outermost file has ended, so that one Y ends all nested
  // files. Echo is turned back on for the prompt.
  if (interp.batches.empty()) {
    interp.echoOn = true;
    interp.batchesAborted = false;
  }
}

}  // namespace

std::vector<std::string> BatchLines(std::string_view text) {
  size_t stop = text.find('\x1a');
  if (stop != std::string_view::npos) text = text.substr(0, stop);
  std::vector<std::string> lines;
  size_t start = 0;
  // Blank lines are kept, but a line end at the very end adds none: "a\r\n\r\nb\r\n" gives "a", ""
  // and "b".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Searches from the top, so the first of several equal labels wins. An empty label gives -1, which
// keeps a bare ":" line from matching.
int FindLabel(const std::vector<std::string>& lines, std::string_view label) {
  while (!label.empty() && label.front() == ':') label.remove_prefix(1);
  std::string key = LabelKey(label);
  if (key.empty()) return -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view text = base::TrimBlanks(lines[i]);
    if (text.empty() || text.front() != ':') continue;
    if (LabelKey(text.substr(1)) == key) return static_cast<int>(i);
  }
  return -1;
}

void RunBatchFile(Interpreter& interp, const std::string& dosPath, std::vector<std::string> params,
                  const Streams& streams, bool call) {
  std::string host;
  std::string text;
  int error = dos::ResolvePath(dosPath, host, true);
  if (error != 0 || !host::ReadWholeFile(host, text)) {
    SayLine(streams, msg::kBatchFileMissing);
    return;
  }
  BatchFrame frame;
  frame.dosPath = dosPath;
  frame.lines = BatchLines(text);
  frame.params = std::move(params);
  frame.streams = streams;

  // A batch file started with other streams, for example with its output redirected, gets a frame
  // of its own even without CALL, so that the running file keeps its streams.
  bool chain = !call && !interp.batches.empty() && interp.batches.back().streams.in == streams.in &&
               interp.batches.back().streams.out == streams.out;
  if (chain) {
    interp.batches.back() = std::move(frame);  // the running loop goes on with it
    return;
  }
  interp.batches.push_back(std::move(frame));
  RunFrame(interp, interp.batches.size() - 1);
}

}  // namespace command
