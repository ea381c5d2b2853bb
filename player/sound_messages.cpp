/*
 * Shows modal message windows for sounds that cannot be played. Each one opens its window, beeps,
 * writes its lines, waits for a key and closes the window again, so the caller goes on only after
 * the user has answered. Paths go through FitPathLine first, with the same centring that the write
 * uses.
 */
#include "player/sound_messages.h"

#include <string>

#include "base/colours.h"
#include "player/path_fit.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace player {
namespace {

constexpr int kShadowFrame = 7;  // double frame with a shadow

struct KindWords {
  const char* fileWord;
  const char* association;
};

KindWords WordsOf(SoundKind kind) {
  switch (kind) {
    case SoundKind::kVoice:
      return {"VOICE", "[voc] your VOC player"};
    case SoundKind::kWave:
      return {"WAVE", "[wav] your WAV player"};
    case SoundKind::kMidi:
      // MIDI leaves the switch for the return below it, which also gives any other value a result.
      break;
  }
  return {"MIDI", "[mid] your MID player"};
}

void Alert() { tui::Beep(1, 2000, 50); }

}  // namespace

void ShowSoundError(std::string_view message) {
  tui::OpenWindow(9, 10, 70, 14, base::kWhite, base::kRed, kShadowFrame);
  Alert();
  tui::WriteCenteredIn(9, 70, 11, base::kYellow, base::kRed, "Sound Blaster Error");
  tui::WriteCenteredIn(9, 70, 13, base::kYellow, base::kRed, message);
  tui::WaitKey();
  tui::CloseWindow();
}

void ShowUnableToPlayError(std::string_view path) {
  // Centred in 9 to 70, a line of 60 characters fills columns 10 to 69. The prefix takes 15, so a
  // path over 45 characters becomes "..." and its last 42.
  ShowSoundError(FitPathLine("Unable to play ", path, "", 10, 69, CenteredIn(9, 70)));
}

void ShowUnableToPlay(SoundKind kind, std::string_view path) {
  KindWords words = WordsOf(kind);
  tui::OpenWindow(9, 7, 70, 19, base::kBlack, base::kCyan, kShadowFrame);
  Alert();
  tui::WriteCenteredIn(10, 70, 8, base::kWhite, base::kCyan,
                       "Tambril May Not Support Your Sound Board.");
  // The range 11 to 71 must match the CenteredIn below, or the fit would be judged at another
  // column; here 58 characters fit.
  tui::WriteCenteredIn(11, 71, 10, base::kRed, base::kCyan,
                       FitPathLine("Unable to play ", path, "", 10, 69, CenteredIn(11, 71)));
  std::string modify =
      std::string("To play a ") + words.fileWord + " sound file, modify the TAMBRIL.INF file";
  tui::WriteAt(13, 12, base::kWhite, base::kCyan, modify);
  tui::WriteAt(13, 13, base::kWhite, base::kCyan, "with the following:");
  tui::WriteAt(13, 15, base::kWhite, base::kCyan, words.association);
  tui::WriteAt(13, 17, base::kWhite, base::kCyan,
               "NOTE: Some players require that you load the sound");
  tui::WriteAt(13, 18, base::kWhite, base::kCyan, "      driver first.");
  tui::WaitKey();
  tui::CloseWindow();
}

}  // namespace player
