/*
 * Converts the settings between text, struct and exit code.
 */
#include "player/player_settings.h"

namespace player {

PlayerSettings ReadSettings(std::string_view text) {
  PlayerSettings settings;
  // Taken unchecked, so the caller must have checked the synth digit.
  if (text.size() > 0) settings.synth = text[0];
  if (text.size() > 1 && text[1] >= '0' && text[1] <= '2') settings.map = text[1];
  if (text.size() > 2 && text[2] >= '1' && text[2] <= '4') settings.action = text[2];
  return settings;
}

std::string SettingsText(const PlayerSettings& settings) {
  return {settings.synth, settings.map, settings.action};
}

std::string DigitizedResult(char action) { return std::string("10") + action; }

int ExitCodeOf(std::string_view settings) {
  int value = 0;
  for (char ch : settings) {
    if (ch < '0' || ch > '9') break;
    value = value * 10 + (ch - '0');
  }
  // Settings within the digit ranges reach 224 at most, so the mask leaves them whole; "411" would
  // give 155.
  return value & 0xFF;
}

}  // namespace player
