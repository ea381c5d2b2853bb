// The MIDI player against the fake driver: its window cell for cell, its
// keys and clicks, the mixer levels, tempo and transposition, the failures
// in the order they can occur, and the exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/machine.h"
#include "tests/player/player_sandbox.h"
#include "tests/player/sound_writers.h"
#include "tui/input.h"

namespace player::testing {
namespace {

// The colour byte of one text cell: foreground in the low four bits, background above them.
// Attr(4, 7) is 4 | 7 << 4 = 0x74. harness::Attr, used further down with a column and a row, reads
// the byte of a cell on the screen instead.
constexpr uint8_t Attr(int fg, int bg) { return static_cast<uint8_t>(fg | bg << 4); }

// With playms=60000 the song outlasts the short scripts, so a run ends by a key, a click or the
// script running out. Tests that need a song to end by itself pass a small playms. The call log
// covers all runs of one box, so counts taken after several Play calls are sums.
struct MidiBox : PlayerSandbox {
  std::string song;
  explicit MidiBox(const std::string& settings = "playms=60000 level=200") {
    InstallFakeDrivers(settings);
    song = Write("SND/SONG.MID", SingleNoteSong(69));
  }
  // The lines the driver got for function `fn` (two hex digits).
  std::vector<std::string> CallsTo(const std::string& driver, const std::string& fn) const {
    // The blank after `fn` in the prefix ties the match to the whole function number. The lines
    // stay in call order, which lets tests look at the first, the last or the nth call.
    std::vector<std::string> lines;
    for (const std::string& line : CallLog())
      if (line.rfind(driver + " " + fn + " ", 0) == 0) lines.push_back(line);
    return lines;
  }
  // The function numbers alone, in call order. "CTMIDI.DRV " is 11 characters, so the number
  // starts at offset 11 and runs to the next blank. The unload line is left out because it is no
  // function call; with it, back() would not give the last function called.
  std::vector<std::string> MidiCalls() const {
    std::vector<std::string> calls;
    for (const std::string& line : CallLog())
      if (line.rfind("CTMIDI.DRV ", 0) == 0 && line != "CTMIDI.DRV unload")
        calls.push_back(line.substr(11, line.find(' ', 11) - 11));
    return calls;
  }
};

// The screen as the window of the player is described: everything is drawn
// over the screen `under`, cell by cell, without the program's code.
class ExpectedScreen {
 public:
  explicit ExpectedScreen(const std::vector<uint8_t>& under) : cells_(under) {}
  // Columns and rows count from 1, and a cell is two bytes, character then attribute. Column 13,
  // row 8 is byte 2 * (7 * 80 + 12) = 1144. Nothing is clipped: text past column 80 would run on
  // into the next row.
  void Put(int col, int row, const std::string& text, uint8_t attr) {
    for (size_t i = 0; i < text.size(); ++i) {
      size_t at = 2 * ((row - 1) * 80 + col - 1 + i);
      cells_[at] = static_cast<uint8_t>(text[i]);
      cells_[at + 1] = attr;
    }
  }
  // Changes only the attributes, so the characters beneath stay. The shadow needs this to let the
  // old screen show through, and the key letters to recolour text already put.
  void Paint(int col, int row, int count, uint8_t attr) {
    for (int i = 0; i < count; ++i) cells_[2 * ((row - 1) * 80 + col - 1 + i) + 1] = attr;
  }
  const std::vector<uint8_t>& Cells() const { return cells_; }

