// Watches points and areas of a Wayland compositor's output and logs each
// change with its time, for the tests that check what the screen does over
// time (blinking, tempo). The Wayland twin of the X11 tests' screenlog, with
// its arguments and output; the pictures come from grim.
//   grimlog NAME=X,Y ... NAME=X,Y,W,H ...   (logical pixels of the layout)
// Prints "MS NAME VALUE" lines: milliseconds since it started (monotonic
// clock), then the point's colour as rrggbb or a checksum of the area. One
// line for each at the start, then one at each change. All are read from one
// picture of the smallest rectangle holding them, taken as often as grim
// can (about every 20 ms). Runs until it is killed or grim fails (the
// compositor went away).
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Spec {
  std::string name;
  int x, y, w, h;  // a point is 1 x 1
  unsigned long last = 0;
  bool seen = false;
};

long long nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

bool parse(const char* arg, Spec& s) {
  const char* eq = std::strchr(arg, '=');
  if (!eq || eq == arg) return false;
  s.name.assign(arg, eq);
  s.w = s.h = 1;
  const int n = std::sscanf(eq + 1, "%d,%d,%d,%d", &s.x, &s.y, &s.w, &s.h);
  return (n == 2 || n == 4) && s.w > 0 && s.h > 0;
}

// One picture as grim writes it: "P6 W H 255" and three bytes a pixel.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  unsigned long at(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    return static_cast<unsigned long>(p[0]) << 16 | p[1] << 8 | p[2];
  }
};

bool grab(const std::string& command, Picture& pic) {
  FILE* f = popen(command.c_str(), "r");
  if (!f) return false;
  int max = 0;
  bool ok = std::fscanf(f, "P6 %d %d %d", &pic.w, &pic.h, &max) == 3 && max == 255 && pic.w > 0 && pic.h > 0 &&
            std::fgetc(f) != EOF;
  if (ok) {
    pic.rgb.resize(static_cast<size_t>(pic.w) * pic.h * 3);
    ok = std::fread(pic.rgb.data(), 1, pic.rgb.size(), f) == pic.rgb.size();
  }
  return pclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Spec> specs;
  for (int i = 1; i < argc; ++i) {
    Spec s;
    if (!parse(argv[i], s)) {
      std::fprintf(stderr, "usage: %s NAME=X,Y[,W,H] ...\n", argv[0]);
      return 2;
    }
    specs.push_back(s);
  }
  if (specs.empty()) return 2;
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (const Spec& s : specs) {
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x + s.w);
    y1 = std::max(y1, s.y + s.h);
  }
  // Logical pixels: grim's picture may hold more for each (the output's scale).
  const std::string command = "grim -t ppm -g '" + std::to_string(x0) + "," + std::to_string(y0) + " " +
                              std::to_string(x1 - x0) + "x" + std::to_string(y1 - y0) + "' - 2>/dev/null";
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const long long start = nowMs();
  Picture pic;
  for (;;) {
    const long long before = nowMs();
    if (!grab(command, pic)) return 1;
    // The picture was taken somewhere in between.
    const long long t = (before + nowMs()) / 2 - start;
    const int scale = pic.w / (x1 - x0);
    if (scale < 1 || pic.h < (y1 - y0) * scale) return 1;
    for (Spec& s : specs) {
      unsigned long v;
      if (s.w == 1 && s.h == 1) {
        v = pic.at((s.x - x0) * scale, (s.y - y0) * scale);
      } else {
        v = 2166136261u;  // FNV-1a over the area's pixels
        for (int y = (s.y - y0) * scale; y < (s.y - y0 + s.h) * scale; ++y)
          for (int x = (s.x - x0) * scale; x < (s.x - x0 + s.w) * scale; ++x)
            v = ((v ^ pic.at(x, y)) * 16777619u) & 0xffffffff;
      }
      if (s.seen && v == s.last) continue;
      s.seen = true;
      s.last = v;
      std::printf("%lld %s %06lx\n", t, s.name.c_str(), v);
    }
    const timespec pause{0, 2 * 1000000L};
    nanosleep(&pause, nullptr);
  }
}
