// The parts of a DOSBox run that are plain rules: which files are DOS
// programs, which drive goes to which letter, the configuration text, the
// result file, and whether there is a display.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tools/dosbox/dos_executable.h"
#include "tools/dosbox/dosbox_config.h"
#include "tools/dosbox/dosbox_display.h"
#include "tools/dosbox/dosbox_drives.h"
#include "tools/dosbox/dosbox_result.h"

namespace {

namespace fs = std::filesystem;

// A new folder under /tmp for each object, removed with all it holds when the object goes out of
// scope, so a failed expectation leaves nothing behind.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/tambril-dosbox-parts-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so pattern has to be a writable array
    // and not a pointer to a literal.
    path_ = mkdtemp(pattern);
  }
  ~TempFolder() {
    std::error_code ignored;
    // With an error_code, a file system error is stored and not thrown. An exception leaving a
    // destructor would end the whole test program.
    fs::remove_all(path_, ignored);
  }
  // The stream is a temporary, closed at the end of its statement, so the bytes are on disk before
  // the path is returned. A second write to the same name replaces the first.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::string path = path_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

 private:
  std::string path_;
};

TEST(DosExecutable, ToldByContentsNotByName) {
  struct {
    const char* name;
    // A std::string, because the contents may hold a zero byte: the first case gives its length,
    // 4, since a plain literal would stop before \x00. The ELF bytes are split into two literals
    // because the E after \x7f would otherwise be read as one more hex digit.
    std::string bytes;
    bool dos;
  } cases[] = {
      {"GAME.EXE", std::string("MZ\x90\x00", 4), true},
      {"GAME.EXE", "ZM..", true},
      {"game", "MZ..", true},  // the header decides, whatever the name
      {"GAME.BIN", "MZ..", true},
      {"TOOL.COM", std::string("\xB4\x4C\xCD\x21", 4), true},
      {"tool.com", "any bytes at all", true},
      {"EMPTY.COM", "", true},
      {"COMMAND.COM",
       "\x7f"
       "ELF\x02\x01",
       false},  // the system's own programs
      {"SCRIPT.COM", "#!/bin/sh\n", false},
      {"SCRIPT.EXE", "#!/bin/sh\n", false},
      {"TEXT.EXE", "not a program", false},
      {"NOTES.TXT", "plain text", false},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    std::string path = folder.Write(c.name, c.bytes);
    EXPECT_EQ(dosbox::IsDosExecutable(path, c.name), c.dos) << c.name;
  }
  // A file that can't be opened is no DOS program, although an empty .COM file that exists counts
  // as one.
  EXPECT_FALSE(dosbox::IsDosExecutable("/no/such/file.com", "FILE.COM"));
}

// Drives are numbered from 0 for A, so {'C', 1} becomes drive 2, writable, with the folder /srv/C.
std::vector<dosbox::MapDrive> Map(std::initializer_list<std::pair<char, bool>> letters) {
  std::vector<dosbox::MapDrive> drives;
  for (auto [letter, writable] : letters)
    drives.push_back({letter - 'A', std::string("/srv/") + letter, writable});
  return drives;
}

// Puts a whole plan into one line, so that one comparison covers the letters, the CD-ROM marks,
// the drives left out and the order of the mounts. "Z=Y(cd)" is drive 25 mounted as Y: as a CD-ROM
// drive, "-F" is a drive left out, and a runLetter of 0 shows as "none".
std::string Letters(const dosbox::DrivePlan& plan) {
  std::string text;
  for (const dosbox::Mount& m : plan.mounts) {
    text += std::string(1, static_cast<char>('A' + m.drive)) + "=" + m.letter;
    if (m.cdrom) text += "(cd)";
    text += " ";
  }
  for (int drive : plan.leftOut) text += std::string("-") + static_cast<char>('A' + drive) + " ";
  return text + "run=" + (plan.runLetter ? std::string(1, plan.runLetter) : "none");
}

