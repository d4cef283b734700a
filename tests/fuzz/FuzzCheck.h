#pragma once
// A fuzz target's own invariants: a broken one aborts with a message, which libFuzzer
// reports as a crash together with the input.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, ...)                                \
  do {                                                            \
    if (!(condition)) {                                           \
      std::fprintf(stderr, "invariant broken: %s: ", #condition); \
      std::fprintf(stderr, __VA_ARGS__);                          \
      std::fprintf(stderr, "\n");                                 \
      std::abort();                                               \
    }                                                             \
  } while (false)