 private:
  std::vector<uint8_t> cells_;
};

// Builds the window in layers, and the later ones overwrite the earlier: frame, shadow, title,
// labels, key letters, status bar, values. The key letters must come after their labels, since Put
// would set the label's colour again.
std::vector<uint8_t> PlayerScreen(const std::vector<uint8_t>& under, const std::string& playing,
                                  const char* map, const char* synth) {
  ExpectedScreen e(under);
  uint8_t frame = Attr(15, 7);
  // The frame is 54 cells wide, columns 13 to 66, and covers rows 8 to 18.
  e.Put(13, 8, "\xC9" + std::string(52, '\xCD') + "\xBB", frame);
  for (int row = 9; row <= 17; ++row) e.Put(13, row, "\xBA" + std::string(52, ' ') + "\xBA", frame);
  e.Put(13, 18, "\xC8" + std::string(52, '\xCD') + "\xBC", frame);
  // The shadow is two columns wide at the right, 67 and 68, and one row high below, row 19 from
  // column 15 to 68. It starts one row down and two columns in from the frame's corner.
  for (int row = 9; row <= 19; ++row) e.Paint(67, row, 2, Attr(8, 0));
  e.Paint(15, 19, 54, Attr(8, 0));
  e.Put(31, 8, " MIDI FILE PLAYER ", Attr(4, 7));
  const char* lines[] = {" Volume :                 Stop", " Bass   :                 Next",
                         " Treble :                 Prev", " Tempo  :                 Repeat",
                         " Xspose :                 Pause"};
  // The arrows land in columns 16 and 18. The labels start with a blank in column 19, so the names
  // begin in column 20 and the action words in column 45.
  for (int i = 0; i < 5; ++i) {
    e.Put(16, 10 + i, "\x11 \x10", Attr(11, 7));
    e.Put(19, 10 + i, lines[i], Attr(1, 7));
  }
  e.Put(20, 15, "Format :                 Midi :", Attr(1, 7));
  // The letters that act as keys. Most are the first of their word, but Tempo uses its o (column
  // 24) and Pause its a (column 46), because P already belongs to Prev.
  for (int row : {10, 11, 12, 14, 15}) e.Paint(20, row, 1, Attr(4, 7));
  e.Paint(24, 13, 1, Attr(4, 7));
  for (int row : {10, 11, 12, 13, 15}) e.Paint(45, row, 1, Attr(4, 7));
  e.Paint(46, 14, 1, Attr(4, 7));
  e.Put(14, 17, std::string(52, ' '), Attr(15, 1));
  // Centred on column 40 over the blank bar just put: a text of 44 characters starts at 40 - 22 =
  // column 18.
  e.Put(40 - static_cast<int>(playing.size()) / 2, 17, playing, Attr(15, 1));
  // Values are padded to four cells, so that a shorter one wipes out what a longer one left: "0
  // " after "-12 ".
  for (const auto& [row, value] : std::vector<std::pair<int, const char*>>{
           {10, "200 "}, {11, "200 "}, {12, "200 "}, {13, "0   "}, {14, "0   "}})
    e.Put(29, row, value, Attr(0, 7));
  e.Put(29, 15, map, Attr(0, 7));
  e.Put(52, 15, synth, Attr(0, 7));
  return e.Cells();
}

TEST(MidiFlow, TheWindowIsDrawnCellForCellAndGivenBackWhole) {
  MidiBox box;
  box.DrawShellScreen();
  // The copy must be taken before Play, as the expected window is laid over it and its shadow
  // keeps these characters.
  std::vector<uint8_t> before = ScreenBytes();
  EXPECT_EQ(box.Play(box.song, "221", "7", harness::Script().Ticks(3)),
            124);  // stopped while playing
  std::vector<uint8_t> want = PlayerScreen(before, "Playing C:\\SND\\SONG.MID       Song Number 7 ",
                                           "Basic   ", "External");
  std::vector<uint8_t> shown = ScreenBytes();
  // Stops at the first wrong cell: one shifted line would otherwise report dozens of cells, each
  // with a full dump.
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      size_t at = 2 * ((row - 1) * 80 + col - 1);
      if (shown[at] != want[at] || shown[at + 1] != want[at + 1]) {
        ADD_FAILURE() << "cell " << col << "," << row << ": '" << shown[at] << "' "
                      << int(shown[at + 1]) << " instead of '" << want[at] << "' "
                      << int(want[at + 1]) << "\n"
                      << harness::Dump();
        return;
      }
    }
  }
  EXPECT_EQ(host::Machine().mouseCol, 46);  // on Next
  EXPECT_EQ(host::Machine().mouseRow, 10);

  box.DrawShellScreen();
  before = ScreenBytes();
  // Here the player ends by its own key rather than being stopped, so it has to put back the
  // screen and hide the mouse. 102 is synth 1, map 0, action 2.
  EXPECT_EQ(box.Play(box.song, "101", "7", harness::Script().Ticks(3).Keys("S")), 102);
  EXPECT_EQ(ScreenBytes(), before);
  EXPECT_FALSE(host::Machine().mouseVisible);
}

