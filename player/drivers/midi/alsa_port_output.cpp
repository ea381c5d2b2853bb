// The external synth: the song's messages sent to a synthesizer port of the
// ALSA sequencer (a hardware MIDI port, a software synth such as qsynth), in
// real time from a thread of the driver. TAMBRIL_MIDI_PORT ("20:0", or a
// client name) names the port; otherwise the first port that takes MIDI and
// is not the kernel's "Midi Through" is used.
#include <alsa/asoundlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "player/drivers/midi/midi_output.h"

namespace sound {
namespace {

// The longest sleep between two turns of Play, and so roughly the time grain of the song: what
// falls due within one turn goes out together.
constexpr auto kStep = std::chrono::milliseconds(2);

void Silent(const char*, int, const char*, int, const char*, ...) {}

// Both bits of want must be set, since Open reaches the port by a subscription and writing alone
// would not allow one. A port marked NO_EXPORT refuses connections made from outside and is passed
// over.
bool TakesMidi(snd_seq_port_info_t* port) {
  unsigned caps = snd_seq_port_info_get_capability(port);
  unsigned want = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
  return (caps & want) == want && !(caps & SND_SEQ_PORT_CAP_NO_EXPORT) &&
         (snd_seq_port_info_get_type(port) & SND_SEQ_PORT_TYPE_MIDI_GENERIC);
}

// The first synthesizer port of another client.
bool FindPort(snd_seq_t* seq, snd_seq_addr_t& found) {
  snd_seq_client_info_t* client;
  snd_seq_port_info_t* port;
  snd_seq_client_info_alloca(&client);
  snd_seq_port_info_alloca(&port);
  // Both queries look for the next number above the one stored, so -1 makes the search begin at
  // client 0, and below at port 0 of that client.
  snd_seq_client_info_set_client(client, -1);
  int self = snd_seq_client_id(seq);
  while (snd_seq_query_next_client(seq, client) >= 0) {
    int id = snd_seq_client_info_get_client(client);
    if (id == self || id == SND_SEQ_CLIENT_SYSTEM ||
        std::strcmp(snd_seq_client_info_get_name(client), "Midi Through") == 0)
      continue;
    snd_seq_port_info_set_client(port, id);
    snd_seq_port_info_set_port(port, -1);
    while (snd_seq_query_next_port(seq, port) >= 0) {
      if (!TakesMidi(port)) continue;
      found = *snd_seq_port_info_get_addr(port);
      return true;
    }
  }
  return false;
}

// Both the output and the sink its sequencer writes to. mutex_ keeps the playing thread and the
// callers apart; the sequencer and the status word belong to the caller and must outlive the song,
// up to Stop.
class AlsaPortOutput : public MidiOutput, public MidiSink {
 public:
  ~AlsaPortOutput() override {
    // Stop comes first because it joins the thread and sends the last note-offs, which still need
    // the encoder and the sequencer handle.
    Stop();
    if (encoder_) snd_midi_event_free(encoder_);
    if (seq_) snd_seq_close(seq_);
  }

