// The driver of digitized sound, as CTVDSK.DRV (voice files) and CTWDSK.DRV
// (wave files) offer it: a version and handle query, the BLASTER check,
// initialise, per I/O handle a status byte, a disk buffer and a DMA buffer,
// the loudspeaker, start from an open file, stop, end. The two drivers are
// this card with their own function numbers and file kind.
#pragma once

#include <cstdint>
#include <memory>

#include "player/drivers/digitized/digitized_playback.h"
#include "player/drivers/driver_abi.h"

namespace sound {

struct DigitizedFunctions {
  uint16_t query, blaster, init, status, diskBuffer, dmaBuffer, speaker, start, stop, end;
};

constexpr uint16_t kDigitizedVersion = 0x0305;
constexpr uint32_t kIoHandles = 2;
constexpr uint32_t kBufferUnit = 2048;

class DigitizedCard {
 public:
  DigitizedCard(const DigitizedFunctions& functions, SoundFileKind kind)
      : functions_(functions), kind_(kind) {}
  // Whatever still plays stops before the driver's code goes.
  ~DigitizedCard() { End(); }
  DigitizedCard(const DigitizedCard&) = delete;
  DigitizedCard& operator=(const DigitizedCard&) = delete;

  uint16_t Call(uint16_t function, DriverRegs& regs);

 private:
  struct IoHandle {
    uint8_t* status = nullptr;
    uint8_t* disk = nullptr;
    size_t diskSize = 0;
    uint8_t* dma = nullptr;
  };

  uint16_t Query(DriverRegs& regs);
  uint16_t Blaster(DriverRegs& regs);
  uint16_t Init(DriverRegs& regs);
  uint16_t SetStatus(DriverRegs& regs);
  uint16_t SetDiskBuffer(DriverRegs& regs);
  uint16_t SetDmaBuffer(DriverRegs& regs);
  uint16_t Speaker(DriverRegs& regs);
  uint16_t Start(DriverRegs& regs);
  uint16_t Stop(DriverRegs& regs);
  uint16_t End();
  IoHandle* HandleOf(uint16_t number);

  DigitizedFunctions functions_;
  SoundFileKind kind_;
  bool blasterAccepted_ = false;
  bool initialised_ = false;
  bool speaker_ = false;
  host::MixerLevels* mixer_ = nullptr;
  IoHandle handles_[kIoHandles];
  std::unique_ptr<DigitizedPlayback> playback_;
};

}  // namespace sound
