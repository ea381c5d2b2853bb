/*
 * Plays one song through two drivers that are called by function number with a register block.
 * PlayMidi opens the MIDI driver and gives it the address of the status word, PlayWithMixer adds
 * the mixer driver and the song image, and PlaySong starts the output and runs the control window
 * until the status word reads 0 or a key ends the song. PlayMidi and PlayWithMixer take an arena
 * mark before they load a driver and release it after the driver's closing call. MidiPlay carries
 * the settings, the levels and the failure flag through these stages, and its settings become the
 * result.
 */
#include "player/midi/midi_player.h"

#include <algorithm>

#include "base/text.h"
#include "host/dos/files.h"
#include "player/key_reader.h"
#include "player/loader/driver_loader.h"
#include "player/midi/midi_screen.h"
#include "player/player_settings.h"
#include "player/poll_pause.h"
#include "player/sound_messages.h"
#include "tui/input.h"
#include "tui/window.h"

namespace player {
namespace {

// The major number is in the high byte, the minor in the low: 0x0302 is 3.02.
constexpr uint16_t kMinMidiVersion = 0x0100;
constexpr uint16_t kMinAuxVersion = 0x0302;
// One less than the 256 bytes of DataSegment::blaster, for the closing zero; kSynthTextMax leaves
// the same room in synthText.
constexpr size_t kBlasterMax = 255;
constexpr size_t kSynthTextMax = 64;
constexpr uint32_t kReadPiece = 32768;
constexpr int kLowestLevel = 100;
constexpr int kHighestLevel = 254;
constexpr int kTempoLimit = 20;
constexpr int kTransposeLimit = 12;

enum class Level { kVolume, kBass, kTreble };

// The state of one PlayMidi call. The levels mean nothing until ReadMixer has filled them. The
// drivers are null until loaded, and the helpers below call them without a check.
struct MidiPlay {
  MemoryArena& arena;
  PlayerSettings settings;
  sound::DriverEntry midi = nullptr;
  sound::DriverEntry aux = nullptr;
  bool unplayable = false;
  int volume = 0, bass = 0, treble = 0;
  int tempo = 0, transpose = 0;
  bool paused = false;

  sound::DriverRegs Regs() { return NewRegs(arena); }
  uint16_t Midi(uint16_t function) {
    sound::DriverRegs regs = Regs();
    return CallDriver(midi, function, regs);
  }
  uint16_t MidiWith(uint16_t function, uint16_t ax) {
    sound::DriverRegs regs = Regs();
    regs.ax = ax;
    return CallDriver(midi, function, regs);
  }
  uint16_t Aux(uint16_t function, uint16_t ax = 0, uint16_t dx = 0) {
    sound::DriverRegs regs = Regs();
    regs.ax = ax;
    regs.dx = dx;
    return CallDriver(aux, function, regs);
  }