// The exit code is synth * 100 + map * 10 + action, where action 1 is next, 2 stop, 3 repeat and 4
// previous. Settings "201" with M give 103: the synth changes from 2 to 1 and the song is
// repeated. The Prev cases use map 1, because with synth 1 and map 2 they would give 124, the code
// of a run whose script ran out.
TEST(MidiFlow, KeysAndClicksEndTheSongWithTheirActions) {
  struct Case {
    const char* what;
    const char* settings;
    harness::Script script;
    int exitCode;
  } cases[] = {
      {"N", "221", harness::Script().Keys("N"), 221},
      {"F (map 2 to 0), then N", "221", harness::Script().Keys("F").Keys("N"), 201},
      {"F twice from map 1, then S", "111", harness::Script().Keys("FF").Keys("s"), 102},
      {"M with synth 2", "201", harness::Script().Keys("M"), 103},
      {"M with synth 1", "101", harness::Script().Keys("m"), 203},
      {"R", "121", harness::Script().Keys("R"), 123},
      {"P", "111", harness::Script().Keys("p"), 114},
      {"Esc", "121", harness::Script().Key(tui::kKeyEsc), 122},
      {"the right button anywhere", "121", harness::Script().Click(3, 3, 2), 122},
      {"a click on Stop", "121", harness::Script().Click(48, 10), 122},
      {"a click on Next", "121", harness::Script().Click(45, 11), 121},
      {"a click on Prev", "111", harness::Script().Click(49, 12), 114},
      {"a click on Repeat", "121", harness::Script().Click(51, 13), 123},
      {"a click on Midi", "121", harness::Script().Click(48, 15), 223},
      {"a click on Format, then N", "121", harness::Script().Click(25, 15).Keys("N"), 101},
      {"clicks beside the words do nothing", "121",
       harness::Script().Click(49, 10).Click(52, 13).Click(44, 11).Click(26, 15).Keys("N"), 121},
  };
  // Not const, because Ticks adds to the script in place. Each case has a box of its own, so the
  // count of stop calls (0A) belongs to that case alone.
  for (Case& c : cases) {
    MidiBox box;
    EXPECT_EQ(box.Play(box.song, c.settings, "1", c.script.Ticks(100)), c.exitCode) << c.what;
    std::vector<std::string> calls = box.MidiCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "0A"), 1) << "stopped: " << c.what;
  }
  // A song that ends by itself: action 1, synth and map unchanged.
  MidiBox box("level=200 playms=200");
  // A song that has run out is not stopped again, so 0A must be missing from the log.
  EXPECT_EQ(box.Play(box.song, "221"), 221);
  std::vector<std::string> calls = box.MidiCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "0A"), 0);
}

TEST(MidiFlow, TheMapAndSynthNamesFollowTheirKeys) {
  MidiBox box;
  // F goes from map 1 to 2 and then round to 0, and each press sends the new map with function 0E.
  // The map the song starts with is not sent that way: it goes in the text handed to function 01.
  EXPECT_EQ(box.Play(box.song, "111", "1", harness::Script().Keys("FF").Ticks(2)), 124);
  EXPECT_EQ(harness::Text(29, 15, 8), "General ");
  std::vector<std::string> maps = box.CallsTo("CTMIDI.DRV", "0E");
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_NE(maps[0].find("ax=0002"), std::string::npos);
  EXPECT_NE(maps[1].find("ax=0000"), std::string::npos);
  EXPECT_NE(box.CallsTo("CTMIDI.DRV", "01").at(0).find("text=SYNTH:1 MAP:1"), std::string::npos);
}

// A level goes up by 5 and down by 10, then is held to 100 to 254. 254 + 5 = 259 becomes 254, 104
// - 10 = 94 becomes 100, and 200 + 5 + 5 - 10 is 200 again. The same level goes out in both bytes
// of dx: 200 is C8C8.
TEST(MidiFlow, LevelsStayBetween100And254) {
  struct Case {
    int level;
    harness::Script keys;
    const char* shown;
    const char* sent;  // the last level sent, in both bytes
  } cases[] = {
      {254, harness::Script().Keys("V"), "254 ", "dx=FEFE"},
      {104, harness::Script().Key(tui::kKeyAltV), "100 ", "dx=6464"},
      {90, harness::Script(), "100 ", "dx=6464"},  // corrected as soon as it is read
      {255, harness::Script(), "254 ", "dx=FEFE"},
      {200, harness::Script().Keys("VV").Key(tui::kKeyAltV), "200 ", "dx=C8C8"},
  };
  for (Case& c : cases) {
    MidiBox box("playms=60000 level=" + std::to_string(c.level));
    EXPECT_EQ(box.Play(box.song, "101", "1", c.keys.Ticks(2)), 124);
    EXPECT_EQ(harness::Text(29, 10, 4), c.shown) << c.level;
    std::vector<std::string> sets = box.CallsTo("AUXDRV.DRV", "06");
    ASSERT_FALSE(sets.empty());
    EXPECT_NE(sets.back().find(c.sent), std::string::npos) << c.level << ": " << sets.back();
  }
  // Read: volume, bass, treble; then set: volume, treble, bass.
  MidiBox box;
  // Without level keys the log holds just the start-up calls. In functions 18 (read) and 17 (set),
  // ax=0001 is the bass and ax=0000 the treble. The ten characters kept are the function number
  // and ax, as in "18 ax=0001".
  box.Play(box.song, "101", "1", harness::Script().Ticks(2));
  std::vector<std::string> mixer;
  for (const std::string& line : box.CallLog())
    if (line.rfind("AUXDRV.DRV", 0) == 0 && line != "AUXDRV.DRV unload")
      mixer.push_back(line.substr(11, 10));
  std::vector<std::string> want = {"00 ax=0000", "1D ax=0000", "04 ax=0000",
                                   "07 ax=0000", "18 ax=0001", "18 ax=0000",
                                   "06 ax=0000", "17 ax=0000", "17 ax=0001"};
  EXPECT_EQ(mixer, want);
}

