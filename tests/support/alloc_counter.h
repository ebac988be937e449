#pragma once
#include <cstdint>

namespace ls::test {

// Heap allocations made by this process since start (all threads).
uint64_t AllocationCount();

// Counts allocations between construction and Count().
class AllocCounter {
 public:
  AllocCounter() : start_(AllocationCount()) {}
  uint64_t Count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
};

}  // namespace ls::test