  // An error message: the song is unplayable.
  void Fail(std::string_view message) {
    // Action 2 is what the Stop key gives; unplayable makes PlayMidi name the path at the end.
    ShowSoundError(message);
    settings.action = '2';
    unplayable = true;
  }
};

bool Refuse(MidiPlay& play, std::string_view message) {
  play.Fail(message);
  return false;
}

// The far address of a text copied into the data segment.
FarPtr PutText(MemoryArena& arena, char* field, size_t room, std::string_view text) {
  // Cuts the text to leave room for a closing zero: 300 characters in a field of 256 become 255.
  // The field must belong to the data segment, or DataAddress aborts.
  size_t length = std::min(text.size(), room - 1);
  text.copy(field, length);
  field[length] = 0;
  return arena.DataAddress(field);
}

bool OpenMidiDriver(MidiPlay& play, const std::string& blaster) {
  play.midi = LoadDriver("CTMIDI.DRV", play.arena);
  if (play.midi == nullptr)
    return Refuse(play, "Error loading CTMIDI.DRV or CTMIDI.DRV not found.");
  if (play.Midi(kMidiVersion) < kMinMidiVersion)
    return Refuse(play, "Invalid CTMIDI.DRV version. Need 1.0 or higher");
  DataSegment& data = play.arena.Data();
  sound::DriverRegs regs = play.Regs();
  PutFar(regs, PutText(play.arena, data.blaster, sizeof data.blaster, blaster));
  if (CallDriver(play.midi, kMidiBlaster, regs) != 0)
    return Refuse(play, "BLASTER environment is not valid");
  std::string synth = std::string("SYNTH:") + play.settings.synth + " MAP:" + play.settings.map;
  // CallDriver has changed AX and BX, so the next call starts from a new block.
  regs = play.Regs();
  PutFar(regs, PutText(play.arena, data.synthText, kSynthTextMax + 1, synth));
  CallDriver(play.midi, kMidiSynth, regs);  // its result is not looked at
  return true;
}

bool OpenMixerDriver(MidiPlay& play, const std::string& blaster) {
  play.aux = LoadDriver("AUXDRV.DRV", play.arena);
  if (play.aux == nullptr) return Refuse(play, "Error loading AUXDRV.DRV or AUXDRV.DRV not found.");
  if (play.Aux(kAuxVersion) < kMinAuxVersion)
    return Refuse(play, "Invalid AUXDRV.DRV version - need 3.02 or higher.");
  DataSegment& data = play.arena.Data();
  sound::DriverRegs regs = play.Regs();
  // This driver takes the text at ES:DI, where CTMIDI.DRV takes it at DX:AX.
  FarPtr text = PutText(play.arena, data.blaster, sizeof data.blaster, blaster);
  regs.es = text.seg;
  regs.di = text.off;
  if (CallDriver(play.aux, kAuxBlaster, regs) != 0)
    return Refuse(play, "BLASTER environment is not valid");
  return true;
}

struct SongImage {
  FarPtr at;
  uint32_t size = 0;
};

// The whole file in one block of the heap; none when it will not open, is
// empty or does not fit.
bool ReadSongImage(MidiPlay& play, std::string_view path, SongImage& image) {
  int file = -1;
  if (dos::Open(path, dos::kOpenRead, file) != 0) {
    ShowUnableToPlayError(path);
    return false;
  }
  int64_t size = 0, start = 0;
  bool sized = dos::Seek(file, 0, dos::kSeekEnd, size) == 0 &&
               dos::Seek(file, 0, dos::kSeekStart, start) == 0;
  if (!sized || size == 0) {
    dos::Close(file);
    ShowUnableToPlayError(path);
    return false;
  }
  // The size is compared before it is cast to 32 bits, so that a huge file cannot shrink into
  // range.
  image.at =
      size <= MemoryArena::kHeapSize ? play.arena.GetMem(static_cast<uint32_t>(size)) : FarPtr{};
  if (image.at.IsNull()) {
    dos::Close(file);
    play.Fail("Memory allocation error ...");
    return false;
  }
  uint8_t* bytes = play.arena.At(image.at, static_cast<uint32_t>(size));
  uint32_t total = 0;
  for (;;) {
    // A file of 70000 bytes is read as 32768, 32768 and 4464; then want is 0 and the loop ends.
    size_t want = std::min<uint32_t>(kReadPiece, static_cast<uint32_t>(size) - total);
    size_t done = 0;
    if (want == 0 || dos::Read(file, bytes + total, want, done) != 0) break;
    total += static_cast<uint32_t>(done);
    if (done < want) break;
  }
  dos::Close(file);
  // The bytes really read, which a short read makes fewer than the file's size.
  image.size = total;
  return true;
}

void SetLevel(MidiPlay& play, Level which, int& level) {
  // The caller's variable is clamped too, so the screen shows what the driver was sent.
  level = std::clamp(level, kLowestLevel, kHighestLevel);
  // The same byte in both halves: 200 becomes 51400, which is 0xC8C8. The highest level gives
  // 65278 and still fits 16 bits.
  auto both = static_cast<uint16_t>(level * 257);
  switch (which) {
    case Level::kVolume:
      play.Aux(kAuxSetVolume, 0, both);
      break;
    case Level::kBass:
      play.Aux(kAuxSetTone, 1, both);
      break;
    case Level::kTreble:
      play.Aux(kAuxSetTone, 0, both);
      break;
  }
}

void ReadMixer(MidiPlay& play) {
  // Only the high byte is kept. Writing it back through SetLevel gives both halves the same level
  // and lifts one below 100 to 100.
  play.volume = play.Aux(kAuxGetVolume, 0) >> 8;
  play.bass = play.Aux(kAuxGetTone, 1) >> 8;
  play.treble = play.Aux(kAuxGetTone, 0) >> 8;
  SetLevel(play, Level::kVolume, play.volume);
  SetLevel(play, Level::kTreble, play.treble);
  SetLevel(play, Level::kBass, play.bass);
}

uint16_t MidiStatus(MemoryArena& arena) {
  // The driver may store the word between two passes of the control loop, so it is loaded afresh
  // each time.
  return __atomic_load_n(&arena.Data().midiStatus, __ATOMIC_ACQUIRE);
}

void ShowAllValues(const MidiPlay& play) {
  ShowMidiValue(kVolumeRow, play.volume);
  ShowMidiValue(kBassRow, play.bass);
  ShowMidiValue(kTrebleRow, play.treble);
  ShowMidiValue(kTempoRow, play.tempo);
  ShowMidiValue(kXposeRow, play.transpose);
  ShowMapName(play.settings.map - '0');
  ShowSynthName(play.settings.synth - '0');
}

void ChangeLevel(MidiPlay& play, Level which, int& level, int row, int step) {
  // From 252 a step of 5 gives 257, which SetLevel cuts to 254 before it is shown.
  level += step;
  SetLevel(play, which, level);
  ShowMidiValue(row, level);
}

void ChangeStep(MidiPlay& play, uint16_t function, int& value, int limit, int row, int step) {
  value = std::clamp(value + step, -limit, limit);
  // A negative value goes as two's complement, -1 as 0xFFFF. The number on the screen changes only
  // when the driver answers 0.
  if (play.MidiWith(function, static_cast<uint16_t>(value)) == 0) ShowMidiValue(row, value);
}

// Acts on a key of the control window; true when the song is ended.
bool ActOnKey(MidiPlay& play, uint8_t key) {
  char action = 0;
  switch (key) {
    case 'V':
      ChangeLevel(play, Level::kVolume, play.volume, kVolumeRow, 5);
      break;
    case tui::kKeyAltV:
      ChangeLevel(play, Level::kVolume, play.volume, kVolumeRow, -10);
      break;
    case 'B':
      ChangeLevel(play, Level::kBass, play.bass, kBassRow, 5);
      break;
    case tui::kKeyAltB:
      ChangeLevel(play, Level::kBass, play.bass, kBassRow, -10);
      break;
    case 'T':
      ChangeLevel(play, Level::kTreble, play.treble, kTrebleRow, 5);
      break;
    case tui::kKeyAltT:
      ChangeLevel(play, Level::kTreble, play.treble, kTrebleRow, -10);
      break;
    case 'O':
      ChangeStep(play, kMidiTempo, play.tempo, kTempoLimit, kTempoRow, 1);
      break;
    case tui::kKeyAltO:
      ChangeStep(play, kMidiTempo, play.tempo, kTempoLimit, kTempoRow, -1);
      break;
    case 'X':
      ChangeStep(play, kMidiTranspose, play.transpose, kTransposeLimit, kXposeRow, 1);
      break;
    case tui::kKeyAltX:
      ChangeStep(play, kMidiTranspose, play.transpose, kTransposeLimit, kXposeRow, -1);
      break;
    case 'F': {
      // Steps through 0, 1 and 2, then back to 0.
      int map = (play.settings.map - '0' + 1) % 3;
      play.settings.map = static_cast<char>('0' + map);
      play.MidiWith(kMidiMap, static_cast<uint16_t>(map));
      ShowMapName(map);
      break;
    }
    case 'A':
      play.Midi(play.paused ? kMidiResume : kMidiPause);
      play.paused = !play.paused;
      ShowPaused(play.paused);
      break;
    case 'S':
    case tui::kKeyEsc:
      action = '2';
      break;
    case 'N':
      action = '1';
      break;
    case 'P':
      action = '4';
      break;
    case 'R':
      action = '3';
      break;
    case 'M':
      // The synth reaches the driver only in the text that OpenMidiDriver sends, so the song ends
      // with the action of Repeat and the new digit goes out in the result.
      play.settings.synth = play.settings.synth == '2' ? '1' : '2';
      ShowSynthName(play.settings.synth - '0');
      action = '3';
      break;
    default:
      break;
  }
  if (action == 0) return false;
  play.Midi(kMidiStop);
  play.settings.action = action;
  return true;
}

// The key of this pass, or false when neither a key nor a click came.
bool NextKey(KeyReader& keys, uint8_t& key) {
  bool left = false, right = false;
  if (tui::input.mousePresent) {
    tui::GetMouse();
    if (tui::input.mouseButton & 1) left = tui::MousePressed(0);
    if (tui::input.mouseButton & 2) right = tui::MousePressed(1);
  }
  // A key goes before a click of the same pass.
  if (keys.KeyPressed()) {
    key = keys.ReadChar();
    // A 0 announces an extended key, whose scan code comes with the next read. Adding 128 keeps it
    // clear of the letters: Alt-V, scan code 47, becomes 175.
    if (key == 0) key = static_cast<uint8_t>(keys.ReadChar() + 128);
    key = static_cast<uint8_t>(base::AsciiUpper(static_cast<char>(key)));
    return true;
  }
  if (left) {
    // ClickKey counts columns and rows as WriteAt does, one higher than the mouse's. A click
    // beside the controls gives 0, which ActOnKey ignores.
    key = ClickKey(tui::input.mouseCol + 1, tui::input.mouseRow + 1);
    return true;
  }
  if (right) {
    key = 'S';
    return true;
  }
  return false;
}

void RunControls(MidiPlay& play, std::string_view path, std::string_view songNumber) {
  DrawMidiScreen(path, songNumber);
  ShowAllValues(play);
  tui::MouseMoveTo(47, kBassRow);
  KeyReader keys;
  for (;;) {
    // Checked before the keys, so a finished song ends with action 1, as N does, without waiting
    // for input.
    if (MidiStatus(play.arena) == 0) {
      play.settings.action = '1';
      break;
    }
    tui::MouseShow();
    uint8_t key = 0;
    if (!NextKey(keys, key)) {
      PollPause();
      continue;
    }
    // The pointer is hidden before ActOnKey writes to the screen and shown again on the next pass.
    tui::MouseHide();
    if (ActOnKey(play, key)) break;
  }
  tui::MouseHide();
  tui::CloseWindow();
}

void PlaySong(MidiPlay& play, const SongImage& image, std::string_view path,
              std::string_view songNumber) {
  if (play.Midi(kMidiReset) != 0) return play.Fail("Error resetting MIDI driver.");
  sound::DriverRegs regs = play.Regs();
  PutFar(regs, image.at);
  // CX gets the high word and SI the low one: 70000 bytes are 0x0001 and 0x1170.
  regs.cx = static_cast<uint16_t>(image.size >> 16);
  regs.si = static_cast<uint16_t>(image.size & 0xFFFF);
  if (CallDriver(play.midi, kMidiPrepare, regs) != 0)
    return play.Fail("Error preparing MIDI output.");
  if (play.Midi(kMidiStart) != 0) return play.Fail("Error outputing music.");
  RunControls(play, path, songNumber);
}

// Steps 6 to 8: the mixer driver, the song, the mixer released.
void PlayWithMixer(MidiPlay& play, const std::string& blaster, std::string_view path,
                   std::string_view songNumber) {
  MemoryArena::HeapMark mixerMark = play.arena.Mark();
  if (OpenMixerDriver(play, blaster)) {
    // Taken after the mixer driver is loaded, so that releasing the song leaves that driver in
    // place for kAuxClose.
    MemoryArena::HeapMark songMark = play.arena.Mark();
    SongImage image;
    if (!ReadSongImage(play, path, image)) {
      play.settings.action = '2';
      play.unplayable = true;
    } else {
      play.Aux(kAuxOpen);
      ReadMixer(play);
      PlaySong(play, image, path, songNumber);
      play.arena.Release(songMark);
      play.Aux(kAuxClose);
    }
  }
  play.arena.Release(mixerMark);
}

}  // namespace

std::string PlayMidi(std::string_view path, std::string_view settings, std::string_view songNumber,
                     MemoryArena& arena) {
  MidiPlay play{arena, ReadSettings(settings)};
  play.settings.action = '1';
  std::string blaster = BlasterText(kBlasterMax);
  if (blaster.empty()) {
    ShowSoundError("BLASTER environment not set.");
    return DigitizedResult('2');
  }
  // Taken before the load, so that the release below unloads CTMIDI.DRV as well.
  MemoryArena::HeapMark midiMark = arena.Mark();
  if (OpenMidiDriver(play, blaster)) {
    if (play.Midi(kMidiInit) != 0) {
      play.Fail("Error initialising CTMIDI.DRV driver.");
    } else {
      sound::DriverRegs regs = play.Regs();
      // RunControls polls this word, so the driver must have its address before a song starts.
      PutFar(regs, arena.DataAddress(&arena.Data().midiStatus));
      if (play.Midi(kMidiReset) != 0) {
        play.Fail("Error resetting MIDI device.");
      } else if (CallDriver(play.midi, kMidiStatus, regs) != 0) {
        play.Fail("Error setting MIDI status address.");
      } else {
        PlayWithMixer(play, blaster, path, songNumber);
      }
      // Pairs with a successful kMidiInit, whatever failed after it, and must come before the
      // release unloads the driver's code.
      play.Midi(kMidiEnd);
    }
  }
  std::string result = SettingsText(play.settings);
  arena.Release(midiMark);
  if (play.unplayable) {
    ShowUnableToPlay(SoundKind::kMidi, path);
    play.settings.action = '2';
    result = SettingsText(play.settings);
  }
  return result;
}

}  // namespace player
