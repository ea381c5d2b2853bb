// The player's settings text: three digits, synth, map and action, that come
// in as the second argument and go out again as the exit code.
#pragma once

#include <string>
#include <string_view>

namespace player {

struct PlayerSettings {
  char synth = '1';   // '1' internal, '2' external
  char map = '0';     // '0' General, '1' Extended, '2' Basic
  char action = '1';  // '1' to '4'
};

// The digits of a settings text (already cut to 3 characters, its synth
// digit checked): a map digit outside 0 to 2 and digits the text lacks take
// their defaults.
PlayerSettings ReadSettings(std::string_view text);
std::string SettingsText(const PlayerSettings& settings);
// "10" + the action digit: the settings a digitized file hands back.
std::string DigitizedResult(char action);

// The decimal value of the settings text, taken as one byte.
int ExitCodeOf(std::string_view settings);

}  // namespace player
