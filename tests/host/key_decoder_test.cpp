/*
 * Feeds raw terminal bytes to KeyDecoder and compares the events it gives with PC key strokes,
 * each a character code with a scan code. ExpectedKeys lists the stroke for a key name and the
 * case tables list the bytes a terminal family sends for that name, so that FamilyTest can join
 * the two by name. The later tests cover cut sequences, character sets, pasted text, the mouse and
 * terminfo. No clock is involved: a test lets the Esc timeout pass by calling ExpireEscape itself.
 */
#include "host/keyboard/key_decoder.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/terminal/terminfo_keys.h"

namespace host {

// Found by argument lookup; internal to this test.
static bool operator==(KeyStroke a, KeyStroke b) { return a.ch == b.ch && a.scan == b.scan; }
// The casts to int print the codes as numbers; a byte-wide code would otherwise go to the stream
// as a raw character, and Enter would show as a line break instead of 13.
static void PrintTo(KeyStroke k, std::ostream* os) {
  *os << "{ch=" << int(k.ch) << " scan=" << int(k.scan) << "}";
}

namespace {

// A terminal without key capabilities, so that only the built-in table acts.
constexpr const char* kPlainTerm = "dumb";

// Keys and mouse reports go to separate lists, so the order between a key and a report is lost
// here. Tests that care about that order read the events themselves.
struct Seen {
  std::vector<KeyStroke> keys;
  std::vector<MouseReport> mice;
};

// The length goes along with the pointer, so a zero byte inside the string reaches the decoder as
// input; the Ctrl-@ case depends on this.
void Feed(KeyDecoder& d, const std::string& bytes) {
  d.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Empties the decoder's queue, so a second call returns just what was decoded since the first.
// Refused characters are skipped, which is why a lone euro sign shows up as an empty list of keys.
Seen Take(KeyDecoder& d) {
  Seen seen;
  InputEvent e;
  while (d.Next(e)) {
    if (e.kind == InputEvent::kKey) seen.keys.push_back(e.key);
    if (e.kind == InputEvent::kMouse) seen.mice.push_back(e.mouse);
  }
  return seen;
}

// Feeds the bytes, lets the Esc timeout pass when something is pending, and
// returns the keys.
std::vector<KeyStroke> KeysOf(const std::string& bytes, const char* term = kPlainTerm) {
  KeyDecoder d(term);
  Feed(d, bytes);
  if (d.HasPartial()) d.ExpireEscape();
  return Take(d).keys;
}

// ---- What the PC gives for each key, by name ----

std::map<std::string, KeyStroke> ExpectedKeys() {
  std::map<std::string, KeyStroke> k;
  const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  // Scan code of the first key in each row; the keys of a row follow without a gap. For example s
  // is at index 1 of the second row, so its scan code is 30 + 1 = 31.
  const uint8_t firstScan[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    for (size_t i = 0; i < rows[r].size(); ++i) {
      char c = rows[r][i];
      uint8_t scan = uint8_t(firstScan[r] + i);
      char upper = char(c - 'a' + 'A');
      k[std::string(1, c)] = {uint8_t(c), scan};
      k[std::string(1, upper)] = {uint8_t(upper), scan};
      // With Alt the character code is 0 and the scan code alone tells the key, so Alt-s is {0,
      // 31}.
      k["M-" + std::string(1, c)] = {0, scan};
    }
  }
  // The 0 stands last because the scan codes follow the keyboard and not the value: 1 has 2 and 0
  // has 2 + 9 = 11. The Alt codes run the same way, from 120 for Alt-1 to 129 for Alt-0.
  const std::string digits = "1234567890";
  for (size_t i = 0; i < digits.size(); ++i) {
    k[std::string(1, digits[i])] = {uint8_t(digits[i]), uint8_t(2 + i)};
    k["M-" + std::string(1, digits[i])] = {0, uint8_t(120 + i)};
  }
  // F1 to F10 form one run of codes for each modifier. For n = 3 this gives 61 plain, 86 with
  // Shift, 96 with Ctrl and 106 with Alt.
  for (int n = 1; n <= 10; ++n) {
    std::string f = "F" + std::to_string(n);
    k[f] = {0, uint8_t(58 + n)};
    k["S-" + f] = {0, uint8_t(83 + n)};
    k["C-" + f] = {0, uint8_t(93 + n)};
    k["M-" + f] = {0, uint8_t(103 + n)};
  }
  // F11 and F12 lie outside those runs: their codes go in pairs from 133, in the order plain,
  // Shift, Ctrl, Alt.
  k["F11"] = {0, 133}, k["F12"] = {0, 134}, k["S-F11"] = {0, 135}, k["S-F12"] = {0, 136};
  k["C-F11"] = {0, 137}, k["C-F12"] = {0, 138}, k["M-F11"] = {0, 139}, k["M-F12"] = {0, 140};
  struct Editing {
    const char* name;
    uint8_t plain, ctrl, alt;
  };
  // These codes follow no common step from one column to the next, so each is written out: plain,
  // then Ctrl, then Alt.
  const Editing editing[] = {
      {"Home", 71, 119, 151}, {"Up", 72, 141, 152},    {"PgUp", 73, 132, 153},
      {"Left", 75, 115, 155}, {"Right", 77, 116, 157}, {"End", 79, 117, 159},
      {"Down", 80, 145, 160}, {"PgDn", 81, 118, 161},  {"Ins", 82, 146, 162},
      {"Del", 83, 147, 163},
  };
  for (const Editing& e : editing) {
    k[e.name] = {0, e.plain};
    // Shift makes no difference for the editing keys, so a shifted one is expected as the plain
    // stroke.
    k[std::string("S-") + e.name] = {0, e.plain};
    k[std::string("C-") + e.name] = {0, e.ctrl};
    k[std::string("M-") + e.name] = {0, e.alt};
  }
  k["Center"] = {0, 76};
  k["Enter"] = {13, 28};
  k["Esc"] = {27, 1};
  k["Tab"] = {9, 15};
  // Shift-Tab keeps the scan code of Tab but has character 0, which is what tells the two apart.
  k["S-Tab"] = {0, 15};
  k["C-Tab"] = {0, 148};
  k["Backspace"] = {8, 14};
  k["C-c"] = {3, 46};
  k["C-a"] = {1, 30};
  k["C-z"] = {26, 44};
  k["Space"] = {32, 57};
  k["M-Enter"] = {0, 28};
  k["M-Tab"] = {0, 165};
  return k;
}

// One key press as a terminal sends it. Several cases may share a key name, since terminals have
// more than one way to send the same key, but each name must be in ExpectedKeys or the lookup in
// the tests fails.
struct Case {
  std::string key;    // name in ExpectedKeys
  std::string bytes;  // what the terminal sends
};

// Keys that every family sends alike.
std::vector<Case> CommonCases() {
  std::vector<Case> cases;
  for (char c = 'a'; c <= 'z'; ++c) {
    std::string s(1, c), upper(1, char(c - 'a' + 'A'));
    cases.push_back({s, s});
    cases.push_back({upper, upper});
    // Alt is sent as Esc in front of the character, in the same burst; only the missing pause
    // tells it from a press of Esc followed by a letter.
    cases.push_back({"M-" + s, "\x1b" + s});
    cases.push_back({"M-" + s, "\x1b" + upper});  // Alt-Shift-letter
  }
  for (char c = '0'; c <= '9'; ++c) {
    std::string s(1, c);
    cases.push_back({s, s});
    cases.push_back({"M-" + s, "\x1b" + s});
  }
  // Both 0x7f and 0x08 must give Backspace, as terminals differ in which one they send. Ctrl with
  // a letter is the letter's place in the alphabet, so Ctrl-c is 3 and Ctrl-z is 26.
  cases.insert(cases.end(), {
                                {"Enter", "\r"},
                                {"Esc", "\x1b"},
                                {"Tab", "\t"},
                                {"Backspace", "\x7f"},
                                {"Backspace", "\x08"},
                                {"C-c", "\x03"},
                                {"C-a", "\x01"},
                                {"C-z", "\x1a"},
                                {"Space", " "},
                                {"M-Enter", "\x1b\r"},
                                {"M-Tab", "\x1b\t"},
                            });
  return cases;
}

// The second parameter is 1 plus a sum of modifiers: Shift 1, Alt 2, Ctrl 4, Meta 8. So 5 is Ctrl,
// 7 is Ctrl with Alt, and 9 is Meta, which counts as Alt here. Home, End and the arrows are listed
// with both the ESC [ and the ESC O start, since the terminal's cursor key mode decides which is
// sent.
std::vector<Case> XtermCases() {
  return {
      {"F1", "\x1bOP"},        {"F2", "\x1bOQ"},        {"F3", "\x1bOR"},
      {"F4", "\x1bOS"},        {"F5", "\x1b[15~"},      {"F6", "\x1b[17~"},
      {"F7", "\x1b[18~"},      {"F8", "\x1b[19~"},      {"F9", "\x1b[20~"},
      {"F10", "\x1b[21~"},     {"F11", "\x1b[23~"},     {"F12", "\x1b[24~"},
      {"S-F1", "\x1b[1;2P"},   {"S-F2", "\x1b[1;2Q"},   {"S-F3", "\x1b[1;2R"},
      {"S-F4", "\x1b[1;2S"},   {"S-F5", "\x1b[15;2~"},  {"S-F6", "\x1b[17;2~"},
      {"S-F7", "\x1b[18;2~"},  {"S-F8", "\x1b[19;2~"},  {"S-F9", "\x1b[20;2~"},
      {"S-F10", "\x1b[21;2~"}, {"S-F11", "\x1b[23;2~"}, {"S-F12", "\x1b[24;2~"},
      {"C-F1", "\x1b[1;5P"},   {"C-F10", "\x1b[21;5~"}, {"C-F12", "\x1b[24;5~"},
      {"M-F1", "\x1b[1;3P"},   {"M-F4", "\x1b[1;3S"},   {"M-F11", "\x1b[23;3~"},
      {"S-F1", "\x1bO2P"},  // older xterms
      {"Home", "\x1b[H"},      {"Home", "\x1bOH"},      {"End", "\x1b[F"},
      {"End", "\x1bOF"},       {"PgUp", "\x1b[5~"},     {"PgDn", "\x1b[6~"},
      {"Ins", "\x1b[2~"},      {"Del", "\x1b[3~"},      {"Up", "\x1b[A"},
      {"Down", "\x1b[B"},      {"Right", "\x1b[C"},     {"Left", "\x1b[D"},
      {"Up", "\x1bOA"},        {"Down", "\x1bOB"},      {"Right", "\x1bOC"},
      {"Left", "\x1bOD"},      {"Center", "\x1b[E"},    {"S-Tab", "\x1b[Z"},
      {"S-Up", "\x1b[1;2A"},   {"C-Left", "\x1b[1;5D"}, {"C-Right", "\x1b[1;5C"},
      {"C-Up", "\x1b[1;5A"},   {"C-Down", "\x1b[1;5B"}, {"C-Home", "\x1b[1;5H"},
      {"C-End", "\x1b[1;5F"},  {"C-PgUp", "\x1b[5;5~"}, {"C-PgDn", "\x1b[6;5~"},
      {"C-Ins", "\x1b[2;5~"},  {"C-Del", "\x1b[3;5~"},  {"M-Up", "\x1b[1;3A"},
      {"M-Home", "\x1b[1;3H"}, {"M-Del", "\x1b[3;3~"},  {"M-PgDn", "\x1b[6;9~"},  // Meta
      {"M-Left", "\x1b[1;7D"},  // Ctrl-Alt gives the Alt form
  };
}

// Here the number before the tilde names the key. The numbers have gaps (16, 22, 27 and 30 are not
// used), so a function key can't be worked out by plain subtraction: F5 is 15 but F6 is 17.
std::vector<Case> Vt220Cases() {
  return {
      {"F1", "\x1b[11~"},
      {"F2", "\x1b[12~"},
      {"F3", "\x1b[13~"},
      {"F4", "\x1b[14~"},
      {"F5", "\x1b[15~"},
      {"F6", "\x1b[17~"},
      {"F7", "\x1b[18~"},
      {"F8", "\x1b[19~"},
      {"F9", "\x1b[20~"},
      {"F10", "\x1b[21~"},
      {"F11", "\x1b[23~"},
      {"F12", "\x1b[24~"},
      // F13-F20 are the shifted F3-F10.
      {"S-F3", "\x1b[25~"},
      {"S-F4", "\x1b[26~"},
      {"S-F5", "\x1b[28~"},
      {"S-F6", "\x1b[29~"},
      {"S-F7", "\x1b[31~"},
      {"S-F8", "\x1b[32~"},
      {"S-F9", "\x1b[33~"},
      {"S-F10", "\x1b[34~"},
      {"S-F1", "\x1b[11;2~"},
      {"S-F2", "\x1b[12;2~"},
      {"S-F11", "\x1b[23;2~"},
      {"S-F12", "\x1b[24;2~"},
      {"Home", "\x1b[1~"},
      {"End", "\x1b[4~"},
      {"Ins", "\x1b[2~"},
      {"Del", "\x1b[3~"},
      {"PgUp", "\x1b[5~"},
      {"PgDn", "\x1b[6~"},
      {"Up", "\x1b[A"},
      {"Down", "\x1b[B"},
      {"Right", "\x1b[C"},
      {"Left", "\x1b[D"},
      {"S-Tab", "\x1b[Z"},
  };
}

// The last byte carries the modifier: ~ for none, $ for Shift, ^ for Ctrl and @ for both. Alt is
// one more Esc in front of the whole sequence, so ESC ESC [ A must come out as Alt-Up and not as
// Esc followed by Up.
std::vector<Case> RxvtCases() {
  return {
      {"F1", "\x1b[11~"},       {"F2", "\x1b[12~"},    {"F3", "\x1b[13~"},   {"F4", "\x1b[14~"},
      {"F5", "\x1b[15~"},       {"F6", "\x1b[17~"},    {"F7", "\x1b[18~"},   {"F8", "\x1b[19~"},
      {"F9", "\x1b[20~"},       {"F10", "\x1b[21~"},   {"F11", "\x1b[23~"},  {"F12", "\x1b[24~"},
      {"S-F3", "\x1b[25~"},     {"S-F4", "\x1b[26~"},  {"S-F5", "\x1b[28~"}, {"S-F6", "\x1b[29~"},
      {"S-F7", "\x1b[31~"},     {"S-F8", "\x1b[32~"},  {"S-F9", "\x1b[33~"}, {"S-F10", "\x1b[34~"},
      {"S-F11", "\x1b[23$"},    {"S-F12", "\x1b[24$"}, {"C-F1", "\x1b[11^"}, {"C-F12", "\x1b[24^"},
      {"C-F3", "\x1b[25^"},  // Ctrl-Shift-F3
      {"M-F1", "\x1b\x1b[11~"}, {"Home", "\x1b[7~"},   {"End", "\x1b[8~"},   {"S-Home", "\x1b[7$"},
      {"C-Home", "\x1b[7^"},    {"C-End", "\x1b[8^"},  {"Ins", "\x1b[2~"},   {"Del", "\x1b[3~"},
      {"C-Del", "\x1b[3^"},     {"C-Ins", "\x1b[2@"},  {"PgUp", "\x1b[5~"},  {"PgDn", "\x1b[6~"},
      {"C-PgUp", "\x1b[5^"},    {"Up", "\x1b[A"},      {"Down", "\x1b[B"},   {"Right", "\x1b[C"},
      {"Left", "\x1b[D"},       {"S-Up", "\x1b[a"},    {"S-Left", "\x1b[d"}, {"C-Up", "\x1bOa"},
      {"C-Down", "\x1bOb"},     {"C-Right", "\x1bOc"}, {"C-Left", "\x1bOd"}, {"M-Up", "\x1b\x1b[A"},
      {"M-Left", "\x1b\x1bOD"}, {"S-Tab", "\x1b[Z"},
  };
}

// F1 to F5 have a second bracket. It lies in the range of bytes that normally end an ESC [
// sequence, so a decoder that stopped there would type the letter after it.
std::vector<Case> LinuxCases() {
  return {
      {"F1", "\x1b[[A"},    {"F2", "\x1b[[B"},    {"F3", "\x1b[[C"},    {"F4", "\x1b[[D"},
      {"F5", "\x1b[[E"},    {"F6", "\x1b[17~"},   {"F7", "\x1b[18~"},   {"F8", "\x1b[19~"},
      {"F9", "\x1b[20~"},   {"F10", "\x1b[21~"},  {"F11", "\x1b[23~"},  {"F12", "\x1b[24~"},
      {"S-F3", "\x1b[25~"}, {"S-F4", "\x1b[26~"}, {"S-F5", "\x1b[28~"}, {"S-F6", "\x1b[29~"},
      {"S-F7", "\x1b[31~"}, {"S-F8", "\x1b[32~"}, {"S-F9", "\x1b[33~"}, {"S-F10", "\x1b[34~"},
      {"Home", "\x1b[1~"},  {"End", "\x1b[4~"},   {"Ins", "\x1b[2~"},   {"Del", "\x1b[3~"},
      {"PgUp", "\x1b[5~"},  {"PgDn", "\x1b[6~"},  {"Center", "\x1b[G"}, {"Up", "\x1b[A"},
      {"Down", "\x1b[B"},   {"Right", "\x1b[C"},  {"Left", "\x1b[D"},
  };
}

// Mixes forms seen above: F1 to F4 as xterm sends them, but Home and End as numbers with a tilde.
// The arrows come with either start.
std::vector<Case> TmuxCases() {
  return {
      {"F1", "\x1bOP"},        {"F2", "\x1bOQ"},        {"F3", "\x1bOR"},
      {"F4", "\x1bOS"},        {"F5", "\x1b[15~"},      {"F6", "\x1b[17~"},
      {"F7", "\x1b[18~"},      {"F8", "\x1b[19~"},      {"F9", "\x1b[20~"},
      {"F10", "\x1b[21~"},     {"F11", "\x1b[23~"},     {"F12", "\x1b[24~"},
      {"S-F1", "\x1b[1;2P"},   {"S-F4", "\x1b[1;2S"},   {"S-F5", "\x1b[15;2~"},
      {"S-F10", "\x1b[21;2~"}, {"S-F11", "\x1b[23;2~"}, {"S-F12", "\x1b[24;2~"},
      {"Home", "\x1b[1~"},     {"End", "\x1b[4~"},      {"Ins", "\x1b[2~"},
      {"Del", "\x1b[3~"},      {"PgUp", "\x1b[5~"},     {"PgDn", "\x1b[6~"},
      {"Up", "\x1bOA"},        {"Down", "\x1bOB"},      {"Right", "\x1bOC"},
      {"Left", "\x1bOD"},      {"Up", "\x1b[A"},        {"Left", "\x1b[D"},
      {"S-Tab", "\x1b[Z"},     {"C-Left", "\x1b[1;5D"}, {"C-Right", "\x1b[1;5C"},
      {"M-Up", "\x1b[1;3A"},
  };
}

// A named table of cases. It holds a function instead of the cases, so the strings are built when
// a test asks for them and not while the tests are being registered.
struct Family {
  const char* name;
  std::vector<Case> (*cases)();
};
// Shows the family's name in test output, where GoogleTest would otherwise print the bytes of the
// struct.
void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

// Esc alone, and Alt-Shift-O (the start of every SS3 sequence), are told
// from a longer sequence only by the timeout.
bool NeedsTimeout(const Case& c) { return c.bytes == "\x1b" || c.bytes == "\x1bO"; }

// Runs each test below once for every family, on the common keys together with the family's own.
class FamilyTest : public ::testing::TestWithParam<Family> {
 protected:
  // The common cases come first. The order matters only to the test that joins them all, where it
  // decides which key follows which.
  std::vector<Case> Cases() const {
    std::vector<Case> all = CommonCases();
    std::vector<Case> own = GetParam().cases();
    all.insert(all.end(), own.begin(), own.end());
    return all;
  }
  const std::map<std::string, KeyStroke> expected_ = ExpectedKeys();
};

TEST_P(FamilyTest, EachKeyDecodesAtOnce) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(expected_.count(c.key)) << "no expectation for " << c.key;
    KeyDecoder d(kPlainTerm);
    Feed(d, c.bytes);
    // A complete key must be decoded at once, without waiting for the timeout. Only the two inputs
    // that could still grow into a longer sequence may be pending here.
    EXPECT_EQ(d.HasPartial(), NeedsTimeout(c));
    // Called even when nothing is pending, so the check for exactly one key also proves that a
    // late timeout adds no second one.
    d.ExpireEscape();
    std::vector<KeyStroke> keys = Take(d).keys;
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], expected_.at(c.key));
  }
}

