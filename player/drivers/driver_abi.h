// What a sound card driver and the program that loads it share: the register
// block of a call, the driver's one entry point, and the checked reach of
// segment:offset pointers into the caller's memory.
//
// A driver is a shared object with one C entry point. The caller puts the
// function number in bx and the inputs in the other registers; the result
// comes back in ax (0 success, anything else failure), and the entry returns
// it too. Pointers in registers are segment:offset (DX:AX) or 32-bit linear
// addresses into the caller's real-mode memory, which the block names; a
// driver keeps them only as long as that memory lives (the whole program).
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {
struct MixerLevels;
}

namespace sound {

struct DriverRegs {
  uint16_t ax, bx, cx, dx, si, di, ds, es;
  // The caller's real-mode memory: linear address 0 is memory[0].
  uint8_t* memory;
  uint32_t memorySize;
  // The card's mixer levels (in the machine segment); may be null.
  host::MixerLevels* mixer;
};

extern "C" {
typedef uint16_t (*DriverEntry)(uint16_t function, DriverRegs* regs);
}
constexpr const char* kDriverEntryName = "SoundDriverEntry";

// The entry every driver defines.
#define TAMBRIL_SOUND_DRIVER_ENTRY \
  extern "C" __attribute__((visibility("default"))) uint16_t SoundDriverEntry

constexpr uint32_t Linear(uint16_t segment, uint16_t offset) {
  return static_cast<uint32_t>(segment) * 16u + offset;
}

// The size bytes at linear address `linear` of the caller's memory; null when
// any of them lies outside it.
inline uint8_t* MemoryAt(const DriverRegs& r, uint32_t linear, uint32_t size) {
  if (r.memory == nullptr || linear > r.memorySize || size > r.memorySize - linear) return nullptr;
  return r.memory + linear;
}

// The same for the far pointer DX:AX.
inline uint8_t* FarAt(const DriverRegs& r, uint32_t size) {
  return MemoryAt(r, Linear(r.dx, r.ax), size);
}

// The 32-bit linear address in DX:AX.
constexpr uint32_t LinearIn(const DriverRegs& r) {
  return static_cast<uint32_t>(r.dx) << 16 | r.ax;
}

// The zero-terminated text at `linear`, at most maxLength characters before
// its zero; false when it runs outside memory or past maxLength.
inline bool TextAt(const DriverRegs& r, uint32_t linear, size_t maxLength, const char*& text,
                   size_t& length) {
  const uint8_t* p = MemoryAt(r, linear, 1);
  if (p == nullptr) return false;
  size_t room = r.memorySize - linear;
  for (length = 0; length < room && length <= maxLength; ++length) {
    if (p[length] == 0) {
      text = reinterpret_cast<const char*>(p);
      return true;
    }
  }
  return false;
}

}  // namespace sound
