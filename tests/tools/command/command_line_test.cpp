// The pure text work of the interpreter: command names, words, pipes,
// redirections, batch expansion, wildcard targets and labels.
#include "tools/command/parse/command_line.h"

#include <gtest/gtest.h>

#include "tools/command/batch.h"
#include "tools/command/environment.h"
#include "tools/command/parse/expansion.h"
#include "tools/command/parse/wildcard_name.h"

namespace command {
namespace {

// The expected tail is everything after the name, unchanged, with its leading blank or the
// character that ended the name.
struct NameCase {
  const char* text;
  CommandKind kind;
  const char* name;
  const char* tail;
};

// An internal name ends at a backslash, dot or slash as well as at a blank, so CD\UTIL gives CD
// and \UTIL. The whole word must match: mdx and md2 are not MD. Internal names and drive letters
// come back in capitals, while external names keep their case and lose their quotes.
TEST(CommandLineTest, FindsTheCommandName) {
  const NameCase cases[] = {
      {"del C:\\X\\$$$$.$$$", CommandKind::kInternal, "DEL", " C:\\X\\$$$$.$$$"},
      {"CD\\UTIL", CommandKind::kInternal, "CD", "\\UTIL"},
      {"cd..", CommandKind::kInternal, "CD", ".."},
      {"ECHO.", CommandKind::kInternal, "ECHO", "."},
      {"dir/w", CommandKind::kInternal, "DIR", "/w"},
      {"  @echo off", CommandKind::kInternal, "ECHO", " off"},
      {"C:", CommandKind::kDrive, "C:", ""},
      {"a:", CommandKind::kDrive, "A:", ""},
      {"C:\\UTIL\\X.EXE -fast", CommandKind::kExternal, "C:\\UTIL\\X.EXE", " -fast"},
      {"pkunzip -o -d -Jrhs GOLF C:\\GAMES\\GOLF", CommandKind::kExternal, "pkunzip",
       " -o -d -Jrhs GOLF C:\\GAMES\\GOLF"},
      {"mdx", CommandKind::kExternal, "mdx", ""},
      {"md2 x", CommandKind::kExternal, "md2", " x"},
      {"\"my prog\" a", CommandKind::kExternal, "my prog", " a"},
      {"   ", CommandKind::kEmpty, "", ""},
  };
  for (const NameCase& c : cases) {
    ParsedCommand parsed = ParseCommand(c.text);
    EXPECT_EQ(parsed.kind, c.kind) << c.text;
    EXPECT_EQ(parsed.name, c.name) << c.text;
    EXPECT_EQ(parsed.tail, c.tail) << c.text;
  }
}

struct WordsCase {
  const char* tail;
  // Decides which characters separate words and whether quotes stay in the result.
  WordRules rules;
  std::vector<std::string> words;
};

TEST(CommandLineTest, SplitsWords) {
  const WordsCase cases[] = {
      {" *.*/P", WordRules::kInternal, {"*.*", "/P"}},
      {" /w/p  C:\\X", WordRules::kInternal, {"/w", "/p", "C:\\X"}},
      {" a,b;c=d", WordRules::kInternal, {"a", "b", "c", "d"}},
      {" \"a;rm -rf x\"", WordRules::kInternal, {"a;rm -rf x"}},
      {" a;rm -rf x", WordRules::kProgram, {"a;rm", "-rf", "x"}},
      {" -o  lines=50", WordRules::kProgram, {"-o", "lines=50"}},
      {" \"a b\" \"\"", WordRules::kBatch, {"\"a b\"", "\"\""}},
      {" a/b", WordRules::kBatch, {"a/b"}},
  };
  for (const WordsCase& c : cases) EXPECT_EQ(SplitWords(c.tail, c.rules), c.words) << c.tail;
}

// The text is what remains of the command once the redirections are cut out. An empty input or
// output means that none was given.
struct RedirectionCase {
  const char* segment;
  const char* text;
  const char* input;
  const char* output;
  bool append;
  bool ok;
};

TEST(CommandLineTest, TakesOutRedirections) {
  const RedirectionCase cases[] = {
      {"del C:\\X\\$$$$.$$$>NUL", "del C:\\X\\$$$$.$$$", "", "NUL", false, true},
      {"pkunzip -@zip.tmp A.ZIP> NUL", "pkunzip -@zip.tmp A.ZIP", "", "NUL", false, true},
      {"arj l -he1 A.ARJ> zip.tmp", "arj l -he1 A.ARJ", "", "zip.tmp", false, true},
      {"echo a>>log.txt", "echo a", "", "log.txt", true, true},
      {"sort <in.txt >out.txt", "sort  ", "in.txt", "out.txt", false, true},
      {"echo \"a>b\"", "echo \"a>b\"", "", "", false, true},
      {"echo a >", "echo a ", "", "", false, false},
  };
  for (const RedirectionCase& c : cases) {
    Segment segment = ExtractRedirections(c.segment);
    EXPECT_EQ(segment.text, c.text) << c.segment;
    EXPECT_EQ(segment.redirection.input, c.input) << c.segment;
    EXPECT_EQ(segment.redirection.output, c.output) << c.segment;
    EXPECT_EQ(segment.redirection.append, c.append) << c.segment;
    EXPECT_EQ(segment.ok, c.ok) << c.segment;
  }
}

TEST(CommandLineTest, SplitsPipesOutsideQuotes) {
  EXPECT_EQ(SplitPipeline("echo y|del *.*"), (std::vector<std::string>{"echo y", "del *.*"}));
  EXPECT_EQ(SplitPipeline("echo \"a|b\""), (std::vector<std::string>{"echo \"a|b\""}));
  // The empty command between two bars is kept as an empty string, not dropped.
  EXPECT_EQ(SplitPipeline("a||b"), (std::vector<std::string>{"a", "", "b"}));
}

// Variable names ignore case, and a missing parameter or variable becomes nothing. A doubled
// percent sign gives one, which is how %%f reaches FOR as %f. A percent sign that opens no
// complete name is dropped and the text after it stays.
TEST(ExpansionTest, ReplacesParametersAndVariables) {
  Environment env;
  SetVar(env, "name", "World");
  std::vector<std::string> params = {"TEST.BAT", "one", "two"};
  const std::pair<const char*, const char*> cases[] = {
      {"echo %0 %1 %2 %3", "echo TEST.BAT one two "},
      {"echo %NAME% %name%", "echo World World"},
      {"echo %MISSING%.", "echo ."},
      {"echo 100%%", "echo 100%"},
      {"echo 50%", "echo 50"},
      {"for %%f in (*.*) do echo %%f", "for %f in (*.*) do echo %f"},
      {"echo %open", "echo open"},
  };
  for (const auto& [line, expanded] : cases)
    EXPECT_EQ(ExpandBatchLine(line, params, env), expanded) << line;
}

// Name and extension are matched separately. A question mark takes the source character at its own
// position, so A1 under B? gives B1, and a star takes the rest. A pattern without an extension
// drops the source's: GOLF.EXE under X* becomes XOLF.
TEST(WildcardNameTest, AppliesTargetPatterns) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"README.TXT", "*.BAK", "README.BAK"},
      {"Long name.txt", "*.bak", "Long name.bak"},
      {"A1.DOC", "B?.DOC", "B1.DOC"},
      {"GOLF.EXE", "*.*", "GOLF.EXE"},
      {"GOLF.EXE", "X*", "XOLF"},
      {"NOTES", "*.TXT", "NOTES.TXT"},
      {"a.txt", "b.*", "b.txt"},
  };
  for (const auto& [source, pattern, result] : cases)
    EXPECT_EQ(MapWildcardName(source, pattern), result) << source << " " << pattern;
}