// The run's own letter is the highest one still free from Y down: with C, Y and Z mapped, Z: moves
// to X and the run gets W. Z is not given out even when the map has no Z:. Read-only drives are
// mounted only as one row of following letters. With D, F and G read-only and G current, F and G
// are mounted and D is left out; with C current, the first row wins.
TEST(DrivePlan, LettersReadOnlyDrivesAndTheRunsOwn) {
  struct {
    const char* what;
    std::vector<dosbox::MapDrive> drives;
    char current;
    const char* plan;
  } cases[] = {
      {"the default map: Z: goes to the highest free letter", Map({{'C', 1}, {'H', 1}, {'Z', 1}}),
       'C', "C=C H=H Z=Y run=X"},
      {"Y: taken: Z: below it", Map({{'C', 1}, {'Y', 1}, {'Z', 1}}), 'C', "C=C Z=X Y=Y run=W"},
      {"a read-only drive is a CD-ROM drive", Map({{'C', 1}, {'D', 0}}), 'C', "C=C D=D(cd) run=Y"},
      {"read-only drives of following letters", Map({{'C', 1}, {'D', 0}, {'E', 0}}), 'C',
       "C=C D=D(cd) E=E(cd) run=Y"},
      {"apart: the first run, the other left out", Map({{'C', 1}, {'D', 0}, {'F', 0}}), 'C',
       "C=C D=D(cd) -F run=Y"},
      {"apart: the run of the current drive", Map({{'C', 1}, {'D', 0}, {'F', 0}, {'G', 0}}), 'G',
       "C=C F=F(cd) G=G(cd) -D run=Y"},
      {"a read-only Z: keeps its CD-ROM drive", Map({{'C', 1}, {'Z', 0}}), 'C',
       "C=C Z=Y(cd) run=X"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Letters(dosbox::PlanDrives(c.drives, c.current - 'A')), c.plan) << c.what;
  }
  // All 26 letters are mapped and writable, so Z: finds no other letter and the run has none
  // either. Both answers are then 0, not a letter.
  std::vector<dosbox::MapDrive> every;
  for (char letter = 'A'; letter <= 'Z'; ++letter) every.push_back({letter - 'A', "/", true});
  dosbox::DrivePlan full = dosbox::PlanDrives(every, 2);
  EXPECT_EQ(full.runLetter, 0) << "no letter is left";
  EXPECT_EQ(full.LetterOf('Z' - 'A'), 0) << "nor one for Z:";
  // DriveAt goes the other way, from a DOS letter to a drive number. Z: is found at Y, while the
  // run's own letter belongs to no mapped drive and gives -1.
  dosbox::DrivePlan plan = dosbox::PlanDrives(Map({{'C', 1}, {'Z', 1}}), 2);
  EXPECT_EQ(plan.DriveAt('Y'), 'Z' - 'A');
  EXPECT_EQ(plan.DriveAt(plan.runLetter), -1);
}

// Values that need care in the generated text: a folder with a space, percent signs in a folder
// and in the arguments, a read-only drive, and quotes around a ">". The directory of C: comes last
// because the last one entered is where the program starts.
dosbox::DosboxRun SampleRun() {
  dosbox::DosboxRun run;
  run.drives =
      dosbox::PlanDrives({{2, "/home/ann/my games", true}, {3, "/media/cd 50%", false}}, 2);
  run.runFolder = "/tmp/run/drive";
  run.directories = {{'D', "\\DATA"}, {'C', "\\GAMES\\GOLF"}};
  run.environment = {{"PATH", "C:\\BIN;Z:\\"}, {"TAMBRIL", "C:\\TAMBRIL"}};
  run.program = "C:\\GAMES\\GOLF\\GOLF.EXE";
  run.arguments = "-level 50% \"a>b\"";
  return run;
}

// The batch file's lines, with DOS line ends turned back into "\n".
std::string BatchLines(const dosbox::DosboxFiles& files) {
  std::string text;
  for (char c : files.batch)
    if (c != '\r') text += c;
  return text;
}

