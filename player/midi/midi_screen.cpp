/*
 * Draws the control window of the MIDI player and turns clicks on it into keys. DrawMidiScreen
 * opens the window and paints the fixed labels; the Show functions then rewrite single fields in
 * place. ClickKey tests the same rows and columns that the drawing uses, so a control that moves
 * must be moved in both. The red letters are the keys that ActOnKey accepts.
 */
#include "player/midi/midi_screen.h"

#include <string>

#include "base/colours.h"
#include "player/path_fit.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace player {
namespace {

constexpr int kLeftArrowCol = 16;
constexpr int kRightArrowCol = 18;
constexpr int kLabelCol = 20;
constexpr int kValueCol = 29;
constexpr int kWordCol = 45;
constexpr int kSynthCol = 52;

// Basic is padded to cover Extended, which it follows when the user steps through the maps.
// General comes after Basic and needs no padding, as the eighth cell is blank by then.
const char* const kMapNames[] = {"General", "Extended", "Basic   "};
const char* const kSynthNames[] = {"Internal", "External"};

const char* const kControlLines[] = {
    " Volume :                 Stop",  " Bass   :                 Next",
    " Treble :                 Prev",  " Tempo  :                 Repeat",
    " Xspose :                 Pause",
};

void PaintRed(int col, int row) {
  tui::PaintAttr(col, row, col, row, base::kRed, base::kLightGrey);
}

void DrawControls() {
  std::string arrows = "\x11 \x10";
  // Line i goes to kVolumeRow + i, so the five rows must lie together in this order. The arrows
  // fill columns 16 to 18 and the label starts at 20.
  for (int i = 0; i < 5; ++i) {
    tui::WriteAt(kLeftArrowCol, kVolumeRow + i, base::kBlue, base::kLightGrey,
                 arrows + kControlLines[i]);
  }
  tui::WriteAt(kLabelCol, kFormatRow, base::kBlue, base::kLightGrey,
               "Format :                 Midi :");
  // Painted after the text, since WriteAt sets colours of its own.
  tui::PaintAttr(kLeftArrowCol, kVolumeRow, kRightArrowCol, kXposeRow, base::kLightCyan,
                 base::kLightGrey);
  for (int row : {kVolumeRow, kBassRow, kTrebleRow, kXposeRow, kFormatRow})
    PaintRed(kLabelCol, row);
  // Tempo goes by its last letter because T belongs to Treble.
  PaintRed(24, kTempoRow);  // the o of Tempo
  for (int row : {kVolumeRow, kBassRow, kTrebleRow, kTempoRow, kFormatRow}) PaintRed(kWordCol, row);
  PaintRed(46, kXposeRow);  // the a of Pause
}

bool Between(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

void ShowMidiValue(int row, int value) {
  // Clears the old number first; otherwise -9 written over -10 would read -90.
  tui::WriteAt(kValueCol, row, base::kBlack, base::kLightGrey, "    ");
  tui::WriteAt(kValueCol, row, base::kBlack, base::kLightGrey,
               tui::IntStr(static_cast<int16_t>(value)));
}

void ShowMapName(int map) {
  if (map < 0 || map > 2) return;
  tui::WriteAt(kValueCol, kFormatRow, base::kBlack, base::kLightGrey, kMapNames[map]);
}

void ShowSynthName(int synth) {
  // Synths count from 1, the names from 0.
  if (synth < 1 || synth > 2) return;
  tui::WriteAt(kSynthCol, kFormatRow, base::kBlack, base::kLightGrey, kSynthNames[synth - 1]);
}

void ShowPaused(bool paused) {
  tui::PaintAttr(kWordCol, kXposeRow, 50, kXposeRow, paused ? base::kLightCyan : base::kBlue,
                 base::kLightGrey);
  // The line above has painted over the red letter too.
  PaintRed(46, kXposeRow);
}

uint8_t ClickKey(int col, int row) {
  struct Arrows {
    int row;
    uint8_t up, down;
  };
  static const Arrows kArrows[] = {{kVolumeRow, 'V', tui::kKeyAltV},
                                   {kBassRow, 'B', tui::kKeyAltB},
                                   {kTrebleRow, 'T', tui::kKeyAltT},
                                   {kTempoRow, 'O', tui::kKeyAltO},
                                   {kXposeRow, 'X', tui::kKeyAltX}};
  for (const Arrows& a : kArrows) {
    if (row != a.row) continue;
    // On the Tempo row column 18 gives O and column 16 gives Alt-O; the gap at 17 matches nothing
    // and ends as 0.
    if (col == kRightArrowCol) return a.up;
    if (col == kLeftArrowCol) return a.down;
  }
  struct Word {
    int row, last;
    uint8_t key;
  };
  static const Word kWords[] = {{kVolumeRow, 48, 'S'}, {kBassRow, 48, 'N'},  {kTrebleRow, 49, 'P'},
                                {kTempoRow, 51, 'R'},  {kXposeRow, 48, 'A'}, {kFormatRow, 48, 'M'}};
  for (const Word& w : kWords)
    if (row == w.row && Between(col, kWordCol, w.last)) return w.key;
  if (row == kFormatRow && Between(col, kLabelCol, 25)) return 'F';
  return 0;
}

void DrawMidiScreen(std::string_view path, std::string_view songNumber) {
  tui::OpenWindow(13, 8, 66, 18, base::kWhite, base::kLightGrey, 7);
  tui::WriteCenteredIn(13, 66, 8, base::kRed, base::kLightGrey, " MIDI FILE PLAYER ");
  DrawControls();
  tui::ClearArea(14, kPlayingRow, 65, kPlayingRow, base::kWhite, base::kBlue);
  // The suffix is handed over apart from the path, and the line gets columns 14 to 65, the cells
  // just cleared.
  std::string suffix = "       Song Number " + std::string(songNumber) + " ";
  tui::WriteCentered(kPlayingRow, base::kWhite, base::kBlue,
                     FitPathLine("Playing ", path, suffix, 14, 65, CenteredOnRow()));
}

}  // namespace player
