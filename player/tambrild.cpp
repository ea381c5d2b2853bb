/*
 * Checks the arguments, picks a player by the extension found in the path and turns the player's
 * settings text into the exit code. The players share one pattern: each gets the arena and returns
 * a result string. Every refused argument ends the run with 0 before a driver is touched.
 */
#include "player/tambrild.h"

#include <string>
#include <string_view>

#include "player/digitized_player.h"
#include "player/loader/driver_stderr.h"
#include "player/loader/memory_arena.h"
#include "player/midi/midi_player.h"
#include "player/player_settings.h"
#include "tui/tui.h"

namespace player {
namespace {

constexpr size_t kPathMax = 255;
constexpr size_t kShortArgMax = 3;

std::string Argument(const char* text, size_t maxLength) {
  return std::string(text).substr(0, maxLength);
}

bool Contains(std::string_view path, std::string_view extension) {
  return path.find(extension) != std::string_view::npos;
}

}  // namespace

int RunTambrild(int argc, char** argv) {
  tui::StartTui();
  // The program name and three arguments.
  if (argc != 4) return 0;
  std::string path = Argument(argv[1], kPathMax);
  std::string settings = Argument(argv[2], kShortArgMax);
  std::string songNumber = Argument(argv[3], kShortArgMax);
  // ReadSettings does not check the synth digit, so it is checked here.
  if (settings.empty() || (settings[0] != '1' && settings[0] != '2')) return 0;
  bool voice = Contains(path, ".VOC"), wave = Contains(path, ".WAV");
  if (!voice && !wave && !Contains(path, ".MID")) return 0;

  std::string result;
  {
    DriverStderr quiet;  // outlives every driver image
    // Declared after quiet and so destroyed before it.
    MemoryArena arena;
    // A path holding several of the extensions goes to voice first, then wave.
    if (voice) {
      result = PlayDigitized(kVoiceDriver, path, arena);
    } else if (wave) {
      result = PlayDigitized(kWaveDriver, path, arena);
    } else {
      result = PlayMidi(path, settings, songNumber, arena);
    }
  }
  tui::Flush();
  return ExitCodeOf(result);
}

}  // namespace player
