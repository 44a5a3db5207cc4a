// What the real backends share and run as they are: the clock's grid and
// late-run rule, the pulldown list's rule, the dialog's sizes, the painting
// of a button into fills.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "toolkit/clock.h"
#include "toolkit/dialog.h"
#include "toolkit/headless/WSHdriver.h"
#include "toolkit/menu.h"
#include "toolkit/paint.h"
#include "toolkit/ws.h"

namespace {

class BackendRules : public ::testing::Test {
protected:
  void SetUp() override { wsh::reset(); }
  void TearDown() override { wsh::reset(); }
};

std::vector<unsigned long> told;  // ticks the application timer was told of, per call
void record(unsigned char, void* last) {
  auto* before = static_cast<unsigned long*>(last);
  told.push_back(WSGIappTimer()->getTicks() - *before);
  *before = WSGIappTimer()->getTicks();
}

// A clock of 10 units a tick, started at 0: its readings, and what each
// tells the application timer (0: nothing runs) and where the next
// deadline lies.
TEST_F(BackendRules, ClockRunsOnItsGridAndDefersALateWakeUpToTheNextTick) {
  const struct {
    long long now;
    unsigned long runs;  // ticks the timer is told of, 0 for no run
    long long deadline;
  } steps[] = {
      {10, 1, 20},   // on time
      {29, 1, 30},   // late within the tick: runs, the grid stays
      {35, 1, 40},
      {38, 0, 40},   // early: nothing, the deadline stays
      {40, 1, 50},
      {85, 0, 90},   // a stall over 4 deadlines: nothing at the late wake-up
      {90, 5, 100},  // the next grid tick runs what fell due, once
      {131, 0, 140}, // another stall
      {155, 6, 160}, // deferred: the next wake-up runs whatever its lateness
      {160, 1, 170},
  };
  unsigned long last = 0;
  WSGIappTimer()->addTimerProc(record, 1, &last);
  wsclock::Grid grid;
  grid.start(0, 10);
  for (const auto& s : steps) {
    SCOPED_TRACE("reading " + std::to_string(s.now));
    told.clear();
    grid.serve(s.now, false);
    EXPECT_EQ(told, s.runs ? std::vector<unsigned long>{s.runs} : std::vector<unsigned long>{});
    EXPECT_EQ(grid.deadline(), s.deadline);
    EXPECT_EQ(grid.left(s.now), s.deadline - s.now);
  }
  EXPECT_EQ(WSGIappTimer()->getTicks(), 16u) << "every deadline passed is counted once";
}

TEST_F(BackendRules, ClockSaysHowLateAndRunsNothingWhileQuitting) {
  wsclock::Grid grid;
  grid.start(100, 10);
  long long late = -1;
  EXPECT_EQ(grid.serve(95, false, &late), 0u);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(grid.serve(113, false, &late), 1u);
  EXPECT_EQ(late, 3);
  EXPECT_EQ(grid.serve(146, true, &late), 3u);
  EXPECT_EQ(late, 26);
  EXPECT_EQ(WSGIappTimer()->getTicks(), 1u);
  // A clock that counts its own expirations (a timer fd) takes the rule alone.
  wsclock::LateRun rule;
  EXPECT_EQ(rule.take(1, false), 1u);
  EXPECT_EQ(rule.take(3, false), 0u);
  EXPECT_EQ(rule.take(2, false), 5u);
  EXPECT_EQ(rule.take(0, false), 0u);
  EXPECT_EQ(rule.take(1, true), 0u);
  EXPECT_EQ(rule.take(1, false), 2u);
}

TEST_F(BackendRules, MenuChangedWhileOpenIsRebuiltOnCloseAndItsChoiceDropped) {
  auto* win = new WSCmainWindow(nullptr, "win");
  win->initialize();
  auto* m = new WSCpulldownMenu(win, "menu");
  m->initialize();
  m->setPropertyV(WSNmenuItems, "One:a::1,Two:b::2");
  m->setPropertyV(WSNvis, static_cast<unsigned char>(1));
  win->setVisible(1);

  wsmenu::List list;
  EXPECT_TRUE(list.itemsChanged());
  list.opened();
  EXPECT_FALSE(list.closed(m, 1));
  EXPECT_EQ(m->getValue(), 2) << "a choice in an unchanged list goes to the model";

  list.opened();
  EXPECT_FALSE(list.itemsChanged()) << "the library holds the items while the list is open";
  EXPECT_TRUE(list.closed(m, 0));
  EXPECT_EQ(m->getValue(), 2) << "the index counted the old items";
  EXPECT_FALSE(list.isOpen());
  EXPECT_TRUE(list.itemsChanged());

  list.opened();
  EXPECT_FALSE(list.closed(m, 0, true));
  EXPECT_EQ(m->getValue(), 2) << "nothing is chosen while the program quits";
  EXPECT_FALSE(list.closed(m, -1));
  EXPECT_EQ(wsmenu::escaped(std::string("R&D @home"), '&', '@'), "R&&D @@home");
}

// 150 % and 200 %, edges rounded as the backends round them.
int half(long l) { return static_cast<int>(std::lround(l * 1.5)); }
int twice(long l) { return static_cast<int>(l * 2); }
long untwice(int u) { return std::lround(u / 2.0); }

TEST_F(BackendRules, DialogSizesAtAScale) {
  // At 150 %: the button centred at the foot, 8 logical pixels up.
  const wsdialog::Box b = wsdialog::buttonBox(600, 450, half);
  EXPECT_EQ(b.x, (600 - 120) / 2);
  EXPECT_EQ(b.y, 450 - 39 - 12);
  EXPECT_EQ(b.w, 120);
  EXPECT_EQ(b.h, 39);
  // A child keeps its margins and stays above the button; never below 1 x 1.
  const wsdialog::Box c = wsdialog::fitChild({15, 15, 900, 900}, 600, b.y, half);
  EXPECT_EQ(c.w, 600 - 30);
  EXPECT_EQ(c.h, b.y - 12 - 15);
  const wsdialog::Box tiny = wsdialog::fitChild({15, 15, 900, 900}, 20, 20, half);
  EXPECT_EQ(tiny.w, 1);
  EXPECT_EQ(tiny.h, 1);
  const struct {
    long model;
    int now, room, want;
  } sides[] = {
      {400, 0, 2000, 800},    // first show: the model's size, scaled
      {400, 799, 2000, 799},  // the user's size reads back as the model's: kept
      {400, 700, 2000, 800},  // the model's own new size
      {400, 0, 500, 500},     // never more than the room
      {0, 0, 500, 1},         // never below 1
  };
  for (const auto& s : sides)
    EXPECT_EQ(wsdialog::sideOnScreen(s.model, s.now, s.room, twice, untwice), s.want)
        << s.model << " now " << s.now << " room " << s.room;
  auto* d = new WSCdialog(nullptr, "dlg");
  d->initialize();
  EXPECT_EQ(wsdialog::cancelLabel(d), "Cancel");
  d->setPropertyV(WSNcancelString, "Close");
  EXPECT_EQ(wsdialog::cancelLabel(d), "Close");
}

// Fills into a small image, and the texts asked for.
class Raster : public wslook::Painter {
public:
  Raster(int w, int h, int scale) : w_(w), h_(h), scale_(scale), pixels(w * h) {}
  int px(long logical) const override { return static_cast<int>(logical) * scale_; }
  void fill(int x, int y, int w, int h, wslook::Rgb c) override {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (i >= 0 && j >= 0 && i < w_ && j < h_) pixels[j * w_ + i] = c;
  }
  void text(int x, int y, int w, int h, long, long, wslook::Rgb) override { texts.push_back({x, y, w, h}); }
  wslook::Rgb at(int x, int y) const { return pixels[y * w_ + x]; }

