// Playing a voice file (VOC) through CTVDSK.DRV and a wave file (WAV)
// through CTWDSK.DRV: the driver plays from the open file in the background
// while the player watches its status byte, the clock and the keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "player/loader/memory_arena.h"
#include "player/sound_messages.h"

namespace player {

// What differs between the two drivers: their names, function numbers and
// the words of their messages.
struct DigitizedDriver {
  const char* name;
  SoundKind kind;
  uint16_t query, blaster, init, status, diskBuffer, dmaBuffer, speaker, start, stop, end;
  const char* handlesError;
  const char* noHandle;
  const char* statusError;
};
extern const DigitizedDriver kVoiceDriver;
extern const DigitizedDriver kWaveDriver;

// Plays the file; returns the new settings text, "10" + the action digit.
std::string PlayDigitized(const DigitizedDriver& driver, std::string_view path, MemoryArena& arena);

}  // namespace player
