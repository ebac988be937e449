#pragma once
// Size-class free lists for coroutine frames and other small, short-lived blocks of the
// per-frame path: after warm-up, starting a routine allocates nothing.
#include <cstddef>

namespace ls::engine {

void* PoolAllocate(std::size_t size);
void PoolFree(void* p, std::size_t size) noexcept;

}  // namespace ls::engine
