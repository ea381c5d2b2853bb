/*
 * Runs command lines and builds the prompt. RunLine splits a line into pipe segments and takes out
 * their redirections; RunSegment opens those and hands the bare command to RunCommand, which picks
 * a drive change, an internal command or a program. Streams are passed by value down to the
 * segment, so a redirection ends with it, while ERRORLEVEL and the exit request live in the shared
 * Interpreter.
 */
#include "tools/command/interpreter.h"

#include <unistd.h>

#include "base/text.h"
#include "host/clock.h"
#include "host/dos/dirs.h"
#include "host/dos/error_text.h"
#include "host/dos/errors.h"
#include "tools/command/error_report.h"
#include "tools/command/internal_commands.h"
#include "tools/command/interrupt.h"
#include "tools/command/messages.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/redirection.h"
#include "tools/command/program/program_launch.h"

namespace command {
namespace {

constexpr char kPipeError[] = "Intermediate file error during pipe";

// Tested on the whole line before it is split, so that | and > in a remark do nothing.
bool IsRemark(std::string_view text) {
  ParsedCommand parsed = ParseCommand(text);
  return parsed.kind == CommandKind::kInternal && parsed.name == "REM";
}

// Opens the segment's redirections over the streams it would have had.
// Prints the DOS message and returns false when one cannot be opened.
bool OpenRedirections(const Redirection& redirection, Streams& streams, OpenedTarget& input,
                      OpenedTarget& output) {
  // Messages go to the streams as they were before any redirection of this segment.
  Streams report = streams;
  if (!redirection.input.empty()) {
    int error = OpenInputTarget(redirection.input, input);
    if (error != 0) {
      ReportDosError(report, error, redirection.input);
      return false;
    }
    streams.in = input.fd;
  }
  if (!redirection.output.empty()) {
    int error = OpenOutputTarget(redirection.output, redirection.append, output);
    if (error != 0) {
      // Error 5 (access denied) on an output target is worded as a file creation error; other
      // errors keep their own text.
      SayLine(report,
              error == 5 ? msg::kFileCreationError : dos::ErrorText(error, redirection.output));
      return false;
    }
    streams.out = output.fd;
  }
  return true;
}

void RunSegment(Interpreter& interp, const Segment& segment, Streams streams) {
  OpenedTarget input, output;
  if (OpenRedirections(segment.redirection, streams, input, output)) {
    // Failed writes are now noted for the redirected file instead of the pipe. The pointer refers
    // to a local, so these streams must not outlive this call.
    if (output.fd >= 0) streams.writeError = &output.writeError;
    RunCommand(interp, segment.text, streams);
  }
  CloseTarget(input);
  int error = CloseTarget(output);
  // Output cut short (a full disk) is reported as DOS reports a failed write.
  if (error == 0 && output.writeError != 0) {
    error = dos::ErrorFromErrno(output.writeError);
    interp.errorLevel = 1;
  }
  // This goes to the console, since the segment's own output may be the very file that failed.
  if (error != 0) ReportDosError(Streams{0, ConsoleOut()}, error, segment.redirection.output);
}

// Keeps the last two digits, zero-filled: 7 gives "07" and 105 gives "05".
std::string TwoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

std::string PromptCode(char code) {
  switch (code) {
    case 'P':
      return dos::CurrentPath();
    case 'N':
      return std::string(1, static_cast<char>('A' + dos::GetCurrentDrive()));
    case 'G':
      return ">";
    case 'L':
      return "<";
    case 'B':
      return "|";
    case 'Q':
      return "=";
    case '$':
      return "$";
    case '_':
      return "\r\n";
    case 'E':
      return "\x1b";
    case 'H':
      return "\b";
    case 'V':
      return msg::kVersion;
    case 'T': {
      host::DosDateTime now = host::DosNow();
      return TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second) + "." +
             TwoDigits(now.hundredths);
    }
    case 'D': {
      static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
      host::DosDateTime now = host::DosNow();
      return std::string(kDays[now.dayOfWeek % 7]) + " " + TwoDigits(now.month) + "-" +
             TwoDigits(now.day) + "-" + std::to_string(now.year);
    }
    default:
      return {};
  }
}

}  // namespace

void RunLine(Interpreter& interp, std::string_view line, const Streams& streams) {
  std::string_view text = base::TrimBlanks(line);
  while (!text.empty() && (text.front() == '@' || text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  if (text.empty() || text.front() == ':' || IsRemark(text)) return;

  std::vector<std::string> parts = SplitPipeline(text);
  // The whole line is checked before anything runs, so "DIR | | SORT" prints the syntax error
  // without running DIR.
  for (const std::string& part : parts) {
    if (parts.size() > 1 && base::TrimBlanks(part).empty()) {
      SayLine(streams, msg::kSyntaxError);
      return;
    }
  }
  std::vector<Segment> segments;
  for (const std::string& part : parts) {
    segments.push_back(ExtractRedirections(part));
    if (!segments.back().ok) {
      SayLine(streams, msg::kSyntaxError);
      return;
    }
  }

  // Pipes go through files: each segment runs to its end before the next one starts reading.
  // pipeIn is the file the previous segment filled, and pipeOut the one this segment fills, or -1
  // for the last.
  int pipeIn = -1;
  for (size_t i = 0; i < segments.size() && !interp.exitRequested && !InterruptPending(); ++i) {
    Streams own = streams;
    if (pipeIn >= 0) own.in = pipeIn;
    int pipeOut = -1;
    int pipeError = 0;
    if (i + 1 < segments.size()) {
      pipeOut = OpenPipeFile();
      if (pipeOut < 0) {
        SayLine(streams, kPipeError);
        break;
      }
      own.out = pipeOut;
      own.writeError = &pipeError;
    }
    RunSegment(interp, segments[i], own);
    if (pipeError != 0) {
      SayLine(Streams{0, ConsoleOut()}, kPipeError);
      interp.errorLevel = 1;
      // Only pipeOut is closed here; pipeIn is still open and is closed after the loop.
      close(pipeOut);
      break;
    }
    if (pipeIn >= 0) close(pipeIn);
    pipeIn = pipeOut;
    // The file offset stands at the end of what was written, so the next segment would read
    // nothing without this.
    if (pipeIn >= 0) lseek(pipeIn, 0, SEEK_SET);
  }
  if (pipeIn >= 0) close(pipeIn);
}

void RunCommand(Interpreter& interp, std::string_view text, const Streams& streams) {
  ParsedCommand parsed = ParseCommand(text);
  switch (parsed.kind) {
    case CommandKind::kEmpty:
      return;
    case CommandKind::kDrive:
      ChangeDrive(interp, parsed.name, streams);
      return;
    case CommandKind::kInternal: {
      Invocation call{parsed.name, parsed.tail, SplitWords(parsed.tail, WordRules::kInternal),
                      streams};
      FindInternal(parsed.name)(interp, call);
      return;
    }
    case CommandKind::kExternal:
      RunExternal(interp, parsed, streams, false);
      return;
  }
}

std::string PromptText(const Interpreter& interp) {
  std::string format = GetVar(interp.env, "PROMPT");
  if (format.empty()) format = "$P$G";
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '$' && i + 1 < format.size()) {
      out += PromptCode(base::AsciiUpper(format[++i]));
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace command
