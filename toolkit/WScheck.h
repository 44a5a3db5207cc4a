// Checks that stay on in every build: an impossible state stops the program
// with a message rather than drawing nonsense.
#pragma once

#include <cstdio>
#include <cstdlib>

#define WS_CHECK(cond, ...)                                            \
  do {                                                                 \
    if (!(cond)) {                                                     \
      std::fprintf(stderr, "toolkit: " __VA_ARGS__);                   \
      std::fputc('\n', stderr);                                        \
      std::abort();                                                    \
    }                                                                  \
  } while (0)
