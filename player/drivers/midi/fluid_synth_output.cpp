// The internal synth: FluidSynth with a General MIDI sound font, rendered in
// the card's audio callback, where the sequencer is advanced block by block
// so that every event falls on its own 64-frame block.
#include <fluidsynth.h>

#include <memory>
#include <vector>

#include "player/drivers/card/sound_output.h"
#include "player/drivers/midi/midi_output.h"
#include "player/drivers/midi/sound_font.h"

namespace sound {
namespace {

// The step of Render. A smaller value times events more finely, at the cost of more calls into the
// synth for the same audio.
constexpr size_t kBlockFrames = 64;
// What sounds on after the last event: the release of the last notes.
constexpr size_t kTailFrames = kOutputRate / 2;

void Silent(int, const char*, void*) {}

// Sink, output and sample source in one: output_ pulls audio through Render, Render advances the
// sequencer, and the sequencer's messages come back through Send and SysEx into the same synth.
class FluidSynthOutput : public MidiOutput, public MidiSink, public SampleSource {
 public:
  ~FluidSynthOutput() override {
    // Stop closes output_ before QuitAudio runs, since the member itself is destroyed only after
    // this body. The synth goes before the settings it was made from.
    Stop();
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
    if (audio_) QuitAudio();
  }

  bool Open(host::MixerLevels* mixer) {
    mixer_ = mixer;
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
      fluid_set_log_function(level, Silent, nullptr);
    std::string font = FindSoundFont();
    if (font.empty() || !InitAudio()) return false;
    // Remembers that InitAudio succeeded, so that the destructor calls QuitAudio only to match it,
    // also when a later step of Open fails.
    audio_ = true;
    settings_ = new_fluid_settings();
    if (settings_ == nullptr) return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", kOutputRate);
    // Keeps FluidSynth from locking the font's samples into physical memory.
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    synth_ = new_fluid_synth(settings_);
    return synth_ != nullptr && fluid_synth_sfload(synth_, font.c_str(), 1) != FLUID_FAILED;
  }

  MidiSink& Sink() override { return *this; }

  bool Start(MidiSequencer& sequencer, uint16_t* status) override {
    Stop();
    sequencer_ = &sequencer;
    status_ = status;
    // The tail is counted down anew for each song.
    tailLeft_ = kTailFrames;
    // sequencer_ and status_ are set before this, as Render may be called once the output runs. On
    // failure the sequencer is let go again, because the caller destroys it.
    if (!output_.Open(*this, mixer_)) {
      sequencer_ = nullptr;
      return false;
    }
    SetStatusWord(status_, 1);
    output_.Play(true);
    return true;
  }

  void Stop() override {
    // The output is closed before the sequencer is touched from this thread. Silence then releases
    // the notes, and all_sounds_off on channel -1, meaning all channels, cuts their release short.
    output_.Close();
    if (sequencer_) sequencer_->Silence();
    if (synth_) fluid_synth_all_sounds_off(synth_, -1);
    sequencer_ = nullptr;
    SetStatusWord(status_, 0);
  }

  void Pause(bool paused) override { output_.Play(!paused); }

  void Reset() override {
    if (synth_) fluid_synth_system_reset(synth_);
  }

  void Locked(const std::function<void()>& change) override {
    SoundOutput::Lock lock(output_);
    change();
  }

  void Send(uint8_t status, uint8_t d1, uint8_t d2) override {
    int channel = status & 0x0F;
    switch (status & 0xF0) {
      case 0x80:
        fluid_synth_noteoff(synth_, channel, d1);
        break;
      case 0x90:
        fluid_synth_noteon(synth_, channel, d1, d2);
        break;
      case 0xA0:
        fluid_synth_key_pressure(synth_, channel, d1, d2);
        break;
      case 0xB0:
        fluid_synth_cc(synth_, channel, d1, d2);
        break;
      case 0xC0:
        fluid_synth_program_change(synth_, channel, d1);
        break;
      case 0xD0:
        fluid_synth_channel_pressure(synth_, channel, d1);
        break;
      case 0xE0:
        // Two 7-bit halves, the low one first: 00h and 40h give 0 | 64 << 7 = 8192, the centre of
        // the wheel.
        fluid_synth_pitch_bend(synth_, channel, d1 | d2 << 7);
        break;
      default:
        break;
    }
  }

  void SysEx(const uint8_t* data, size_t length) override {
    // FluidSynth takes the message without its F0h and F7h.
    if (length < 2 || data[0] != 0xF0) return;
    // Drops the F0h and, where present, the closing F7h: a message of 6 bytes from F0h to F7h
    // leaves 4. The test above guarantees a second byte, so the last byte is not the F0h itself.
    size_t inner = length - 1 - (data[length - 1] == 0xF7 ? 1 : 0);
    fluid_synth_sysex(synth_, reinterpret_cast<const char*>(data + 1), static_cast<int>(inner),
                      nullptr, nullptr, nullptr, 0);
  }

  void Render(float* frames, size_t count) override {
    for (size_t done = 0; done < count; done += kBlockFrames) {
      // The last block may be short: 1000 frames make 15 blocks of 64 and one of 40.
      size_t block = count - done < kBlockFrames ? count - done : kBlockFrames;
      if (sequencer_ == nullptr) break;
      // Advanced before the block is rendered, so an event due within it sounds from its first
      // frame.
      sequencer_->Advance(static_cast<double>(block) / kOutputRate);
      // Left and right go to the same interleaved buffer, at offsets 0 and 1 with a stride of 2.
      fluid_synth_write_float(synth_, static_cast<int>(block), frames + 2 * done, 0, 2,
                              frames + 2 * done, 1, 2);
      if (sequencer_->Ended()) {
        // Held at 0, since the unsigned count would wrap if the block were longer than what is
        // left. Until it reaches 0 the status word still says that the song plays.
        tailLeft_ = tailLeft_ > block ? tailLeft_ - block : 0;
        if (tailLeft_ == 0) {
          sequencer_ = nullptr;
          SetStatusWord(status_, 0);
        }
      }
    }
  }

 private:
  host::MixerLevels* mixer_ = nullptr;
  bool audio_ = false;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  SoundOutput output_;
  MidiSequencer* sequencer_ = nullptr;
  uint16_t* status_ = nullptr;
  size_t tailLeft_ = 0;
};

}  // namespace

std::unique_ptr<MidiOutput> OpenInternalSynth(host::MixerLevels* mixer) {
  auto output = std::make_unique<FluidSynthOutput>();
  if (!output->Open(mixer)) return nullptr;
  return output;
}

}  // namespace sound