  bool Open() {
    snd_lib_error_set_handler(Silent);
    if (snd_seq_open(&seq_, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) {
      seq_ = nullptr;
      return false;
    }
    snd_seq_set_client_name(seq_, "TAMBRIL");
    port_ = snd_seq_create_simple_port(
        seq_, "TAMBRIL MIDI out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    // The 256 bytes are the encoder's buffer; a longer system exclusive message leaves it in
    // several events, which the loop in Output sends one by one.
    if (port_ < 0 || snd_midi_event_new(256, &encoder_) < 0) return false;
    snd_seq_addr_t target{};
    const char* named = std::getenv("TAMBRIL_MIDI_PORT");
    // An empty variable counts as unset. A name that cannot be resolved makes Open fail; it does
    // not fall back to FindPort.
    bool found =
        named && *named ? snd_seq_parse_address(seq_, &target, named) == 0 : FindPort(seq_, target);
    return found && snd_seq_connect_to(seq_, port_, target.client, target.port) == 0;
  }

  MidiSink& Sink() override { return *this; }

  bool Start(MidiSequencer& sequencer, uint16_t* status) override {
    // Joins a player left from the song before, even one that ended by itself: assigning to a
    // std::thread that is still joinable would terminate the process.
    Stop();
    sequencer_ = &sequencer;
    status_ = status;
    stopping_ = false;
    paused_ = false;
    // Set before the thread exists, so that the 0 Play writes at the end of a very short song
    // cannot be overwritten by this 1.
    SetStatusWord(status_, 1);
    player_ = std::thread([this] { Play(); });
    return true;
  }

  void Stop() override {
    if (player_.joinable()) {
      {
        // The flag changes under the mutex so that the wake-up cannot slip in between Play's test
        // of it and its sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
      }
      wake_.notify_all();
      player_.join();
    }
    // With the thread joined, the sequencer can be used here without the lock. Clearing the
    // pointer afterwards makes a second Stop harmless.
    if (sequencer_) sequencer_->Silence();
    sequencer_ = nullptr;
    SetStatusWord(status_, 0);
  }

  void Pause(bool paused) override {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = paused;
    // The sequencer still counts these notes as sounding, so their note-offs follow later; they
    // are not struck again on resuming.
    if (paused && sequencer_) AllNotesOff();
  }

  void Reset() override {
    std::lock_guard<std::mutex> lock(mutex_);
    for (uint8_t channel = 0; channel < 16; ++channel) {
      Send(static_cast<uint8_t>(0xB0 | channel), 121, 0);  // reset all controllers
      Send(static_cast<uint8_t>(0xB0 | channel), 123, 0);  // all notes off
    }
  }

  void Locked(const std::function<void()>& change) override {
    std::lock_guard<std::mutex> lock(mutex_);
    change();
  }

  void Send(uint8_t status, uint8_t d1, uint8_t d2) override {
    uint8_t message[3] = {status, d1, d2};
    // Program change and channel pressure have one data byte. A third byte would be taken by
    // running status as a further message: C5 10 00 would select program 16 and then program 0.
    size_t length = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
    Output(message, length);
  }

  void SysEx(const uint8_t* data, size_t length) override { Output(data, length); }

 private:
  void AllNotesOff() {
    for (uint8_t channel = 0; channel < 16; ++channel)
      Send(static_cast<uint8_t>(0xB0 | channel), 123, 0);
  }

  void Output(const uint8_t* bytes, size_t length) {
    // Drops whatever an incomplete message left in the encoder, so that it cannot run into this
    // one.
    snd_midi_event_reset_encode(encoder_);
    while (length > 0) {
      snd_seq_event_t event;
      snd_seq_ev_clear(&event);
      long used = snd_midi_event_encode(encoder_, bytes, static_cast<long>(length), &event);
      if (used <= 0) return;
      bytes += used;
      length -= static_cast<size_t>(used);
      // The bytes were consumed but do not complete an event yet.
      if (event.type == SND_SEQ_EVENT_NONE) continue;
      snd_seq_ev_set_source(&event, port_);
      // Addressed to the port's subscribers, which is the connection made in Open, and sent past
      // the queues and the output buffer, so no drain is needed.
      snd_seq_ev_set_subs(&event);
      snd_seq_ev_set_direct(&event);
      snd_seq_event_output_direct(seq_, &event);
    }
  }

  void Play() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
      Clock::time_point now = Clock::now();
      double elapsed = std::chrono::duration<double>(now - last).count();
      // Moved on while paused too; otherwise resuming would hand the whole pause to Advance and
      // the song would leap ahead.
      last = now;
      if (!paused_) sequencer_->Advance(elapsed);
      if (sequencer_->Ended()) break;
      // The wait gives up the mutex, which is when Pause, Reset and Locked get their turn; Stop
      // cuts it short.
      wake_.wait_for(lock, kStep, [this] { return stopping_; });
    }
    SetStatusWord(status_, 0);
  }

  snd_seq_t* seq_ = nullptr;
  int port_ = -1;
  snd_midi_event_t* encoder_ = nullptr;
  MidiSequencer* sequencer_ = nullptr;
  uint16_t* status_ = nullptr;
  std::thread player_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<MidiOutput> OpenExternalSynth() {
  auto output = std::make_unique<AlsaPortOutput>();
  if (!output->Open()) return nullptr;
  return output;
}

}  // namespace sound
