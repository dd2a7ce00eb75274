#pragma once
// Programmer errors: an assert that carries a message and stays on in release builds. Bad data
// (content files, saves, flags) never asserts: it returns a Result with a readable error.
#include <cstdio>
#include <cstdlib>

#define RAGDUEL_ASSERT(cond, msg)                                                                 \
  do {                                                                                            \
    if (!(cond)) {                                                                                \
      std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, msg); \
      std::abort();                                                                               \
    }                                                                                             \
  } while (false)