TEST_P(FamilyTest, EachKeyDecodesByteByByte) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.key);
    KeyDecoder d(kPlainTerm);
    // After each byte the decoder has to hold an unfinished sequence instead of typing it. For F5,
    // sent as ESC [ 1 5 ~, four reads must give nothing and the fifth the key.
    for (char b : c.bytes) Feed(d, std::string(1, b));
    if (d.HasPartial()) d.ExpireEscape();
    std::vector<KeyStroke> keys = Take(d).keys;
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], expected_.at(c.key));
  }
}

// With no pause between keys, only the sequences themselves show where one ends. A decoder that
// took a byte too many or too few would spoil the neighbouring key, which a test of single keys
// can't show.
TEST_P(FamilyTest, AllKeysInOneStreamKeepTheirBoundaries) {
  std::string stream;
  std::vector<KeyStroke> want;
  for (const Case& c : Cases()) {
    if (NeedsTimeout(c)) continue;  // it would join the next key
    stream += c.bytes;
    want.push_back(expected_.at(c.key));
  }
  KeyDecoder d(kPlainTerm);
  Feed(d, stream);
  EXPECT_FALSE(d.HasPartial());
  std::vector<KeyStroke> got = Take(d).keys;
  // The lengths must match before the loop, which indexes both lists by the same number.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "key " << i;
}

