#include "engine/core/frame_pool.h"

#include <array>
#include <cstdlib>
#include <new>

namespace ls::engine {
namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // pooled up to 4 KiB

struct FreeBlock {
  FreeBlock* next;
};

// Blocks ready from the start in each of the small classes, where most routine frames fall:
// a ride's rarer events (a record, a checkpoint, a burst of pop-ups) then start their
// routines without reaching the heap the first time.
constexpr std::size_t kReservedClasses = 8;
constexpr std::size_t kReservedPerClass = 16;

// Main thread only, like everything that starts routines.
std::array<FreeBlock*, kClasses>& Lists() {
  static std::array<FreeBlock*, kClasses> lists = [] {
    std::array<FreeBlock*, kClasses> l{};
    for (std::size_t c = 1; c <= kReservedClasses; ++c) {
      // One slab per class, kept for the life of the process.
      auto* slab = static_cast<unsigned char*>(::operator new(kReservedPerClass * c * kGranule));
      for (std::size_t i = 0; i < kReservedPerClass; ++i) {
        auto* b = reinterpret_cast<FreeBlock*>(slab + i * c * kGranule);
        b->next = l[c - 1];
        l[c - 1] = b;
      }
    }
    return l;
  }();
  return lists;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* PoolAllocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == 0 || c > kClasses) return ::operator new(size);
  auto& head = Lists()[c - 1];
  if (head) {
    FreeBlock* b = head;
    head = b->next;
    return b;
  }
  return ::operator new(c * kGranule);
}

void PoolFree(void* p, std::size_t size) noexcept {
  if (!p) return;
  const std::size_t c = ClassOf(size);
  if (c == 0 || c > kClasses) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  auto& head = Lists()[c - 1];
  b->next = head;
  head = b;
}

}  // namespace ls::engine
