#pragma once
// Programmer errors only (invariants), never data from disk. On in debug and test builds.
#include <cstdio>
#include <cstdlib>

#ifdef NDEBUG
#define LS_CORE_ASSERT(cond) ((void)0)
#else
#define LS_CORE_ASSERT(cond)                                                             \
  ((cond) ? (void)0                                                                      \
          : (std::fprintf(stderr, "assertion failed: %s at %s:%d\n", #cond, __FILE__, __LINE__), \
             std::abort()))
#endif
#define LS_ASSERT(cond) LS_CORE_ASSERT(cond)
