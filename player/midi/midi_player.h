// Playing a MIDI file: CTMIDI.DRV plays the song from memory, AUXDRV.DRV
// keeps the card's mixer, and a control window lets the user change volume,
// bass, treble, tempo, transposition, map and synth, pause, or end the song
// with one of four actions.
#pragma once

#include <string>
#include <string_view>

#include "player/loader/memory_arena.h"

namespace player {

// CTMIDI.DRV's functions. Preparing takes the song image at DX:AX and its
// length in bytes in CX:SI (high word in CX).
enum MidiFunction : uint16_t {
  kMidiVersion = 0x00,
  kMidiSynth = 0x01,
  kMidiBlaster = 0x02,
  kMidiInit = 0x03,
  kMidiEnd = 0x04,
  kMidiReset = 0x05,
  kMidiStatus = 0x07,
  kMidiPrepare = 0x08,
  kMidiStart = 0x09,
  kMidiStop = 0x0A,
  kMidiPause = 0x0B,
  kMidiResume = 0x0C,
  kMidiMap = 0x0E,
  kMidiTempo = 0x0F,
  kMidiTranspose = 0x10,
};

// AUXDRV.DRV's functions.
enum AuxFunction : uint16_t {
  kAuxVersion = 0x00,
  kAuxOpen = 0x04,
  kAuxClose = 0x05,
  kAuxSetVolume = 0x06,
  kAuxGetVolume = 0x07,
  kAuxSetTone = 0x17,
  kAuxGetTone = 0x18,
  kAuxBlaster = 0x1D,
};

// Plays the song; settings is the incoming 3-character settings text, the
// result the new one (synth, map, action).
std::string PlayMidi(std::string_view path, std::string_view settings, std::string_view songNumber,
                     MemoryArena& arena);

}  // namespace player