TEST(MidiFlow, ArrowClicksChangeTheLevelsAndLabelsDoNothing) {
  MidiBox box;
  harness::Script script;
  // Column 16 is the down arrow and column 18 the up arrow; column 20 is the first letter of a
  // label. So bass goes 200 - 10 = 190 once, treble 200 + 5 = 205, transposition up to 1 and tempo
  // down to -1.
  script.Click(16, 11).Click(20, 11).Click(18, 12).Click(18, 14).Click(16, 13).Ticks(2);
  EXPECT_EQ(box.Play(box.song, "101", "1", script), 124);
  EXPECT_EQ(harness::Text(29, 11, 4), "190 ");  // bass down by 10, once
  EXPECT_EQ(harness::Text(29, 12, 4), "205 ");
  EXPECT_EQ(harness::Text(29, 14, 4), "1   ");
  EXPECT_EQ(harness::Text(29, 13, 4), "-1  ");
}

// One press more than each range allows: 21 up for a tempo limit of 20, 13 down for a
// transposition limit of -12. The press beyond the tempo limit still calls the driver, with the
// limit itself. ax is 16 bits wide, so 20 is 0014 and -12 is FFF4.
TEST(MidiFlow, TempoAndTranspositionStopAtTheirLimits) {
  MidiBox box;
  harness::Script script;
  for (int i = 0; i < 21; ++i) script.Keys("O");
  for (int i = 0; i < 13; ++i) script.Key(tui::kKeyAltX);
  EXPECT_EQ(box.Play(box.song, "101", "1", script.Ticks(2)), 124);
  EXPECT_EQ(harness::Text(29, 13, 4), "20  ");
  EXPECT_EQ(harness::Text(29, 14, 4), "-12 ");
  std::vector<std::string> tempo = box.CallsTo("CTMIDI.DRV", "0F");
  ASSERT_EQ(tempo.size(), 21u);
  EXPECT_NE(tempo[19].find("ax=0014"), std::string::npos);
  EXPECT_NE(tempo[20].find("ax=0014"), std::string::npos) << "called again with 20";
  EXPECT_NE(box.CallsTo("CTMIDI.DRV", "10").back().find("ax=FFF4"), std::string::npos);
}

// The shown value changes only once the driver has accepted it. Two refused presses therefore
// leave 0, not 1 or 2.
TEST(MidiFlow, AValueTheDriverRefusesIsNotShown) {
  MidiBox box("playms=60000 level=200 fail=0F");
  EXPECT_EQ(box.Play(box.song, "101", "1", harness::Script().Keys("OO").Ticks(2)), 124);
  EXPECT_EQ(harness::Text(29, 13, 4), "0   ");
}

TEST(MidiFlow, PauseLightsItsWordAndResumes) {
  MidiBox box;
  EXPECT_EQ(box.Play(box.song, "101", "1", harness::Script().Keys("A").Ticks(2)), 124);
  // The light covers columns 45 to 50, one cell past the word, but leaves the key letter in column
  // 46 its own colour. Column 51 still has the colour of the frame's inside.
  EXPECT_EQ(harness::Attr(45, 14), Attr(11, 7));
  EXPECT_EQ(harness::Attr(46, 14), Attr(4, 7));
  EXPECT_EQ(harness::Attr(50, 14), Attr(11, 7));
  EXPECT_EQ(harness::Attr(51, 14), Attr(15, 7));
  EXPECT_EQ(box.Play(box.song, "101", "1", harness::Script().Keys("A").Click(45, 14).Ticks(2)),
            124);
  EXPECT_EQ(harness::Attr(45, 14), Attr(1, 7));
  EXPECT_EQ(harness::Attr(46, 14), Attr(4, 7));
  // The log holds both runs: a pause (0B) in each, and a resume (0C) only in the second.
  std::vector<std::string> calls = box.MidiCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "0B"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "0C"), 1);
}

