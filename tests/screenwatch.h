// What the screen loggers of the X11 and Wayland test sets share: the points
// and areas named on the command line, the rectangle holding them all (read
// as one picture), and a line for each one whose value changed.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace screenwatch {

struct Spec {
  std::string name;
  int x, y, w, h;  // a point is 1 x 1
  unsigned long last = 0;
  bool seen = false;
};

// NAME=X,Y (a point) or NAME=X,Y,W,H (an area).
inline bool parse(const char* arg, Spec& s) {
  const char* eq = std::strchr(arg, '=');
  if (!eq || eq == arg) return false;
  s.name.assign(arg, eq);
  s.w = s.h = 1;
  const int n = std::sscanf(eq + 1, "%d,%d,%d,%d", &s.x, &s.y, &s.w, &s.h);
  return (n == 2 || n == 4) && s.w > 0 && s.h > 0;
}

// The specs in argv[first..]; none, after the usage line, if one is not a spec.
inline std::vector<Spec> parseAll(int argc, char** argv, int first, const char* usage) {
  std::vector<Spec> specs;
  for (int i = first; i < argc; ++i) {
    Spec s;
    if (!parse(argv[i], s)) {
      std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
      return {};
    }
    specs.push_back(s);
  }
  return specs;
}

struct Box {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
};

inline Box boxOf(const std::vector<Spec>& specs) {
  Box b;
  for (const Spec& s : specs) {
    b.x0 = std::min(b.x0, s.x);
    b.y0 = std::min(b.y0, s.y);
    b.x1 = std::max(b.x1, s.x + s.w);
    b.y1 = std::max(b.y1, s.y + s.h);
  }
  return b;
}

// Prints "MS NAME VALUE" (and " SINCE" when since >= 0) for each spec whose
// value changed, and the first time for each. rgb(x, y) is the picture's
// pixel as 0xrrggbb, from the box's corner, at `scale` pixels a unit: a point
// is its pixel, an area a checksum (FNV-1a) of all of its pixels.
template <class Rgb>
void logChanges(std::vector<Spec>& specs, const Box& b, int scale, const Rgb& rgb, long long t, long long since) {
  for (Spec& s : specs) {
    unsigned long v;
    if (s.w == 1 && s.h == 1) {
      v = rgb((s.x - b.x0) * scale, (s.y - b.y0) * scale);
    } else {
      v = 2166136261u;
      for (int y = (s.y - b.y0) * scale; y < (s.y - b.y0 + s.h) * scale; ++y)
        for (int x = (s.x - b.x0) * scale; x < (s.x - b.x0 + s.w) * scale; ++x)
          v = ((v ^ rgb(x, y)) * 16777619u) & 0xffffffff;
    }
    if (s.seen && v == s.last) continue;
    s.seen = true;
    s.last = v;
    if (since >= 0) std::printf("%lld %s %06lx %lld\n", t, s.name.c_str(), v, since);
    else std::printf("%lld %s %06lx\n", t, s.name.c_str(), v);
  }
}

}  // namespace screenwatch
