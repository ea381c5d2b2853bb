#include "player/drivers/digitized/digitized_playback.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

namespace sound {
namespace {

constexpr size_t kDecodeFrames = 2048;
constexpr auto kFeedPause = std::chrono::milliseconds(20);
// A device whose callback has not run for this long is taken for lost.
constexpr auto kStallLimit = std::chrono::seconds(3);
// Buffers played after the last sound, so that it is heard whole.
constexpr uint64_t kTailCallbacks = 2;

}  // namespace

bool DigitizedPlayback::Start(const Setup& setup) {
  Stop();
  fd_ = fcntl(setup.fd, F_DUPFD_CLOEXEC, 3);
  if (fd_ < 0) return false;
  status_ = setup.status;
  bytes_ = std::make_unique<ByteSource>(fd_, setup.diskBuffer, setup.diskBufferSize);
  decoder_ =
      setup.kind == SoundFileKind::kVoice ? MakeVocDecoder(*bytes_) : MakeWavDecoder(*bytes_);
  decodedAll_.store(false);
  pending_.clear();
  pendingAt_ = 0;
  if (!decoder_->Start() || !output_.Open(*this, setup.mixer)) {
    Stop();
    return false;
  }
  output_.SetSpeaker(setup.speaker);
  // The ring is filled before the device starts, so that a slow start of
  // the reading thread is never heard.
  while (ring_.Space() > 0 && DecodeMore()) {
  }
  SetStatus(1);
  stopping_ = false;
  feeder_ = std::thread([this] { Feed(); });
  output_.Play(true);
  return true;
}

void DigitizedPlayback::Stop() {
  if (feeder_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    feeder_.join();
  }
  output_.Close();
  if (status_ != nullptr) SetStatus(0);
  decoder_.reset();
  bytes_.reset();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

void DigitizedPlayback::SetStatus(uint8_t value) {
  __atomic_store_n(status_, value, __ATOMIC_RELEASE);
}

// Moves converted frames into the ring, decoding more when all are in;
// false when nothing more will come.
bool DigitizedPlayback::DecodeMore() {
  if (pendingAt_ < pending_.size()) {
    size_t frames = (pending_.size() - pendingAt_) / 2;
    pendingAt_ += 2 * ring_.Push(pending_.data() + pendingAt_, frames);
    return true;
  }
  if (decodedAll_.load()) return false;
  pending_.clear();
  pendingAt_ = 0;
  decoded_.resize(kDecodeFrames * kMaxChannels);
  PcmFormat format;
  size_t frames = decoder_->Decode(decoded_.data(), kDecodeFrames, format);
  if (frames == 0 || !converter_.Put(decoded_.data(), frames, format, pending_)) {
    converter_.Finish(pending_);
    decodedAll_.store(true);
  }
  return !pending_.empty() || !decodedAll_.load();
}

void DigitizedPlayback::Feed() {
  using Clock = std::chrono::steady_clock;
  uint64_t lastCallbacks = output_.Callbacks();
  Clock::time_point lastProgress = Clock::now();
  uint64_t emptyAt = 0;
  bool emptySeen = false;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    while (ring_.Space() > 0 && DecodeMore()) {
    }
    lock.lock();
    uint64_t callbacks = output_.Callbacks();
    if (callbacks != lastCallbacks) lastCallbacks = callbacks, lastProgress = Clock::now();
    if (output_.Lost() || Clock::now() - lastProgress > kStallLimit) break;
    bool empty = decodedAll_.load() && pendingAt_ >= pending_.size() && ring_.Available() == 0;
    if (empty && !emptySeen) emptySeen = true, emptyAt = callbacks;
    if (emptySeen && callbacks >= emptyAt + kTailCallbacks) break;
    wake_.wait_for(lock, kFeedPause, [this] { return stopping_; });
  }
  lock.unlock();
  output_.Play(false);
  SetStatus(0);
}

void DigitizedPlayback::Render(float* frames, size_t count) {
  callbackFrames_.resize(count * 2);
  size_t got = ring_.Pop(callbackFrames_.data(), count);
  for (size_t i = 0; i < got * 2; ++i) frames[i] = callbackFrames_[i] / 32768.0f;
}

}  // namespace sound