struct MidiFailure {
  const char* settings;
  const char* message;
};

// Each case runs three times, one Enter further each time: left in the error box, left in the
// window after it, and played through to the exit code. 212 is synth 2, map 1, action 2. A "#1" or
// "#2" picks which call of function 05 fails, and the two resets have different messages.
TEST(MidiFlow, EveryFailureShowsItsMessageAndThenTheUnableWindow) {
  const MidiFailure cases[] = {
      {"version=00FF", "Invalid CTMIDI.DRV version. Need 1.0 or higher"},
      {"fail=02", "BLASTER environment is not valid"},
      {"fail=03", "Error initialising CTMIDI.DRV driver."},
      {"fail=05#1", "Error resetting MIDI device."},
      {"fail=07", "Error setting MIDI status address."},
      {"version=0301", "Invalid AUXDRV.DRV version - need 3.02 or higher."},
      {"fail=1D", "BLASTER environment is not valid"},
      {"fail=05#2", "Error resetting MIDI driver."},
      {"fail=08", "Error preparing MIDI output."},
      {"fail=09", "Error outputing music."},
  };
  for (const MidiFailure& c : cases) {
    MidiBox box(std::string("playms=100 ") + c.settings);
    EXPECT_EQ(box.Play(box.song, "211", "1", harness::Script()), 124);
    EXPECT_NE(harness::Row(13).find(c.message), std::string::npos) << c.settings << "\n"
                                                                   << harness::Dump();
    EXPECT_EQ(box.Play(box.song, "211", "1", harness::Script().Key(13)), 124);
    EXPECT_NE(harness::Row(8).find("Tambril May Not Support Your Sound Board."), std::string::npos)
        << c.settings;
    // The settings keep the synth and map; the action is 2.
    EXPECT_EQ(box.Play(box.song, "211", "1", harness::Script().Key(13).Key(13)), 212) << c.settings;
    std::vector<std::string> calls = box.MidiCalls();
    // A start that failed is not played on: no screen, no start after it.
    if (std::string(c.settings) == "fail=08") {
      EXPECT_EQ(std::count(calls.begin(), calls.end(), "09"), 0);
    }
    // Once initialised, the MIDI driver is always ended (the first run ended
    // in the error box, before the end call).
    bool initialised = std::find(calls.begin(), calls.end(), "03") != calls.end() &&
                       std::string(c.settings) != "fail=03";
    // Of the three runs, the second and third get past the error box and so make the end call
    // (04), hence 2. If function 03 was never reached, or itself failed, there is nothing to end
    // and the count must be 0.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "04"), initialised ? 2 : 0) << c.settings;
  }
}

TEST(MidiFlow, AMissingMixerDriverStillEndsTheMidiDriver) {
  MidiBox box;
  box.RemoveDriver("AUXDRV.DRV");
  EXPECT_EQ(box.Play(box.song, "101", "1", harness::Script()), 124);
  EXPECT_NE(harness::Row(13).find("Error loading AUXDRV.DRV or AUXDRV.DRV not found."),
            std::string::npos);
  EXPECT_EQ(box.Play(box.song, "101", "1", harness::Script().Key(13).Key(13)), 102);
  std::vector<std::string> calls = box.MidiCalls();
  // MidiCalls leaves out the unload line, so the last entry is the last real call, here the end
  // call.
  EXPECT_EQ(calls.back(), "04");
}

