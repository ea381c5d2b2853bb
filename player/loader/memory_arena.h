// TAMBRILD's memory as a real-mode PC gives it: one megabyte addressed by
// segment:offset, holding the program's data segment (the variables the
// drivers write), its heap of 200000 bytes taken and given back with Mark
// and Release, and the memory blocks the operating system hands out above
// the heap. The sound drivers reach it through the same addresses, so every
// pointer that crosses is a segment:offset and every access is checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace player {

struct FarPtr {
  uint16_t seg = 0;
  uint16_t off = 0;
  bool IsNull() const { return seg == 0 && off == 0; }
  uint32_t Linear() const { return static_cast<uint32_t>(seg) * 16u + off; }
};

// The variables of the program's data segment that drivers read or write.
struct DataSegment {
  uint8_t voiceStatus;  // the digitized driver's status byte
  uint8_t unused;
  uint16_t midiStatus;   // the MIDI driver's status word
  uint32_t queryResult;  // what a driver's parameter query writes
  char blaster[256];     // the BLASTER text handed to a driver
  char synthText[65];    // "SYNTH:1 MAP:0"
};

class MemoryArena {
 public:
  static constexpr uint32_t kSize = 0x100000;  // one megabyte
  static constexpr uint16_t kDataSeg = 0x1000;
  static constexpr uint32_t kHeapStart = 0x20000;
  static constexpr uint32_t kHeapSize = 200000;
  static constexpr uint32_t kDosMemoryEnd = 0xA0000;  // 640 KB

  // What Mark returns: the heap's top and how many driver images were loaded.
  struct HeapMark {
    uint32_t top;
    size_t images;
  };

  MemoryArena();
  ~MemoryArena();
  MemoryArena(const MemoryArena&) = delete;
  MemoryArena& operator=(const MemoryArena&) = delete;

  uint8_t* Base() { return memory_.get(); }

  // The size bytes at p (or at a linear address); null when any lies outside.
  uint8_t* At(FarPtr p, uint32_t size);
  uint8_t* AtLinear(uint32_t linear, uint32_t size);

  DataSegment& Data();
  // The far address of a member of the data segment.
  FarPtr DataAddress(const void* member);

  HeapMark Mark() const;
  // Gives back everything taken since the mark, driver images included
  // (newest first).
  void Release(const HeapMark& mark);
  // A block of size bytes at a 16-byte boundary; null when the heap cannot
  // give it.
  FarPtr GetMem(uint32_t size);
  // A driver image (a loaded library handle) that lives until the Release of
  // a mark taken before it.
  void AddImage(void* library);

  // A memory block of the operating system, outside the heap; its segment,
  // or 0 when there is no room. Blocks are never given back.
  uint16_t AllocateParagraphs(uint32_t paragraphs);

 private:
  struct Unmap {
    void operator()(uint8_t* p) const;
  };
  std::unique_ptr<uint8_t, Unmap> memory_;
  uint32_t heapTop_ = kHeapStart;
  uint32_t dosTop_;
  std::vector<void*> images_;
};

}  // namespace player