// The template's [autoexec] lines don't stay in the configuration: "keyb gr" moves into the batch
// file, and a new [autoexec] goes after the remaining sections. That one mounts only the run's
// drive and starts RUN.BAT from it.
TEST(DosboxConfig, TemplateSectionsAndAnAutoexecThatStartsTheRunsBatchFile) {
  std::string templateText =
      "[sdl]\r\nfullscreen=true\r\n\r\n[autoexec]\r\nkeyb gr\r\n\r\n[cpu]\r\ncycles=3000\r\n";
  dosbox::DosboxFiles files = dosbox::MakeDosboxFiles(templateText, SampleRun());
  EXPECT_EQ(files.config,
            "[sdl]\nfullscreen=true\n\n[cpu]\ncycles=3000\n"
            "[autoexec]\n@echo off\nmount Y \"/tmp/run/drive\" >NUL\nY:\nY:\\RUN.BAT\n");
  std::string batch = BatchLines(files);
  // The order matters. The mounts have to come before "config -securemode", after which DOSBox
  // refuses further mounts. Percent signs are doubled because a batch file takes a single one as
  // the start of a variable.
  std::string expected =
      "@echo off\n"
      "mount C \"/home/ann/my games\" >NUL\n"
      "mount D \"/media/cd 50%%\" -t cdrom >NUL\n"
      "set PATH=C:\\BIN;Z:\\\n"
      "set TAMBRIL=C:\\TAMBRIL\n"
      "keyb gr\n"
      "config -securemode >NUL\n"
      "D:\ncd \\DATA\nC:\ncd \\GAMES\\GOLF\n"
      "cls\n"
      "C:\\GAMES\\GOLF\\GOLF.EXE -level 50%% \"a>b\"\n";
  // ASSERT, not EXPECT: the substr below would throw if the batch text were shorter than the
  // expected part.
  ASSERT_EQ(batch.substr(0, expected.size()), expected);
  std::string rest = batch.substr(expected.size());
  // "if errorlevel" holds for the given number and anything above it. With the digits 0 and 4 this
  // line asks for 049; with 2 and 5 it would ask for 259, more than an exit code can be, so it is
  // skipped.
  EXPECT_NE(rest.find("if not \"%TAMBRIL_H%%TAMBRIL_T%\"==\"25\" "
                      "if errorlevel %TAMBRIL_H%%TAMBRIL_T%9 set TAMBRIL_U=9\n"),
            std::string::npos);
  // The first "cd" runs before any change of drive, so it records where the program ended. The
  // result is written as RESULT.TMP and renamed last, so RESULT.TXT is complete as soon as it
  // exists. Y: has to be current by then, as ren is given bare names.
  EXPECT_NE(rest.find("echo %TAMBRIL_H%%TAMBRIL_T%%TAMBRIL_U%>Y:\\RESULT.TMP\ncd>>Y:\\RESULT.TMP\n"
                      "C:\ncd>>Y:\\RESULT.TMP\nD:\ncd>>Y:\\RESULT.TMP\n"
                      "Y:\nren RESULT.TMP RESULT.TXT\nexit\n"),
            std::string::npos)
      << rest;
  // Holds when the first "\n" in the file is the second half of a "\r\n".
  EXPECT_EQ(files.batch.find('\n'), files.batch.find("\r\n") + 1) << "DOS line ends";
}

TEST(DosboxConfig, RedirectedStreamsGoThroughTheRunsDrive) {
  dosbox::DosboxRun run = SampleRun();
  // Without arguments, the redirections follow the program name directly.
  run.arguments.clear();
  run.feedInput = run.captureOutput = true;
  dosbox::DosboxFiles files = dosbox::MakeDosboxFiles("", run);
  EXPECT_NE(BatchLines(files).find("\nC:\\GAMES\\GOLF\\GOLF.EXE <Y:\\STDIN.TXT >Y:\\STDOUT.TXT\n"),
            std::string::npos)
      << files.batch;
  // rfind from position 0 can only match at the start, so this asks whether the text begins with
  // [autoexec].
  EXPECT_EQ(files.config.rfind("[autoexec]", 0), 0u) << "a template without sections";
}