// The three files fail in different ways: missing, empty, and too large at 250000 bytes. None may
// get as far as function 08, which prepares the output, in any of the six runs.
TEST(MidiFlow, SongsThatCannotBeReadShowTheirPath) {
  MidiBox box;
  std::string empty = box.Write("SND/EMPTY.MID", "");
  std::string huge = box.Write("SND/HUGE.MID", std::string(250000, 'x'));
  struct Case {
    std::string file;
    std::string message;
  } cases[] = {
      {"C:\\SND\\NONE.MID", "Unable to play C:\\SND\\NONE.MID"},
      {empty, "Unable to play C:\\SND\\EMPTY.MID"},
      {huge, "Memory allocation error ..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box.Play(c.file, "101", "1", harness::Script()), 124);
    EXPECT_NE(harness::Row(13).find(c.message), std::string::npos) << harness::Dump();
    EXPECT_EQ(box.Play(c.file, "101", "1", harness::Script().Key(13).Key(13)), 102);
  }
  EXPECT_TRUE(box.CallsTo("CTMIDI.DRV", "08").empty());
}

// The driver gets the image's length with it, and honours it.
TEST(MidiFlow, TheSongImageGoesWithItsLength) {
  MidiBox box("playms=50");
  std::string file = SingleNoteSong(69);
  EXPECT_EQ(box.Play(box.song), 101);
  // The length comes in two 16-bit halves, the high one in cx and the low one in si, each logged
  // as four hex digits: cx=0001 si=0002 would be 65538. The + 3 steps over "cx=" or "si=".
  std::string prepare = box.CallsTo("CTMIDI.DRV", "08").at(0);
  uint32_t length =
      static_cast<uint32_t>(std::stoul(prepare.substr(prepare.find("cx=") + 3, 4), nullptr, 16))
          << 16 |
      static_cast<uint32_t>(std::stoul(prepare.substr(prepare.find("si=") + 3, 4), nullptr, 16));
  EXPECT_EQ(length, file.size());
}

// In "191" the map 9 is out of range and becomes 0, while synth 1 is kept. In "2" the map is
// missing and also becomes 0, giving 201. Both runs share one log, so back() picks the start of
// the latest.
TEST(MidiFlow, OutOfRangeAndShortSettingsTakeTheDefaults) {
  MidiBox box("playms=50");
  EXPECT_EQ(box.Play(box.song, "191"), 101);
  EXPECT_NE(box.CallsTo("CTMIDI.DRV", "01").back().find("text=SYNTH:1 MAP:0"), std::string::npos);
  EXPECT_EQ(box.Play(box.song, "2"), 201);
  EXPECT_NE(box.CallsTo("CTMIDI.DRV", "01").back().find("text=SYNTH:2 MAP:0"), std::string::npos);
}

// Paths of up to 255 characters are cut to the window, the file's name kept.
TEST(MidiFlow, LongPathsStayInsideTheirWindows) {
  MidiBox box;
  std::string below = "SND/" + std::string(8, 'A') + "/" + std::string(8, 'B') + "/" +
                      std::string(8, 'C') + "/" + std::string(8, 'D') + "/" + std::string(8, 'E') +
                      "/" + std::string(8, 'F') + "/LONGSONG.MID";
  std::string path = box.Write(below, SingleNoteSong(69));
  // The path is 73 characters, more than the 52 cells of the status bar. The check keeps the test
  // from passing with a path that needs no cutting.
  ASSERT_GT(path.size(), 70u);
  EXPECT_EQ(box.Play(path, "101", "123", harness::Script().Ticks(2)), 124);
  std::string row = harness::Row(17);
  // substr counts from 0, so 12 and 65 are columns 13 and 66, the frame's sides. If either is
  // overwritten, the text has left the bar.
  EXPECT_EQ(row.substr(12, 1), "\xBA") << row;
  EXPECT_EQ(row.substr(65, 1), "\xBA") << row;
  EXPECT_NE(row.find("\\LONGSONG.MID       Song Number 123 "), std::string::npos) << row;

  // 252 characters, of a file that was never written, so the path appears in the error box (row
  // 13) and, after Enter, in the next window (row 10). Both have their sides in columns 9 and 70.
  std::string tooLong = "C:\\" + std::string(240, 'X') + "\\SONG.MID";
  EXPECT_EQ(box.Play(tooLong, "101", "1", harness::Script()), 124);
  EXPECT_EQ(harness::Text(9, 13, 1), "\xBA");
  EXPECT_EQ(harness::Text(70, 13, 1), "\xBA");
  EXPECT_NE(harness::Row(13).find("\\SONG.MID"), std::string::npos) << harness::Row(13);
  EXPECT_EQ(box.Play(tooLong, "101", "1", harness::Script().Key(13)), 124);
  EXPECT_EQ(harness::Text(9, 10, 1), "\xBA");
  EXPECT_EQ(harness::Text(70, 10, 1), "\xBA");
  EXPECT_NE(harness::Row(10).find("\\SONG.MID"), std::string::npos) << harness::Row(10);
}

}  // namespace
}  // namespace player::testing
