/*
 * Maps one zeroed megabyte and hands out parts of it as segment:offset addresses. The heap and the
 * operating system's blocks each grow upward from their own start and never meet, because dosTop_
 * begins where the heap's range ends. Driver images are tracked beside the heap, so that one mark
 * gives back both.
 */
#include "player/loader/memory_arena.h"

#include <dlfcn.h>
#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace player {
namespace {

constexpr uint32_t Paragraphs(uint32_t bytes) { return (bytes + 15) / 16; }

uint8_t* MapMemory() {
  void* p =
      mmap(nullptr, MemoryArena::kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  return static_cast<uint8_t*>(p);
}

}  // namespace

static_assert(sizeof(DataSegment) < 0x10000, "the data segment is one segment");
static_assert(MemoryArena::kHeapStart >= MemoryArena::kDataSeg * 16u + 0x10000,
              "the heap lies above the data segment");

void MemoryArena::Unmap::operator()(uint8_t* p) const { munmap(p, kSize); }

MemoryArena::MemoryArena()
    : memory_(MapMemory()), dosTop_(Paragraphs(kHeapStart + kHeapSize) * 16) {}

// Unloads the remaining images while the memory is still mapped.
MemoryArena::~MemoryArena() { Release({kHeapStart, 0}); }

uint8_t* MemoryArena::AtLinear(uint32_t linear, uint32_t size) {
  // Subtracting instead of adding keeps a huge size from wrapping round. FFFF:FFFF is linear
  // 0x10FFEF, above kSize, and gives null.
  if (linear > kSize || size > kSize - linear) return nullptr;
  return memory_.get() + linear;
}

uint8_t* MemoryArena::At(FarPtr p, uint32_t size) { return AtLinear(p.Linear(), size); }

DataSegment& MemoryArena::Data() {
  return *reinterpret_cast<DataSegment*>(memory_.get() + kDataSeg * 16u);
}

FarPtr MemoryArena::DataAddress(const void* member) {
  auto offset = static_cast<const uint8_t*>(member) - reinterpret_cast<const uint8_t*>(&Data());
  if (offset < 0 || offset >= static_cast<std::ptrdiff_t>(sizeof(DataSegment))) std::abort();
  return {kDataSeg, static_cast<uint16_t>(offset)};
}

MemoryArena::HeapMark MemoryArena::Mark() const { return {heapTop_, images_.size()}; }

void MemoryArena::Release(const HeapMark& mark) {
  while (images_.size() > mark.images) {
    dlclose(images_.back());
    images_.pop_back();
  }
  // A mark above the present top is ignored, so a release never grows the heap.
  if (mark.top >= kHeapStart && mark.top < heapTop_) heapTop_ = mark.top;
}

FarPtr MemoryArena::GetMem(uint32_t size) {
  // The next paragraph boundary, so that the offset can be 0: with heapTop_ at 0x20014 the block
  // starts at 0x20020, segment 0x2002.
  uint32_t start = Paragraphs(heapTop_) * 16;
  if (size == 0 || size > kHeapStart + kHeapSize - start) return {};
  heapTop_ = start + size;
  return {static_cast<uint16_t>(start / 16), 0};
}

void MemoryArena::AddImage(void* library) { images_.push_back(library); }

uint16_t MemoryArena::AllocateParagraphs(uint32_t paragraphs) {
  if (paragraphs == 0 || paragraphs > (kDosMemoryEnd - dosTop_) / 16) return 0;
  uint32_t start = dosTop_;
  dosTop_ += paragraphs * 16;
  return static_cast<uint16_t>(start / 16);
}

}  // namespace player
