/*
 * Carries out the calls of a digitized sound driver, for whichever function numbers it was built
 * with. The caller has its BLASTER text accepted, then calls Init, then gives a handle its status
 * byte, disk buffer and DMA buffer, and only then can Start succeed. Handles keep pointers into
 * the caller's memory, so that memory must stay valid while they are in use. One playback exists
 * at a time, and End takes everything back to the beginning.
 */
#include "player/drivers/digitized/digitized_card.h"

#include <cstring>

#include "player/drivers/card/blaster_check.h"
#include "player/drivers/card/sound_output.h"

namespace sound {
namespace {

constexpr uint16_t kOk = 0;
constexpr uint16_t kFailed = 1;
constexpr uint16_t kMaxDiskUnits = 32;
constexpr uint16_t kMaxDmaUnits = 16;

// A DMA controller counts within one 64 KB page of physical memory.
bool CrossesDmaPage(uint32_t linear, uint32_t size) {
  // Compares the pages of the first and last byte: 0x1FFF0 with size 0x20 ends at 0x2000F, so
  // pages 1 and 2 differ. Size must not be 0; the caller tests CX first.
  return (linear >> 16) != ((linear + size - 1) >> 16);
}

}  // namespace

uint16_t DigitizedCard::Call(uint16_t function, DriverRegs& regs) {
  // The numbers are fields set at construction, so a switch cannot be used.
  const DigitizedFunctions& f = functions_;
  if (function == f.query) return Query(regs);
  if (function == f.blaster) return Blaster(regs);
  if (function == f.init) return Init(regs);
  if (function == f.status) return SetStatus(regs);
  if (function == f.diskBuffer) return SetDiskBuffer(regs);
  if (function == f.dmaBuffer) return SetDmaBuffer(regs);
  if (function == f.speaker) return Speaker(regs);
  if (function == f.start) return Start(regs);
  if (function == f.stop) return Stop(regs);
  if (function == f.end) return End();
  return kFailed;
}

DigitizedCard::IoHandle* DigitizedCard::HandleOf(uint16_t number) {
  return number < kIoHandles ? &handles_[number] : nullptr;
}

uint16_t DigitizedCard::Query(DriverRegs& regs) {
  uint32_t value = 0;
  // CX selects the question: 1 for the version, 7 for the number of handles. The answer is written
  // as 32 bits to the caller's far address.
  if (regs.cx == 1) {
    value = kDigitizedVersion;
  } else if (regs.cx == 7) {
    value = kIoHandles;
  } else {
    return kFailed;
  }
  uint8_t* result = FarAt(regs, sizeof value);
  if (result == nullptr) return kFailed;
  std::memcpy(result, &value, sizeof value);
  return kOk;
}

uint16_t DigitizedCard::Blaster(DriverRegs& regs) {
  blasterAccepted_ = BlasterAt(regs, Linear(regs.dx, regs.ax));
  return blasterAccepted_ ? kOk : kFailed;
}

uint16_t DigitizedCard::Init(DriverRegs& regs) {
  if (!blasterAccepted_) return kFailed;
  // Taken on every call, even when the audio is already up.
  mixer_ = regs.mixer;
  // InitAudio is counted, and End calls QuitAudio once, so a repeated Init must not start it
  // again.
  if (initialised_) return kOk;
  if (!InitAudio()) return kFailed;
  initialised_ = true;
  return kOk;
}

uint16_t DigitizedCard::SetStatus(DriverRegs& regs) {
  IoHandle* handle = HandleOf(regs.si);
  uint8_t* status = FarAt(regs, 1);
  if (!initialised_ || handle == nullptr || status == nullptr || regs.cx != 1) return kFailed;
  handle->status = status;
  *status = 0;
  return kOk;
}

uint16_t DigitizedCard::SetDiskBuffer(DriverRegs& regs) {
  IoHandle* handle = HandleOf(regs.si);
  // CX counts units of twice kBufferUnit bytes; 1 to 32 are accepted.
  size_t size = static_cast<size_t>(regs.cx) * kBufferUnit * 2;
  uint8_t* buffer = FarAt(regs, static_cast<uint32_t>(size));
  if (!initialised_ || handle == nullptr || buffer == nullptr || regs.cx == 0 ||
      regs.cx > kMaxDiskUnits)
    return kFailed;
  handle->disk = buffer;
  handle->diskSize = size;
  return kOk;
}

uint16_t DigitizedCard::SetDmaBuffer(DriverRegs& regs) {
  IoHandle* handle = HandleOf(regs.si);
  // Here the linear address itself is needed as well, for the page test.
  uint32_t linear = LinearIn(regs);
  uint32_t size = static_cast<uint32_t>(regs.cx) * kBufferUnit * 2;
  uint8_t* buffer = MemoryAt(regs, linear, size);
  if (!initialised_ || handle == nullptr || buffer == nullptr || regs.cx == 0 ||
      regs.cx > kMaxDmaUnits || CrossesDmaPage(linear, size))
    return kFailed;
  handle->dma = buffer;
  return kOk;
}

uint16_t DigitizedCard::Speaker(DriverRegs& regs) {
  // Remembered even with nothing playing, so that the next Start begins with it.
  speaker_ = regs.ax != 0;
  if (playback_) playback_->SetSpeaker(speaker_);
  return kOk;
}

uint16_t DigitizedCard::Start(DriverRegs& regs) {
  IoHandle* handle = HandleOf(regs.dx);
  // All three buffers must be set. The DMA buffer is only required to be there; it is not handed
  // to the playback.
  if (!initialised_ || handle == nullptr || !handle->status || !handle->disk || !handle->dma)
    return kFailed;
  // Stopped first, because the new object is built while the old one still exists.
  if (playback_) playback_->Stop();
  playback_ = std::make_unique<DigitizedPlayback>();
  DigitizedPlayback::Setup setup{regs.ax,        kind_,  handle->disk, handle->diskSize,
                                 handle->status, mixer_, speaker_};
  if (!playback_->Start(setup)) {
    // Dropped so that Speaker and Stop do not reach a playback that never started.
    playback_.reset();
    return kFailed;
  }
  return kOk;
}

uint16_t DigitizedCard::Stop(DriverRegs& regs) {
  if (HandleOf(regs.dx) == nullptr) return kFailed;
  // The number only has to be in range; the single playback stops whichever handle began it. With
  // nothing playing this still succeeds.
  if (playback_) playback_->Stop();
  return kOk;
}

uint16_t DigitizedCard::End() {
  // The playback goes before the handles are cleared and the audio is released, as it was started
  // with their buffers.
  playback_.reset();
  for (IoHandle& handle : handles_) handle = {};
  if (initialised_) QuitAudio();
  initialised_ = false;
  // A new session must pass the BLASTER check again before Init.
  blasterAccepted_ = false;
  return kOk;
}

}  // namespace sound
