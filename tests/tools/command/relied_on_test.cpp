// Every command line the system hands its command interpreter, and the file
// change each caller relies on.
#include <fcntl.h>
#include <sys/stat.h>

#include "host/dos/dirs.h"
#include "tests/tools/command/command_runner.h"

namespace command_test {
namespace {

// Runs a table of command lines, each from the folder its caller stands in, and compares the host
// files and the printed text with what is expected. A row first makes its files, then changes the
// DOS directory, then runs its line, so that relative names find those files. The rows share one
// drive, and nothing is reset between them. Two further tests check that a copy keeps bytes and
// date, and that the parameter line may come as one argument or several.
struct ReliedOnCase {
  const char* what;
  const char* currentDir;                                  // where the caller runs the command
  std::vector<std::pair<const char*, const char*>> files;  // made before
  const char* line;
  std::vector<const char*> present;  // afterwards
  std::vector<const char*> absent;
  const char* output;  // all the interpreter prints
};

class ReliedOnTest : public CommandTest {};

TEST_F(ReliedOnTest, EveryCommandLineOfTheSystemDoesItsJob) {
  const ReliedOnCase cases[] = {
      {"menu file: old one deleted",
       "C:\\TAMBRIL",
       {{"c/TAMBRIL/TAMBRIL.MNU", "old"}},
       "del TAMBRIL.MNU",
       {},
       {"c/TAMBRIL/TAMBRIL.MNU"},
       ""},
      {"menu file: temporary renamed",
       "C:\\TAMBRIL",
       {{"c/TAMBRIL/$$$$.$$$", "new"}},
       "rename $$$$.$$$ TAMBRIL.MNU>NUL",
       {"c/TAMBRIL/TAMBRIL.MNU"},
       {"c/TAMBRIL/$$$$.$$$"},
       ""},
      {"menu edit: temporaries deleted",
       "C:\\TAMBRIL",
       {{"c/TAMBRIL/tambril2.$$$", "x"}},
       "del tambril2.$$$",
       {},
       {"c/TAMBRIL/tambril2.$$$"},
       ""},
      {"work folder clean-up",
       "C:\\",
       {{"c/TAMBRIL/$$$$/SUB/GOLF.EXE", "x"}},
       "del C:\\TAMBRIL\\$$$$\\SUB\\GOLF.EXE>NUL",
       {"c/TAMBRIL/$$$$/SUB"},
       {"c/TAMBRIL/$$$$/SUB/GOLF.EXE"},
       ""},
      {"drive probe removed",
       "C:\\GAMES",
       {{"c/$$$$.$$$", ""}},
       "del C:\\$$$$.$$$>NUL",
       {},
       {"c/$$$$.$$$"},
       ""},
      {"listing file removed",
       "C:\\TAMBRIL\\$$$$",
       {{"c/TAMBRIL/$$$$/ZIP.TMP", "GOLF.EXE\r\n"}},
       "del zip.tmp>NUL",
       {},
       {"c/TAMBRIL/$$$$/ZIP.TMP"},
       ""},
      {"search results removed",
       "C:\\",
       {{"c/TAMBRIL/TAMBRIL.TMP", "x"}},
       "del C:\\TAMBRIL\\tambril.tmp>NUL",
       {},
       {"c/TAMBRIL/TAMBRIL.TMP"},
       ""},
      {"file manager copy to a file",
       "C:\\GAMES",
       {{"c/GAMES/GOLF.EXE", "golf"}},
       "copy GOLF.EXE D:\\GOLF.EXE>NUL",
       {"d/GOLF.EXE", "c/GAMES/GOLF.EXE"},
       {},
       ""},
      {"file manager copy into a folder",
       "C:\\GAMES",
       {{"c/GAMES/GOLF.EXE", "golf"}},
       "copy GOLF.EXE D:\\>NUL",
       {"d/GOLF.EXE"},
       {},
       ""},
      {"file manager move: source deleted",
       "C:\\",
       {{"c/GAMES/GOLF.EXE", "golf"}},
       "del C:\\GAMES\\GOLF.EXE>NUL",
       {},
       {"c/GAMES/GOLF.EXE"},
       ""},
      {"search and copy into the current folder",
       "D:\\",
       {{"c/GAMES/GOLF.EXE", "golf"}},
       "copy C:\\GAMES\\GOLF.EXE>NUL",
       {"d/GOLF.EXE"},
       {},
       ""},
      {"empty command returns at once", "C:\\", {}, "", {}, {}, ""},
      {"output shown when not redirected",
       "C:\\",
       {{"c/A.TXT", "x"}},
       "del C:\\NONE.TXT",
       {"c/A.TXT"},
       {},
       "File not found\r\n"},
  };
  for (const ReliedOnCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [path, content] : c.files) {
      // Keeps the part before the last slash: "c/TAMBRIL/$$$$/ZIP.TMP" gives "c/TAMBRIL/$$$$", and
      // "c/A.TXT" gives "c".
      std::string folder = std::string(path).substr(0, std::string(path).rfind('/'));
      MakeFolder(folder);
      Write(path, content);
    }
    // The drive probe row starts in C:\GAMES but makes no file there, so the folder must exist
    // before the change of directory.
    MakeFolder("c/GAMES");
    MakeFolder("c/TAMBRIL/$$$$");
    ASSERT_EQ(dos::ChangeDirAndDrive(c.currentDir), 0);
    RunResult result = Cmd(c.line);
    EXPECT_EQ(result.out, c.output);
    for (const char* path : c.present) EXPECT_TRUE(Exists(path)) << path;
    for (const char* path : c.absent) EXPECT_FALSE(Exists(path)) << path;
  }
}

TEST_F(ReliedOnTest, CopiedFileHoldsTheSourceBytesAndDate) {
  MakeFolder("c/GAMES");
  std::string bytes(300000, '\0');
  // As 251 is prime, the pattern repeats only every 251 bytes and drifts against power-of-two
  // buffers, so a block lost, repeated or swapped on the way shows up.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  Write("c/GAMES/GOLF.EXE", bytes);
  // Set after the write, which would otherwise leave the present time on the file.
  struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  utimensat(AT_FDCWD, Host("c/GAMES/GOLF.EXE").c_str(), times, 0);
  ASSERT_EQ(dos::ChangeDirAndDrive("C:\\GAMES"), 0);
  EXPECT_EQ(Cmd("copy GOLF.EXE D:\\GOLF.EXE").out, "        1 file(s) copied\r\n");
  EXPECT_EQ(Read("d/GOLF.EXE"), bytes);
  struct stat info {};
  ASSERT_EQ(stat(Host("d/GOLF.EXE").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);
}

TEST_F(ReliedOnTest, TakesTheParameterLineWholeOrInWords) {
  Write("c/A.TXT", "x");
  Write("c/B.TXT", "x");
  // Here one argument holds the whole line, redirection included; the next call splits it into
  // words and gives the switch in upper case.
  EXPECT_EQ(Run({"/c del C:\\A.TXT>NUL"}).exitCode, 0);
  EXPECT_EQ(Run({"/C", "del", "C:\\B.TXT>NUL"}).exitCode, 0);
  EXPECT_FALSE(Exists("c/A.TXT"));
  EXPECT_FALSE(Exists("c/B.TXT"));
}

}  // namespace
}  // namespace command_test
