// The desktop arithmetic both real backends share: how far the desktop's
// scale is lowered for the main window, and where the dialog goes beside it.
#include <gtest/gtest.h>

#include "toolkit/screen.h"

namespace {

TEST(Screen, ScaleIsTheDesktopsLoweredToFitNeverBelowOne) {
  const struct {
    double wanted;
    long roomW, roomH;
    double expected;
  } cases[] = {
      {1.0, 1280, 1024, 1.0},   // 96 dpi
      {1.5, 1920, 1080, 1.5},   // 144 dpi: 360 x 690
      {2.0, 1280, 1024, 2.0},   // 192 dpi, 920 + 40 fits 1024
      {2.0, 1280, 800, 1.65},   // lowered: (800 - 40) / 460
      {1.5, 1280, 400, 1.0},    // a room too small still draws at 1
      {0.75, 1280, 1024, 1.0},  // never below the drawn size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roomH);
    EXPECT_NEAR(wsscreen::fitScale(c.wanted, 240, 460, c.roomW, c.roomH, 12, 40), c.expected, 0.01);
  }
  EXPECT_EQ(wsscreen::fitScale(1.5, 240, 460, 1920, 1080, 12, 40) * 240, 360);
  EXPECT_EQ(wsscreen::fitScale(1.5, 240, 460, 1920, 1080, 12, 40) * 460, 690);
}

TEST(Screen, DialogGoesRightOfTheGameElseLeftElseWhereItCoversLeast) {
  const wsscreen::Rect room{0, 0, 1280, 1024};
  const struct {
    const char* where;
    wsscreen::Rect main;
    long w, h;
    long x, y;
  } cases[] = {
      {"right, level with the game", {100, 100, 250, 500}, 530, 640, 366, 100},
      {"left where the right has no room", {700, 50, 250, 500}, 530, 640, 154, 50},
      {"kept inside the room's foot", {100, 600, 250, 500}, 530, 640, 366, 384},
      {"neither side: the corner that covers least", {400, 100, 250, 500}, 900, 300, 380, 724},
      {"larger than the room: its top left", {100, 100, 250, 500}, 2000, 2000, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    long x = -1, y = -1;
    wsscreen::besideWindow(room, c.main, c.w, c.h, 16, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

}  // namespace
