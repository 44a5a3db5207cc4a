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
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "../screenwatch.h"

namespace {

long long nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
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
  std::vector<screenwatch::Spec> specs = screenwatch::parseAll(argc, argv, 1, "NAME=X,Y[,W,H] ...");
  if (specs.empty()) return 2;
  const screenwatch::Box box = screenwatch::boxOf(specs);
  const int x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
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
    screenwatch::logChanges(specs, box, scale, [&pic](int x, int y) { return pic.at(x, y); }, t, -1);
    const timespec pause{0, 2 * 1000000L};
    nanosleep(&pause, nullptr);
  }
}
