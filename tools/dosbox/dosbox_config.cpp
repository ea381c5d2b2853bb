#include "tools/dosbox/dosbox_config.h"

#include "base/text.h"

namespace dosbox {
namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// Text for a line of the autoexec batch file: a "%" stays a "%" (the batch
// file would expand it), and a control character, which would end or break
// the line, becomes a blank.
std::string BatchText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '%') {
      out += "%%";
    } else {
      out += IsControl(c) ? ' ' : c;
    }
  }
  return out;
}

bool IsAutoexecHeader(std::string_view line) {
  return base::AsciiUpper(base::TrimBlanks(line)) == "[AUTOEXEC]";
}

bool IsSectionHeader(std::string_view line) {
  std::string_view text = base::TrimBlanks(line);
  return text.size() >= 2 && text.front() == '[' && text.back() == ']';
}

// The template's lines outside [autoexec], and those inside it.
void SplitTemplate(std::string_view text, std::string& sections, std::string& autoexec) {
  bool inAutoexec = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsSectionHeader(line)) inAutoexec = IsAutoexecHeader(line);
    if (inAutoexec) {
      if (!IsAutoexecHeader(line) && !base::TrimBlanks(line).empty())
        autoexec += std::string(line) + "\n";
    } else {
      sections += std::string(line) + "\n";
    }
  }
}

std::string Drive(char letter) { return std::string(1, letter) + ":"; }

std::string RunFile(const DosboxRun& run, const char* name) {
  return Drive(run.drives.runLetter) + "\\" + name;
}

std::string MountRunDrive(const DosboxRun& run) {
  return "mount " + std::string(1, run.drives.runLetter) + " \"" + BatchText(run.runFolder) +
         "\" >NUL\n";
}

std::string Mounts(const DosboxRun& run) {
  std::string out;
  for (const Mount& m : run.drives.mounts) {
    out += "mount " + std::string(1, m.letter) + " \"" + BatchText(m.root) + "\"";
    out += m.cdrom ? " -t cdrom >NUL\n" : " >NUL\n";
  }
  return out;
}

std::string Environment(const DosboxRun& run) {
  std::string out;
  for (const auto& [name, value] : run.environment)
    out += "set " + BatchText(name) + "=" + BatchText(value) + "\n";
  return out;
}

std::string Directories(const DosboxRun& run) {
  std::string out;
  for (const auto& [letter, dir] : run.directories) {
    out += Drive(letter) + "\n";
    if (!dir.empty()) out += "cd " + BatchText(dir) + "\n";
  }
  return out;
}

std::string ProgramLine(const DosboxRun& run) {
  std::string line = BatchText(run.program);
  if (!run.arguments.empty()) line += " " + BatchText(run.arguments);
  if (run.feedInput) line += " <" + RunFile(run, kInputFile);
  if (run.captureOutput) line += " >" + RunFile(run, kOutputFile);
  return line + "\n";
}

// ERRORLEVEL in three digits: IF ERRORLEVEL n holds for codes of n or more,
// so each digit is the highest one that still holds once the digits before
// it are set ("if errorlevel %H%%T%5" is "if errorlevel 025" for H=0, T=2).
// DOSBox reads n as a byte, so a test past 255 (260 and up, 256 and up) is
// kept from being made.
std::string ExitCodeDigits() {
  std::string out = "set TAMBRIL_H=0\n";
  for (int h = 1; h <= 2; ++h)
    out += "if errorlevel " + std::to_string(h) + "00 set TAMBRIL_H=" + std::to_string(h) + "\n";
  out += "set TAMBRIL_T=0\n";
  for (int t = 1; t <= 9; ++t) {
    if (t > 5) out += "if not \"%TAMBRIL_H%\"==\"2\" ";
    out += "if errorlevel %TAMBRIL_H%" + std::to_string(t) +
           "0 set TAMBRIL_T=" + std::to_string(t) + "\n";
  }
  out += "set TAMBRIL_U=0\n";
  for (int u = 1; u <= 9; ++u) {
    if (u > 5) out += "if not \"%TAMBRIL_H%%TAMBRIL_T%\"==\"25\" ";
    out += "if errorlevel %TAMBRIL_H%%TAMBRIL_T%" + std::to_string(u) +
           " set TAMBRIL_U=" + std::to_string(u) + "\n";
  }
  return out;
}

// The exit code, then "cd" of the current drive (its letter comes first),
// then "cd" of every mounted drive in turn.
std::string Result(const DosboxRun& run) {
  std::string partial = RunFile(run, kPartialResultFile);
  std::string out = ExitCodeDigits();
  out += "echo %TAMBRIL_H%%TAMBRIL_T%%TAMBRIL_U%>" + partial + "\n";
  out += "cd>>" + partial + "\n";
  for (const Mount& m : run.drives.mounts) out += Drive(m.letter) + "\ncd>>" + partial + "\n";
  out += Drive(run.drives.runLetter) + "\n";
  out += "ren " + std::string(kPartialResultFile) + " " + kResultFile + "\n";
  return out;
}

}  // namespace

bool Quotable(std::string_view hostPath) {
  for (char c : hostPath)
    if (c == '"' || IsControl(c)) return false;
  return !hostPath.empty();
}

DosboxFiles MakeDosboxFiles(std::string_view templateText, const DosboxRun& run) {
  std::string sections, userAutoexec;
  SplitTemplate(templateText, sections, userAutoexec);
  DosboxFiles files;
  files.config = sections;
  if (!files.config.empty() && files.config.back() != '\n') files.config += "\n";
  files.config += "[autoexec]\n@echo off\n" + MountRunDrive(run) + Drive(run.drives.runLetter) +
                  "\n" + RunFile(run, kBatchFile) + "\n";
  std::string batch = "@echo off\n";
  batch += Mounts(run);
  batch += Environment(run);
  batch += userAutoexec;
  batch += "config -securemode >NUL\n";
  batch += Directories(run);
  batch += "cls\n";
  batch += ProgramLine(run);
  batch += Result(run);
  batch += "exit\n";
  for (char c : batch) {
    if (c == '\n') files.batch += '\r';
    files.batch += c;
  }
  return files;
}

}  // namespace dosbox