  int w_, h_, scale_;
  std::vector<wslook::Rgb> pixels;
  std::vector<wsdialog::Box> texts;
};

TEST_F(BackendRules, ButtonPaintsItsBevelRingsPerDevicePixelAndItsTextInside) {
  auto* win = new WSCmainWindow(nullptr, "win");
  win->initialize();
  auto* b = new WSCvbtn(win, "b");
  b->initialize();
  b->setPropertyV(WSNwidth, static_cast<short>(40));
  b->setPropertyV(WSNheight, static_cast<short>(30));
  b->setPropertyV(WSNlabelString, "Go");
  for (bool pressed : {false, true}) {
    SCOPED_TRACE(pressed ? "pressed" : "raised");
    Raster r(80, 60, 2);
    wslook::drawButton(r, b, pressed, true, 0, 0, 80, 60, [](int u) { return static_cast<long>(u / 2); });
    const wslook::Layout l = wslook::buttonLayout(b, 40, 30, pressed);
    ASSERT_GT(l.bevel, 0);
    const wslook::Ring outer = wslook::bevelRing(l.raised, true);
    // The outer logical ring is two device rings at 200 %, on every edge.
    for (int i : {0, 1}) {
      EXPECT_EQ(r.at(i, 30), outer.light);
      EXPECT_EQ(r.at(40, i), outer.light);
      EXPECT_EQ(r.at(79 - i, 30), outer.dark);
      EXPECT_EQ(r.at(40, 59 - i), outer.dark);
    }
    EXPECT_EQ(r.at(40, 30), wslook::faceColour()) << "the face's middle row is its colour";
    ASSERT_EQ(r.texts.size(), 1u);
    const wsdialog::Box t = r.texts[0];
    // A pressed button's text moves down and right.
    EXPECT_EQ(t.x, r.px(l.textX) + r.px(l.push));
    EXPECT_EQ(t.y, r.px(l.textY) + r.px(l.push));
    EXPECT_LE(t.x + t.w, 80);
  }
}

}  // namespace
