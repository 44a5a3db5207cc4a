// The one way to stop on an impossible state, in every build: the program
// ends with a message rather than drawing nonsense.
#pragma once

#include <cstdio>
#include <cstdlib>

#define WS_CHECK(cond, ...)                                \
  do {                                                     \
    if (!(cond)) {                                         \
      std::fprintf(stderr, "%s:%d: ", __FILE__, __LINE__); \
      std::fprintf(stderr, __VA_ARGS__);                   \
      std::fputc('\n', stderr);                            \
      std::abort();                                        \
    }                                                      \
  } while (0)