TEST(DosboxConfig, LineBreakingTextNeverStartsALine) {
  dosbox::DosboxRun run = SampleRun();
  // CR, LF and the DOS end-of-file character 0x1A each become one space, which gives two spaces
  // before "exit" and two after it. Passed through, the line break would make "exit" a command of
  // its own.
  run.arguments = "one\r\nexit\x1a two";
  std::string batch = BatchLines(dosbox::MakeDosboxFiles("", run));
  EXPECT_NE(batch.find("GOLF.EXE one  exit  two\n"), std::string::npos) << batch;
  // Folders are judged, not changed: a quote or a line break makes one unusable inside the quoted
  // mount line, while spaces, semicolons, apostrophes and percent signs are fine.
  EXPECT_FALSE(dosbox::Quotable("/srv/say \"hi\""));
  EXPECT_FALSE(dosbox::Quotable("/srv/line\nbreak"));
  EXPECT_TRUE(dosbox::Quotable("/srv/a b;c'd%e"));
}

// The first line is the exit code in exactly three digits, and the first directory line gives the
// current drive. D: is listed twice but kept once, so four lines give three entries. A root
// directory is stored as empty text, without its backslash.
TEST(DosboxResult, ReadsWhatTheRunLeft) {
  dosbox::DosboxResult result;
  ASSERT_TRUE(
      dosbox::ParseDosboxResult("042\r\nD:\\DATA\r\nC:\\GAMES\r\nD:\\DATA\r\nY:\\\r\n", result));
  EXPECT_EQ(result.exitCode, 42);
  EXPECT_EQ(result.currentLetter, 'D');
  ASSERT_EQ(result.directories.size(), 3u);
  EXPECT_EQ(result.directories[0], (std::pair<char, std::string>('C', "\\GAMES")));
  EXPECT_EQ(result.directories[2], (std::pair<char, std::string>('Y', "")));
  ASSERT_TRUE(dosbox::ParseDosboxResult("255\r\nC:\\\r\n", result));
  EXPECT_EQ(result.exitCode, 255);
  // In turn: nothing at all, two digits, a code above 255, a code that isn't decimal, no directory
  // line, no backslash after the colon, and a good line followed by a bad one.
  for (const char* bad : {"", "42\r\nC:\\\r\n", "256\r\nC:\\\r\n", "0x1\r\nC:\\\r\n", "007\r\n",
                          "007\r\nC:GAMES\r\n", "007\r\nC:\\\r\nnot a directory\r\n"}) {
    EXPECT_FALSE(dosbox::ParseDosboxResult(bad, result)) << bad;
  }
}

// An empty driver means that no choice is made. Only a DISPLAY with no driver named gets "x11"; a
// driver that is already named is left alone. Naming x11 or wayland is not enough without the
// matching display, but "dummy" needs none.
TEST(DosboxDisplay, ADisplayOrADriverThatNeedsNone) {
  struct {
    dosbox::DisplayVariables vars;
    bool canShow;
    const char* driver;
  } cases[] = {
      {{"", "", ""}, false, ""},
      {{":0", "", ""}, true, "x11"},
      {{"", "wayland-0", ""}, true, ""},
      {{"", "", "dummy"}, true, ""},
      {{"", "", "x11"}, false, ""},
      {{":0", "", "x11"}, true, ""},
      {{"", "", "wayland"}, false, ""},
      {{"", "", "caca"}, false, ""},  // it would draw over the system's own terminal
  };
  for (const auto& c : cases) {
    std::string what = c.vars.display + "|" + c.vars.wayland + "|" + c.vars.videoDriver;
    EXPECT_EQ(dosbox::CanShowDosbox(c.vars), c.canShow) << what;
    EXPECT_EQ(dosbox::VideoDriverFor(c.vars), c.driver) << what;
  }
}

}  // namespace