TEST(BatchTextTest, SplitsLinesAndFindsLabels) {
  // A bare newline ends a line just as CR LF does, and Ctrl-Z ends the text, so "ignored" never
  // becomes a fifth line.
  std::vector<std::string> lines =
      BatchLines("@echo off\r\n:Start here\r\ngoto end\n:END\n\x1aignored");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "@echo off");
  // The result is the index of the line, counted from 0. Case is ignored and the label ends at the
  // first blank, so ":Start here" answers to "start".
  EXPECT_EQ(FindLabel(lines, "start"), 1);
  // The name looked for may bring its own colon.
  EXPECT_EQ(FindLabel(lines, ":end"), 3);
  EXPECT_EQ(FindLabel(lines, "endless"), -1);  // labels compare on 8 characters
  // Both names begin with LONGLABE, the eight characters that count, so the different last digit
  // does not matter.
  EXPECT_EQ(FindLabel(BatchLines(":LONGLABEL1\n"), "LONGLABEL2"), 0);
  EXPECT_EQ(FindLabel(lines, "missing"), -1);
}

TEST(EnvironmentTest, KeepsTheDosPathApartFromTheHostPath) {
  // The host's PATH has host folders and colons, so the DOS search path travels under a name of
  // its own and becomes PATH inside the interpreter.
  const char* host[] = {"PATH=/usr/bin:/bin", "TAMBRIL_DOS_PATH=C:\\DOS;C:\\UTIL", "HOME=/root",
                        nullptr};
  Environment env = EnvironmentFromHost(const_cast<char**>(host));
  EXPECT_EQ(GetVar(env, "path"), "C:\\DOS;C:\\UTIL");
  EXPECT_EQ(env.hostPath, "/usr/bin:/bin");
  SetVar(env, "Path", "C:\\BIN");
  SetVar(env, "new", "1");
  // Setting a variable to an empty string removes it, so HOME is missing from the child's list
  // below.
  SetVar(env, "HOME", "");
  std::vector<std::string> child = ChildEnvironment(env);
  // The path changed through SetVar goes out as TAMBRIL_DOS_PATH, and the host's PATH is passed on
  // untouched. Names set in small letters come out in capitals.
  EXPECT_EQ(child,
            (std::vector<std::string>{"NEW=1", "TAMBRIL_DOS_PATH=C:\\BIN", "PATH=/usr/bin:/bin"}));
  SetVar(env, "PATH", "");  // a cleared PATH stays cleared in the child
  // NEW=1 is still entry 0, which puts the DOS path at entry 1.
  EXPECT_EQ(ChildEnvironment(env)[1], "TAMBRIL_DOS_PATH=");
}

}  // namespace
}  // namespace command
