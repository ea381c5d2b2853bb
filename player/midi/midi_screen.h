// The MIDI player's control window: the arrows, labels and hot letters, the
// values of volume, bass, treble, tempo and transposition, the map and synth
// names, the pause mark and the "Playing" line.
#pragma once

#include <cstdint>
#include <string_view>

namespace player {

// Rows of the window's lines.
enum MidiRow : int {
  kVolumeRow = 10,
  kBassRow = 11,
  kTrebleRow = 12,
  kTempoRow = 13,
  kXposeRow = 14,
  kFormatRow = 15,
  kPlayingRow = 17,
};

// Opens the window and draws everything but the values.
void DrawMidiScreen(std::string_view path, std::string_view songNumber);
// A number in the 4-column value field of a row.
void ShowMidiValue(int row, int value);
// map 0 to 2, synth 1 or 2.
void ShowMapName(int map);
void ShowSynthName(int synth);
// The word Pause lit while paused.
void ShowPaused(bool paused);

// The key a left click on the window stands for (columns and rows counted
// from 1); 0 for a click elsewhere.
uint8_t ClickKey(int col, int row);

}  // namespace player