// The last argument puts the family's name into the test's name, so a failure reads as xterm or
// rxvt instead of an index.
INSTANTIATE_TEST_SUITE_P(Terminals, FamilyTest,
                         ::testing::Values(Family{"xterm", XtermCases}, Family{"vt220", Vt220Cases},
                                           Family{"rxvt", RxvtCases}, Family{"linux", LinuxCases},
                                           Family{"tmux", TmuxCases}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Partial sequences and the Esc timeout ----

struct TimedCase {
  const char* what;
  std::vector<std::string> feeds;  // "" stands for the Esc timeout passing
  std::vector<KeyStroke> keys;
};

TEST(KeyDecoderTest, PartialSequencesAndTimeout) {
  // After a timeout the two-byte starts become the Alt key they equal: ESC [ gives {0, 26}, the
  // scan code of the bracket with Alt. Once more has arrived, as in ESC [ 1 ;, no key could have
  // sent it and nothing comes out. Replies to terminal queries are swallowed up to their end, so
  // that the q after them is the first key seen.
  const TimedCase cases[] = {
      {"lone Esc waits, then is Esc", {"\x1b", ""}, {{27, 1}}},
      {"Esc [ cut short is Alt-[", {"\x1b[", ""}, {{0, 26}}},
      {"Esc O cut short is Alt-O", {"\x1bO", ""}, {{0, 24}}},
      {"a longer sequence cut short is dropped", {"\x1b[1;", ""}, {}},
      {"two quick Esc are two Esc", {"\x1b\x1b", ""}, {{27, 1}, {27, 1}}},
      {"Esc, then Esc with a letter", {"\x1b\x1bx"}, {{27, 1}, {0, 45}}},
      {"a sequence split over reads", {"\x1b[1", "5", "~"}, {{0, 63}}},
      {"the rest after the timeout is its own", {"\x1b", "", "[A"}, {{27, 1}, {91, 26}, {65, 30}}},
      {"an unknown sequence is swallowed whole", {"\x1b[99~x"}, {{'x', 45}}},
      {"a terminal reply is swallowed", {"\x1b[?62;4c\x1b[?2026;2$yq"}, {{'q', 16}}},
      {"an unknown SS3 is swallowed", {"\x1bO~z"}, {{'z', 44}}},
      {"a control byte ends a broken sequence", {"\x1b[1;2\r"}, {{13, 28}}},
      {"Esc then a UTF-8 letter", {"\x1b\xc3\xa9"}, {{27, 1}, {130, 0}}},
      {"timeout with nothing pending does nothing", {"a", ""}, {{'a', 30}}},
      {"a colour reply is swallowed", {"\x1b]11;rgb:0000/0000/0000\x07q"}, {{'q', 16}}},
      {"a reply ended by ST", {"\x1b]10;rgb:ffff/ffff/ffff\x1b\\q"}, {{'q', 16}}},
      {"a reply split over reads", {"\x1b]11;rgb:00", "00/0000/0000\x07q"}, {{'q', 16}}},
      {"Esc ] cut short is Alt-]", {"\x1b]", ""}, {{0, 27}}},
      {"Esc ] with a letter is Alt-] and the letter", {"\x1b]x"}, {{0, 27}, {'x', 45}}},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(c.what);
    KeyDecoder d(kPlainTerm);
    for (const std::string& f : c.feeds) {
      if (f.empty()) {
        d.ExpireEscape();
      } else {
        Feed(d, f);
      }
    }
    // Holds for the cases without a timeout too: their last byte must have settled everything.
    EXPECT_FALSE(d.HasPartial());
    EXPECT_EQ(Take(d).keys, c.keys);
  }
}

// Over a slow link the Esc delay may cut a sequence: its tail, when it comes,
// is dropped, never typed ("5" of Ctrl-Left's ESC [ 1 ; 5 D), until the line
// has been quiet for another delay.
TEST(KeyDecoderTest, TheTailOfACutSequenceIsNeverTyped) {
  KeyDecoder d(kPlainTerm);
  // The timeout drops ESC [ 1 ; and leaves the decoder waiting for the rest. The 5 is then
  // swallowed as a parameter and the D as the end of the sequence, which also ends the wait, so
  // the x is an ordinary key again.
  Feed(d, "\x1b[1;");
  d.ExpireEscape();
  EXPECT_TRUE(d.AwaitsCutTail());
  Feed(d, "5D");
  EXPECT_FALSE(d.AwaitsCutTail());
  Feed(d, "x");
  EXPECT_EQ(Take(d).keys, (std::vector<KeyStroke>{{'x', 45}}));

  // Same start, but the wait is called off before the tail comes, so both of its bytes count as
  // typed: 5 with scan code 6 and the tilde with 41.
  Feed(d, "\x1b[2");
  d.ExpireEscape();
  d.ForgetCutSequence();  // the line went quiet: what comes now is typed
  Feed(d, "5~");
  EXPECT_EQ(Take(d).keys, (std::vector<KeyStroke>{{'5', 6}, {'~', 41}}));

  Feed(d, "\x1b[1;");
  d.ExpireEscape();
  Feed(d, "5\r");  // a control byte is no part of a sequence
  // The 5 is still dropped as part of the tail, while Enter ends the wait and is delivered.
  EXPECT_EQ(Take(d).keys, (std::vector<KeyStroke>{{13, 28}}));
}

TEST(KeyDecoderTest, PendingBytesAreReportedUntilComplete) {
  KeyDecoder d(kPlainTerm);
  Feed(d, "\x1b[2");
  EXPECT_TRUE(d.HasPartial());
  InputEvent e;
  // An unfinished sequence gives no event, not even for the bytes already read.
  EXPECT_FALSE(d.Next(e));
  // Completes ESC [ 24 ; 2 ~, split in the middle of the number: 24 is F12 and 2 is Shift, hence
  // the code 136.
  Feed(d, "4;2~");
  EXPECT_FALSE(d.HasPartial());
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.key, (KeyStroke{0, 136}));
}

TEST(KeyDecoderTest, ClearDropsPendingBytesAndKeys) {
  KeyDecoder d(kPlainTerm);
  // Leaves both kinds of state behind: a and b are decoded and queued, while ESC [ 1 is still
  // pending.
  Feed(d, "ab\x1b[1");
  d.Clear();
  EXPECT_FALSE(d.HasPartial());
  // Had the pending bytes survived, this A would complete ESC [ 1 A and come out as Up; it must be
  // the plain letter.
  Feed(d, "A");
  EXPECT_EQ(Take(d).keys, (std::vector<KeyStroke>{{'A', 30}}));
}

// Sequences longer than any terminal sends are dropped whole, however the
// reads split them; what follows them is decoded as usual.
TEST(KeyDecoderTest, OverlongSequencesAreDroppedNotHeld) {
  // One overlong string for each kind of sequence: ESC [, the SGR mouse, ESC O, and ESC ] ended by
  // BEL or by ESC and a backslash. Each has its proper end, so the decoder must keep skipping up
  // to that end even after it has given up storing the bytes.
  const std::string cases[] = {
      "\x1b[" + std::string(200, '1') + "~",        "\x1b[<" + std::string(100, ';') + "M",
      "\x1bO" + std::string(100, '5') + "P",        "\x1b]1" + std::string(1000, 'a') + "\x07",
      "\x1b]1" + std::string(1000, 'a') + "\x1b\\",
  };
  for (const std::string& c : cases) {
    SCOPED_TRACE(c.substr(0, 4));
    // Reads of the whole string at once, of 7 bytes, and of single bytes; a limit that acted only
    // between reads would show as a difference.
    for (size_t chunk : {c.size() + 1, size_t(7), size_t(1)}) {
      KeyDecoder d(kPlainTerm);
      for (size_t at = 0; at < c.size(); at += chunk) {
        Feed(d, c.substr(at, chunk));
        // Checked after every read, so that no part of the sequence can leak out as typed
        // characters halfway.
        EXPECT_TRUE(Take(d).keys.empty());
      }
      Feed(d, "x");
      EXPECT_EQ(Take(d).keys, (std::vector<KeyStroke>{{'x', 45}}));
    }
  }
}

// Whatever the bytes, and however the reads split them, the decoder gives the
// same events, never holds bytes after the timeout, and never reports a cell
// before the first.
TEST(KeyDecoderTest, ReadBoundariesDoNotChangeTheResult) {
  // Esc, the bracket and O are repeated so that random picks often start a sequence. The rest
  // supplies parameters, final bytes, control bytes, and UTF-8 characters that the random order
  // breaks apart.
  const std::string alphabet = std::string("\x1b\x1b\x1b[[[OOO<;;;~$^@Mm:?12345678900ABCDPu~") +
                               "\r\n\t\x7f\x07\\]" + "\xc3\xa9\xe2\x96\x91\xe1\xb1\xff";
  // Writes the events into one string in the order they came, so that comparing two strings
  // compares keys and mouse reports together with their order.
  auto describe = [](KeyDecoder& d) {
    std::string out;
    InputEvent e;
    while (d.Next(e)) {
      if (e.kind == InputEvent::kKey) {
        EXPECT_FALSE(e.key.ch == 0 && e.key.scan == 0);
        out += "k" + std::to_string(e.key.ch) + "/" + std::to_string(e.key.scan) + " ";
      } else {
        EXPECT_GE(e.mouse.col, 0);
        EXPECT_GE(e.mouse.row, 0);
        out += "m" + std::to_string(e.mouse.col) + "," + std::to_string(e.mouse.row) + "," +
               std::to_string(e.mouse.buttons) + " ";
      }
    }
    return out;
  };
  // The fixed seed makes every run use the same streams, so a failure can be repeated; the stream
  // is also shown in the trace.
  std::mt19937 rng(20240601);
  for (int round = 0; round < 400; ++round) {
    std::string stream;
    size_t length = 1 + rng() % 120;
    for (size_t i = 0; i < length; ++i) stream += alphabet[rng() % alphabet.size()];
    SCOPED_TRACE(::testing::PrintToString(stream));

    KeyDecoder whole(kPlainTerm), bytewise(kPlainTerm), chunked(kPlainTerm);
    Feed(whole, stream);
    for (char b : stream) Feed(bytewise, std::string(1, b));
    // Cuts the stream into reads of 1 to 9 bytes. The last step may go past the end, where substr
    // returns just what is left.
    for (size_t at = 0; at < stream.size();) {
      size_t take = 1 + rng() % 9;
      Feed(chunked, stream.substr(at, take));
      at += take;
    }
    std::string want = describe(whole);
    ASSERT_EQ(describe(bytewise), want);
    ASSERT_EQ(describe(chunked), want);
    // The events were compared before the timeout, as it may turn pending bytes into keys. Here it
    // must leave nothing pending, and the last call checks the keys it made.
    whole.ExpireEscape();
    EXPECT_FALSE(whole.HasPartial());
    describe(whole);
  }
}

// ---- Characters ----

TEST(KeyDecoderTest, Utf8AndMetaBytes) {
  // A character beyond ASCII is expected as its code page 437 number with scan code 0: the bytes
  // C3 A9 are U+00E9, which is 130 there. Malformed UTF-8 gives no key, but the x after it must
  // survive, so that a bad byte costs no more than its own character. Keys of the application
  // keypad carry both the digit and the scan code of the editing key on the same cap, as 0 does
  // with 82 of Ins.
  struct {
    const char* what;
    std::string bytes;
    std::vector<KeyStroke> keys;
  } const cases[] = {
      {"e acute", "\xc3\xa9", {{130, 0}}},
      {"u umlaut", "\xc3\xbc", {{129, 0}}},
      {"pound", "\xc2\xa3", {{156, 0}}},
      {"sharp s", "\xc3\x9f", {{225, 0}}},
      {"light shade", "\xe2\x96\x91", {{176, 0}}},
      {"no-break space", "\xc2\xa0", {{255, 0}}},
      {"euro is not in the code page", "\xe2\x82\xac", {}},
      {"emoji is dropped", "\xf0\x9f\x98\x80x", {{'x', 45}}},
      {"overlong form is dropped", "\xe0\x80\xafx", {{'x', 45}}},
      {"surrogate is dropped", "\xed\xa0\x80x", {{'x', 45}}},
      {"a high byte is never Meta in UTF-8", "\xe1x", {{'x', 45}}},
      {"stray continuation is nothing", "\xb1", {}},
      {"Ctrl-@", std::string(1, '\0'), {{0, 3}}},
      {"Ctrl-J", "\n", {{10, 36}}},
      {"punctuation",
       "-=[];'`\\,./",
       {{'-', 12},
        {'=', 13},
        {'[', 26},
        {']', 27},
        {';', 39},
        {'\'', 40},
        {'`', 41},
        {'\\', 43},
        {',', 51},
        {'.', 52},
        {'/', 53}}},
      {"shifted punctuation",
       "!@#$%^&*()_+{}:\"~|<>?",
       {{'!', 2},  {'@', 3},  {'#', 4},  {'$', 5},  {'%', 6},  {'^', 7},  {'&', 8},
        {'*', 9},  {'(', 10}, {')', 11}, {'_', 12}, {'+', 13}, {'{', 26}, {'}', 27},
        {':', 39}, {'"', 40}, {'~', 41}, {'|', 43}, {'<', 51}, {'>', 52}, {'?', 53}}},
      {"Alt with - and =", "\x1b-\x1b=", {{0, 130}, {0, 131}}},
      {"Alt with shifted digit", "\x1b!", {{0, 120}}},
      {"Ctrl-Alt-letter", "\x1b\x01", {{0, 30}}},
      {"Alt-Backspace", "\x1b\x7f", {{0, 14}}},
      {"keypad in application mode",
       "\x1bOp\x1bOy\x1bOM\x1bOk\x1bOn",
       {{'0', 82}, {'9', 73}, {13, 28}, {'+', 78}, {'.', 83}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KeysOf(c.bytes), c.keys);
  }
}

// Outside UTF-8, high bytes are the characters of the locale's set, and Meta
// only where the terminal's meta mode (km) says so and no character is meant.
TEST(KeyDecoderTest, HighBytesInASingleByteSet) {
  // Both tables cover only the bytes from 0x80 up, so a byte is looked up at its value minus 0x80:
  // 0xE9 is at index 105. The loop marks 0xA0 to 0xFF as characters and leaves out the control
  // bytes below them.
  TypedCharset latin1;
  latin1.utf8 = false;
  latin1.metaKeys = true;
  for (int b = 0xA0; b < 0x100; ++b) latin1.isCharacter[b - 0x80] = true;
  latin1.cp437[0xE9 - 0x80] = 130;  // é
  latin1.cp437[0xEF - 0x80] = 139;  // ï, not Alt-O
  // No high byte is marked as a character here, so meta mode may read one as Alt with the low
  // seven bits: 0xE1 minus 0x80 is 0x61, the letter a.
  TypedCharset ascii;
  ascii.utf8 = false;
  ascii.metaKeys = true;
  // Neither a character nor Meta, so a high byte is dropped.
  TypedCharset asciiNoMeta;
  asciiNoMeta.utf8 = false;
  struct {
    const char* what;
    const TypedCharset* charset;
    std::string bytes;
    std::vector<KeyStroke> keys;
  } const cases[] = {
      {"Latin-1 e acute", &latin1, "\xe9", {{130, 0}}},
      {"Latin-1 i diaeresis is no Alt-O", &latin1, "\xef", {{139, 0}}},
      {"Latin-1 C1 byte with meta mode", &latin1, "\x81", {}},
      {"ASCII with meta mode: Meta-a", &ascii, "\xe1x", {{0, 30}, {'x', 45}}},
      {"ASCII without meta mode", &asciiNoMeta, "\xe1x", {{'x', 45}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeyDecoder d(kPlainTerm, *c.charset);
    Feed(d, c.bytes);
    EXPECT_EQ(Take(d).keys, c.keys);
  }
}

// The same report has two forms: ESC [ code ; modifier u, and ESC [ 27 ; modifier ; code ~. The
// modifier is counted as for xterm's function keys, so 97;3 is a with Alt, and 99;5 is Ctrl with
// c, whose code 99 becomes 3.
TEST(KeyDecoderTest, ModifiedCharacterReports) {
  struct {
    std::string bytes;
    KeyStroke key;
  } const cases[] = {
      {"\x1b[9;5u", {0, 148}},       // Ctrl-Tab
      {"\x1b[27;5;9~", {0, 148}},    // the same in xterm's other form
      {"\x1b[9;2u", {0, 15}},        // Shift-Tab
      {"\x1b[97;3u", {0, 30}},       // Alt-a
      {"\x1b[99;5u", {3, 46}},       // Ctrl-c
      {"\x1b[13;3u", {0, 28}},       // Alt-Enter
      {"\x1b[27;2;97~", {'A', 30}},  // Shift-a
      {"\x1b[127;5u", {127, 14}},    // Ctrl-Backspace
      {"\x1b[233u", {130, 0}},       // e acute by its code point
  };
  for (const auto& c : cases) {
    // Leaves the Esc out of the trace, so that the message doesn't send a control sequence to the
    // terminal showing it.
    SCOPED_TRACE(c.bytes.substr(1));
    EXPECT_EQ(KeysOf(c.bytes), std::vector<KeyStroke>{c.key});
  }
  // A character with no PC key (an emoji, a private-use function key) is
  // nothing, not a key of code 0.
  EXPECT_EQ(KeysOf("\x1b[128512u\x1b[57399;5ux"), (std::vector<KeyStroke>{{'x', 45}}));
}

// ---- Bracketed paste ----

TEST(KeyDecoderTest, PasteDeliversCharactersOnly) {
  // Line ends, tabs and other controls in a paste are dropped, so that a
  // pasted text never submits a field; the keys are marked as pasted.
  KeyDecoder d(kPlainTerm);
  // From this paste only a, b, c, d and the e acute may come through. The final ESC [ 2 has to be
  // held, as it may begin the end mark ESC [ 201 ~.
  Feed(d, "\x1b[200~ab\r\ncd\n\x1b\x03\xc3\xa9\t\x1b[2");
  EXPECT_TRUE(d.HasPartial());  // maybe the end of the paste
  // Completes the end mark over two reads. The arrow right behind it is then a real key again and
  // must not be marked as pasted.
  Feed(d, "01~\x1b[A");
  std::vector<std::pair<KeyStroke, bool>> got;
  InputEvent e;
  while (d.Next(e))
    if (e.kind == InputEvent::kKey) got.push_back({e.key, e.pasted});
  std::vector<std::pair<KeyStroke, bool>> want = {{{'a', 30}, true}, {{'b', 48}, true},
                                                  {{'c', 46}, true}, {{'d', 32}, true},
                                                  {{130, 0}, true},  {{0, 72}, false}};
  EXPECT_EQ(got, want);
}

TEST(KeyDecoderTest, CharactersCodePage437LacksAreRefused) {
  KeyDecoder d(kPlainTerm);
  Feed(d, "\xe2\x82\xac\x1b[200~\xf0\x9f\x98\x80\x1b[201~x");  // euro, pasted emoji, x
  std::string kinds;
  InputEvent e;
  // One letter per event: R for a refused character, K for a key. Each character is refused once,
  // not once per byte, so the three bytes of the euro and the four of the pasted emoji give one R
  // each.
  while (d.Next(e))
    kinds += e.kind == InputEvent::kRefused ? 'R' : e.kind == InputEvent::kKey ? 'K' : 'M';
  EXPECT_EQ(kinds, "RRK");
}

// Only the end mark keeps its meaning inside a paste; the arrow's other two bytes arrive as the
// characters they are.
TEST(KeyDecoderTest, PasteKeepsSequencesAsText) {
  // A pasted escape sequence is text, not a key: its Esc is dropped.
  EXPECT_EQ(KeysOf("\x1b[200~\x1b[A\x1b[201~"), (std::vector<KeyStroke>{{'[', 26}, {'A', 30}}));
}

// ---- Mouse ----

struct MouseStep {
  std::string bytes;
  std::vector<MouseReport> reports;
};

// All steps share one decoder, because the buttons held carry over from one step to the next; the
// steps of a list can't be reordered or run alone.
void RunMouseSteps(const std::vector<MouseStep>& steps) {
  KeyDecoder d(kPlainTerm);
  for (const MouseStep& s : steps) {
    SCOPED_TRACE(s.bytes.substr(1));
    Feed(d, s.bytes);
    Seen seen = Take(d);
    EXPECT_TRUE(seen.keys.empty());
    ASSERT_EQ(seen.mice.size(), s.reports.size());
    for (size_t i = 0; i < s.reports.size(); ++i) {
      EXPECT_EQ(seen.mice[i].col, s.reports[i].col);
      EXPECT_EQ(seen.mice[i].row, s.reports[i].row);
      EXPECT_EQ(seen.mice[i].buttons, s.reports[i].buttons);
    }
  }
}

TEST(KeyDecoderTest, SgrMousePressMotionRelease) {
  // The fields are code, column and row, with cells counted from 1 on the line and from 0 in the
  // report. Code 0 is left and 2 is right, 32 is added for motion, and a small m at the end means
  // release. Reported buttons are a sum of left 1 and right 2, so pressing right while left is
  // held gives 3, and releasing left then gives 2.
  RunMouseSteps({
      {"\x1b[<0;10;5M", {{9, 4, 1}}},    // left press
      {"\x1b[<32;12;6M", {{11, 5, 1}}},  // dragged
      {"\x1b[<2;12;6M", {{11, 5, 3}}},   // right too
      {"\x1b[<0;12;6m", {{11, 5, 2}}},   // left released
      {"\x1b[<34;1;25M", {{0, 24, 2}}},  // dragged with right to the bottom row
      {"\x1b[<2;1;25m", {{0, 24, 0}}},
      {"\x1b[<64;5;5M\x1b[<65;5;5M", {}},                             // wheel: nothing
      {"\x1b[<1;3;3M", {{2, 2, 0}}},                                  // middle is not a PC button
      {"\x1b[<0;80;25M\x1b[<35;40;12M", {{79, 24, 1}, {39, 11, 0}}},  // motion with nothing held
      {"\x1b[<0;0;0M", {{0, 0, 1}}},                                  // out of range clamps
  });
}

TEST(KeyDecoderTest, X10AndUrxvtMouse) {
  // In this form each field is a single byte with 32 added: left pressed at column 10, row 5 is
  // sent as the bytes 32, 42 and 37. Code 3 is a release that doesn't say which button, so it
  // clears all of them.
  auto x10 = [](int code, int x, int y) {
    return std::string("\x1b[M") + char(code + 32) + char(x + 32) + char(y + 32);
  };
  // The last two steps are the urxvt form, with decimal numbers, where only the code has 32 added:
  // 32 is a left press and 35 a release.
  RunMouseSteps({
      {x10(0, 10, 5), {{9, 4, 1}}},
      {x10(32, 11, 5), {{10, 4, 1}}},
      {x10(3, 11, 5), {{10, 4, 0}}},
      {x10(2, 80, 25), {{79, 24, 2}}},
      {x10(3, 80, 25), {{79, 24, 0}}},
      {"\x1b[32;10;5M", {{9, 4, 1}}},
      {"\x1b[35;10;5M", {{9, 4, 0}}},
  });
}

TEST(KeyDecoderTest, MouseReportSplitOverReads) {
  KeyDecoder d(kPlainTerm);
  // Cut inside the column number: 1 and 0 must join to 10, reported as 9. The q that follows in
  // the same read is a key of its own.
  Feed(d, "\x1b[<0;1");
  EXPECT_TRUE(d.HasPartial());
  Feed(d, "0;5Mq");
  Seen seen = Take(d);
  ASSERT_EQ(seen.mice.size(), 1u);
  EXPECT_EQ(seen.mice[0].col, 9);
  EXPECT_EQ(seen.keys, (std::vector<KeyStroke>{{'q', 16}}));
}

// ---- terminfo ----

// A terminal's own names for its unmodified keys win over the built-in
// reading; its shifted and modified keys only fill gaps, as they follow a
// convention that differs between terminals.
TEST(KeyDecoderTest, TerminfoKnowsMoreForItsTerminal) {
  // The same bytes can mean different keys: ESC [ P is F4 on cons25 but F1 in the built-in table.
  // The rxvt rows show the other side, where the built-in reading is kept for modified keys.
  struct {
    const char* term;
    std::string bytes;
    KeyStroke key;
  } const cases[] = {
      {"linux", "\x1b\t", {0, 15}},   // its Shift-Tab, not Alt-Tab
      {"cons25", "\x1b[M", {0, 59}},  // its F1, not a mouse report
      {"cons25", "\x1b[P", {0, 62}},  // its F4, not xterm's F1
      {"cons25", "\x1b[G", {0, 81}},  // its PgDn
      {"cons25", "\x1b[Y", {0, 84}},  // F13, which it makes with Shift-F1
      {"vt100", "\x1bOt", {0, 63}},   // its F5, not keypad 4
      {"xterm", "\x1bOu", {0, 76}},   // the keypad centre
      {"xterm", "\x1bOP", {0, 59}},
      {"rxvt", "\x1b[25~", {0, 86}},  // its F13 is Shift-F3, as built in
      {"rxvt", "\x1b[11^", {0, 94}},  // Ctrl-F1, as built in
      {"rxvt", "\x1bOA", {0, 72}},    // Up, though the entry calls it Ctrl-Shift-Up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.bytes.substr(1));
    // A missing entry would let the built-in table answer and make the mismatch hard to
    // understand, so it is reported as such. The loop goes on, so one run names all the entries
    // that are missing.
    if (TerminfoKeys(c.term).empty()) {
      ADD_FAILURE() << "no terminfo entry for " << c.term << " (ncurses-base / ncurses-term)";
      continue;
    }
    EXPECT_EQ(KeysOf(c.bytes, c.term), std::vector<KeyStroke>{c.key});
  }
}

TEST(KeyDecoderTest, UnknownTerminalUsesTheBuiltInTable) {
  // Makes sure that the lookup finds nothing, so that the F1 and Home below can come only from the
  // built-in table.
  EXPECT_TRUE(TerminfoKeys("no-such-terminal-here").empty());
  EXPECT_EQ(KeysOf("\x1bOP\x1b[1~", "no-such-terminal-here"),
            (std::vector<KeyStroke>{{0, 59}, {0, 71}}));
}

}  // namespace
}  // namespace host
