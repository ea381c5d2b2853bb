/*
 * Turns numbered driver calls, with their arguments in registers, into work on one output, one
 * parsed song and one sequencer. The calls build on each other: an accepted BLASTER text allows
 * Init, Init's output allows the status word and the song to be set, and Start needs all three.
 * Map, tempo and transposition live in the card, are given to each new sequencer, and reach a
 * running one under the output's lock. The sequencer refers to the song and the output to the
 * sequencer, so whatever replaces either stops playback first.
 */
#include "player/drivers/midi/midi_card.h"

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <string_view>

#include "player/drivers/card/blaster_check.h"
#include "player/drivers/card/resident_library.h"

namespace sound {
namespace {

constexpr uint16_t kOk = 0;
constexpr uint16_t kFailed = 1;
constexpr size_t kSynthTextMax = 64;

// Reads a register as two's complement: FFECh becomes -20.
int Signed(uint16_t value) { return static_cast<int16_t>(value); }

// The digit after `name` in "SYNTH:1 MAP:0"; -1 when it is not there.
int DigitAfter(std::string_view text, std::string_view name) {
  // In "SYNTH:1 MAP:0", "SYNTH:" is found at 0 and the character at 6 gives 1. Just that one
  // character is read.
  size_t at = text.find(name);
  if (at == std::string_view::npos || at + name.size() >= text.size()) return -1;
  char digit = text[at + name.size()];
  return digit >= '0' && digit <= '9' ? digit - '0' : -1;
}

}  // namespace

// Numbers without a case, such as 06h and 0Dh, fail. Function 00h returns the version in place of
// a result code.
uint16_t MidiCard::Call(uint16_t function, DriverRegs& regs) {
  switch (function) {
    case 0x00:
      return kMidiDriverVersion;
    case 0x01:
      return ChooseSynth(regs);
    case 0x02:
      return Blaster(regs);
    case 0x03:
      return Init(regs);
    case 0x04:
      return End();
    case 0x05:
      return Reset();
    case 0x07:
      return SetStatus(regs);
    case 0x08:
      return Prepare(regs);
    case 0x09:
      return Start();
    case 0x0A:
      return Stop();
    case 0x0B:
      return Pause(true);
    case 0x0C:
      return Pause(false);
    case 0x0E:
      return SetMap(regs.ax);
    case 0x0F:
      return SetTempo(Signed(regs.ax));
    case 0x10:
      return SetTranspose(Signed(regs.ax));
    default:
      return kFailed;
  }
}

uint16_t MidiCard::Blaster(DriverRegs& regs) {
  blasterAccepted_ = BlasterAt(regs, Linear(regs.dx, regs.ax));
  return blasterAccepted_ ? kOk : kFailed;
}

uint16_t MidiCard::ChooseSynth(DriverRegs& regs) {
  const char* text = nullptr;
  size_t length = 0;
  if (!TextAt(regs, Linear(regs.dx, regs.ax), kSynthTextMax, text, length)) return kFailed;
  std::string_view words(text, length);
  int synth = DigitAfter(words, "SYNTH:"), map = DigitAfter(words, "MAP:");
  // Both words must be there and in range, or neither setting changes. The synth is looked at by
  // Init and the map by Start, so an open output or a playing song keeps what it has.
  if (synth < 1 || synth > 2 || map < 0 || map > 2) return kFailed;
  synth_ = synth;
  map_ = map;
  return kOk;
}

uint16_t MidiCard::Init(DriverRegs& regs) {
  if (!blasterAccepted_) return kFailed;
  // A second Init keeps the open output; another synth takes effect only after End and a new Init.
  if (output_) return kOk;
  // Whichever synth is chosen, what either would load stays for the process.
  KeepLibraryOf(reinterpret_cast<const void*>(&SDL_Init));
  KeepLibraryOf(reinterpret_cast<const void*>(&new_fluid_synth));
  KeepLibraryOf(reinterpret_cast<const void*>(&snd_seq_open));
  output_ = synth_ == 2 ? OpenExternalSynth() : OpenInternalSynth(regs.mixer);
  return output_ ? kOk : kFailed;
}

uint16_t MidiCard::Reset() {
  if (!output_) return kFailed;
  Stop();
  output_->Reset();
  return kOk;
}

uint16_t MidiCard::SetStatus(DriverRegs& regs) {
  uint8_t* word = FarAt(regs, sizeof(uint16_t));
  // The word is written with an atomic 16-bit store, hence the refusal of an odd address.
  if (!output_ || word == nullptr || reinterpret_cast<uintptr_t>(word) % 2 != 0) return kFailed;
  // The output still holds the old pointer; stopping writes the final 0 there before the word is
  // changed.
  Stop();
  status_ = reinterpret_cast<uint16_t*>(word);
  SetStatusWord(status_, 0);
  return kOk;
}

uint16_t MidiCard::Prepare(DriverRegs& regs) {
  if (!output_) return kFailed;
  // Must precede the parsing, because a live sequencer reads song_ by reference.
  Stop();
  tempo_ = transpose_ = 0;  // every song starts at its own tempo and key
  // CX is the high half: CX = 1 and SI = 2000h make 12000h, or 73728 bytes. Parsing copies what it
  // needs, so the image may go afterwards.
  uint32_t length = static_cast<uint32_t>(regs.cx) << 16 | regs.si;
  const uint8_t* image = FarAt(regs, length);
  prepared_ = image != nullptr && length > 0 && ParseMidiFile(image, length, song_);
  return prepared_ ? kOk : kFailed;
}

uint16_t MidiCard::Start() {
  if (!output_ || !prepared_ || status_ == nullptr) return kFailed;
  Stop();
  sequencer_ = std::make_unique<MidiSequencer>(song_, output_->Sink());
  sequencer_->SetMap(map_);
  sequencer_->SetTempoStep(tempo_);
  sequencer_->SetTranspose(transpose_);
  if (!output_->Start(*sequencer_, status_)) {
    sequencer_.reset();
    return kFailed;
  }
  return kOk;
}

uint16_t MidiCard::Stop() {
  // The output silences its notes through the sequencer and so must be stopped before the
  // sequencer is destroyed.
  if (output_) output_->Stop();
  sequencer_.reset();
  return kOk;
}

uint16_t MidiCard::Pause(bool paused) {
  if (!output_ || !sequencer_) return kFailed;
  output_->Pause(paused);
  return kOk;
}

uint16_t MidiCard::SetMap(int map) {
  if (map < 0 || map > 2) return kFailed;
  map_ = map;
  // The setting is stored in any case for the next Start; a running sequencer is changed only
  // while the playing thread is held off.
  if (output_ && sequencer_) output_->Locked([&] { sequencer_->SetMap(map); });
  return kOk;
}

uint16_t MidiCard::SetTempo(int step) {
  if (step < -20 || step > 20) return kFailed;
  tempo_ = step;
  if (output_ && sequencer_) output_->Locked([&] { sequencer_->SetTempoStep(step); });
  return kOk;
}

uint16_t MidiCard::SetTranspose(int semitones) {
  if (semitones < -12 || semitones > 12) return kFailed;
  transpose_ = semitones;
  if (output_ && sequencer_) output_->Locked([&] { sequencer_->SetTranspose(semitones); });
  return kOk;
}

uint16_t MidiCard::End() {
  // Also run by the destructor, and harmless when repeated. The chosen synth and map survive it,
  // but the BLASTER check must be passed again before Init.
  Stop();
  output_.reset();
  status_ = nullptr;
  prepared_ = false;
  song_ = {};
  blasterAccepted_ = false;
  tempo_ = transpose_ = 0;
  return kOk;
}

}  // namespace sound
