// The toolkit model on the headless backend: timer, gating, property storage,
// menu and colour parsing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/blink.h"
#include "toolkit/headless/WSHdriver.h"
#include "toolkit/ws.h"

namespace {

std::vector<int> calls;
void procA(unsigned char, void*) { calls.push_back(4); }
void procB(unsigned char, void*) { calls.push_back(1); }

int pressed = 0;
void onPress(WSCbase*) { ++pressed; }
WSCfunctionRegister op("toolkit_test_onPress", onPress);

class Toolkit : public ::testing::Test {
protected:
  void SetUp() override {
    wsh::reset();
    calls.clear();
    pressed = 0;
  }
  void TearDown() override { wsh::reset(); }

  template <class W>
  W* make(WSCbase* parent, const char* name) {
    W* w = new W(parent, name);
    w->initialize();
    return w;
  }
  void bind(WSCbase* w) {
    auto p = std::make_unique<WSCprocedure>("new_ep", WSEV_ACTIVATE);
    p->setFunction(onPress, "toolkit_test_onPress");
    w->addProcedure(std::move(p));
  }
};

TEST_F(Toolkit, TimerRunsEachProcEveryPeriodInRegistrationOrder) {
  WSGIappTimer()->addTimerProc(procA, 4, nullptr);
  WSGIappTimer()->addTimerProc(procB, 1, nullptr);
  wsh::tick(400);
  int a = 0, b = 0;
  for (int c : calls) (c == 4 ? a : b)++;
  EXPECT_EQ(a, 100);
  EXPECT_EQ(b, 400);
  // On every fourth tick the period-4 procedure comes first.
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[0], 1);
  EXPECT_EQ(calls[1], 1);
  EXPECT_EQ(calls[2], 1);
  EXPECT_EQ(calls[3], 4);
  EXPECT_EQ(calls[4], 1);
}

TEST_F(Toolkit, TicksPassedAtOnceRunEachDueProcOnceThenAWholePeriodLater) {
  WSGIappTimer()->addTimerProc(procA, 4, nullptr);
  WSGIappTimer()->addTimerProc(procB, 1, nullptr);
  // Ticks passed at each step, and the procedures run at its end (4: the
  // period-4 procedure, 1: the period-1 one), in registration order.
  const struct {
    unsigned long elapsed;
    std::vector<int> runs;
  } steps[] = {
      {2, {1}},      // at tick 2: the period-1 procedure once, not twice
      {3, {4, 1}},   // tick 5: the period-4 one fell due at 4, runs late
      {3, {1}},      // tick 8: only 3 ticks after that run
      {1, {4, 1}},   // tick 9: a whole period after it
      {10, {4, 1}},  // tick 19: due at 13 and 17, run once
      {1, {1}},      // tick 20
      {3, {4, 1}},   // tick 23
      {0, {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE("to tick " + std::to_string(WSGIappTimer()->getTicks() + step.elapsed));
    calls.clear();
    WSGIappTimer()->tick(step.elapsed);
    EXPECT_EQ(calls, step.runs);
  }
  EXPECT_EQ(WSGIappTimer()->getTicks(), 23u);
}

// The ticks on which a procedure ran.
void recordTick(unsigned char, void* runs) {
  static_cast<std::vector<unsigned long>*>(runs)->push_back(WSGIappTimer()->getTicks());
}

TEST_F(Toolkit, AfterAStallEndingAtAnyPhaseNoRunComesSoonerThanItsPeriod) {
  // Stalls from tick 6 (two ticks into the period) that end at each phase of
  // a four-tick period, long ones included.
  for (unsigned long stall : {1ul, 2ul, 3ul, 4ul, 5ul, 6ul, 7ul, 8ul, 13ul, 30ul}) {
    SCOPED_TRACE("stall of " + std::to_string(stall) + " ticks");
    wsh::reset();
    std::vector<unsigned long> runs;
    WSGIappTimer()->addTimerProc(recordTick, 4, &runs);
    for (int i = 0; i < 6; ++i) WSGIappTimer()->tick();
    ASSERT_EQ(runs, std::vector<unsigned long>{4});
    runs.clear();
    WSGIappTimer()->tick(stall);
    const unsigned long end = WSGIappTimer()->getTicks();
    for (int i = 0; i < 12; ++i) WSGIappTimer()->tick();
    ASSERT_FALSE(runs.empty());
    // It ran at the stall's end if it fell due in it, else on its old grid.
    EXPECT_EQ(runs.front(), end >= 8 ? end : 8);
    for (std::size_t k = 1; k < runs.size(); ++k)
      EXPECT_EQ(runs[k] - runs[k - 1], 4u) << "run " << k << " at tick " << runs[k];
  }
}

// Blinking rides the timer's ticks: a start inside a tick first changes two
// ticks later, a start between ticks three (never sooner than half a second
// either way), then every two; the backend repaints on each change only.
WSCbase* blinkOnTick = nullptr;
void startBlink(unsigned char, void*) {
  if (blinkOnTick) blinkOnTick->setPropertyV(WSNblinkFlag, static_cast<unsigned char>(1));
  blinkOnTick = nullptr;
}

TEST_F(Toolkit, BlinkPhaseChangesOnTheTimersGridEveryHalfSecond) {
  struct Case {
    const char* start;
    std::string phases;  // the colour after each tick from the start: n normal, b blink
  };
  const Case cases[] = {
      {"inside a tick", "nbbnnbbn"},
      {"between ticks", "nnbbnnbb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    wsh::reset();
    auto* cell = make<WSCvbtn>(nullptr, "cell");
    WSGIappTimer()->addTimerProc(startBlink, 1, nullptr);
    if (std::string(c.start) == "inside a tick") {
      blinkOnTick = cell;
      wsh::tick();
    } else {
      cell->setPropertyV(WSNblinkFlag, static_cast<unsigned char>(1));
    }
    ASSERT_FALSE(wsblink::alternate()) << "a start shows the normal colour first";
    std::string seen;
    unsigned long repaints = 0, changes = 0;
    bool last = false;
    for (std::size_t t = 0; t < c.phases.size(); ++t) {
      wsh::tick();
      const bool now = wsblink::alternate();
      seen += now ? 'b' : 'n';
      changes += now != last;
      last = now;
    }
    repaints = wsh::blinkRepaints(cell);
    EXPECT_EQ(seen, c.phases);
    EXPECT_EQ(repaints, changes);
  }
}

TEST_F(Toolkit, BlinkingWidgetsShareOnePhaseUntilAllStop) {
  auto* a = make<WSCvbtn>(nullptr, "a");
  auto* b = make<WSCvbtn>(nullptr, "b");
  a->setPropertyV(WSNblinkFlag, static_cast<unsigned char>(1));
  wsh::tick(3);
  ASSERT_TRUE(wsblink::alternate());
  // Joining does not restart the phase: b shows the blink colour at once.
  b->setPropertyV(WSNblinkFlag, static_cast<unsigned char>(1));
  EXPECT_TRUE(wsblink::alternate());
  wsh::tick(2);
  EXPECT_FALSE(wsblink::alternate());
  EXPECT_EQ(wsh::blinkRepaints(b), 1u);
  EXPECT_EQ(wsh::blinkRepaints(a), 2u);
  // Once nothing blinks, the phase stands still and a new start begins afresh.
  a->setPropertyV(WSNblinkFlag, static_cast<unsigned char>(0));
  b->setPropertyV(WSNblinkFlag, static_cast<unsigned char>(0));
  EXPECT_TRUE(wsblink::widgets().empty());
  wsh::tick(3);
  EXPECT_EQ(wsh::blinkRepaints(a), 2u);
  a->setPropertyV(WSNblinkFlag, static_cast<unsigned char>(1));
  EXPECT_FALSE(wsblink::alternate());
  wsh::tick(2);
  EXPECT_FALSE(wsblink::alternate());
  wsh::tick();
  EXPECT_TRUE(wsblink::alternate());
}

TEST_F(Toolkit, InputGateNeedsShownSensitiveAndDetOne) {
  auto* win = make<WSCmainWindow>(nullptr, "win");
  auto* btn = make<WSCvbtn>(win, "btn");
  bind(btn);
  btn->setPropertyV(WSNvis, static_cast<unsigned char>(1));
  EXPECT_FALSE(wsh::press(btn)) << "window not shown yet";
  win->setVisible(1);
  EXPECT_TRUE(wsh::press(btn));
  btn->setSensitive(0);
  EXPECT_FALSE(wsh::press(btn));
  btn->setSensitive(1);
  btn->setPropertyV(WSNdet, static_cast<unsigned char>(0));
  EXPECT_FALSE(wsh::press(btn));
  btn->setPropertyV(WSNdet, static_cast<unsigned char>(1));
  // det is per widget: the parent's det 0 does not gate its children.
  win->setPropertyV(WSNdet, static_cast<unsigned char>(0));
  EXPECT_TRUE(wsh::press(btn));
  EXPECT_EQ(pressed, 2);
}

TEST_F(Toolkit, SettersTellTheBackendOnlyOfChanges) {
  auto* btn = make<WSCvbtn>(nullptr, "btn");
  const unsigned long before = wsh::changes(btn);
  EXPECT_EQ(btn->setProperty(WSNbackColor, WSCvariant("#ff0000")), 1);
  EXPECT_EQ(btn->setProperty(WSNbackColor, WSCvariant("#ff0000")), 0);
  EXPECT_EQ(btn->setPropertyV(WSNgradation, static_cast<unsigned char>(1)), 1);
  EXPECT_EQ(btn->setProperty(WSNgradation, WSCvariant(static_cast<unsigned char>(1))), 0);
  EXPECT_EQ(wsh::changes(btn) - before, 2u);
  const wscore::Colour red = btn->colour(WSNbackColor);
  EXPECT_TRUE(red.valid);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
}

TEST_F(Toolkit, PropertiesReadBackInTheirKinds) {
  auto* lab = make<WSCvlabel>(nullptr, "lab");
  lab->setPropertyV(WSNx, static_cast<short>(-5));
  lab->setPropertyV(WSNwidth, static_cast<unsigned short>(200));
  lab->setPropertyV(WSNshadowType, static_cast<char>(-1));
  lab->setProperty(WSNlabelString, WSCvariant(7L));
  EXPECT_EQ(static_cast<long>(lab->getProperty(WSNx)), -5);
  EXPECT_EQ(static_cast<long>(lab->getProperty(WSNwidth)), 200);
  EXPECT_EQ(lab->number(WSNshadowType), -1);
  EXPECT_TRUE(WSCstring(lab->getProperty(WSNlabelString), -2) == "7");
  EXPECT_FALSE(lab->isSet(WSNheight));
  EXPECT_EQ(lab->number(WSNheight), 30) << "default height behind an unset value";
}

TEST_F(Toolkit, StringsCompareConvertAndAssign) {
  WSCstring s;
  EXPECT_TRUE(s == "");
  s = "newvbtn[3]";
  EXPECT_TRUE(s == "newvbtn[3]");
  EXPECT_FALSE(s == "newvbtn[30]");
  WSCvariant v = s;
  EXPECT_EQ(v.getString(), "newvbtn[3]");
  EXPECT_EQ(WSCvariant("12").getLong(), 12);
  EXPECT_EQ(WSCvariant("x").getLong(), 0);
}

TEST_F(Toolkit, MenuItemsParseDefensively) {
  struct Case {
    const char* items;
    std::vector<long> values;
  };
  const Case cases[] = {
      {"Beginner:ep1_name::1,Normal:ep2_name::2,Expert:ep3_name::3", {1, 2, 3}},
      {"A:a::1,B:b::,C:c::x,D:d::4", {1, 4}},
      {"A:a::1,,B,:::,C:c:9", {1}},
      {"", {}},
      {"A:a::99999999999999999999999", {}},
      {"A:a:: 5 ", {5}},
      {":a::1,B:b::2", {2}},            // an empty label
      {"A:a::1:5,B:b:x:y:2,C:c::3", {3}},  // more than four fields
  };
  for (const Case& c : cases) {
    std::vector<long> got;
    for (const auto& it : wscore::parseMenuItems(c.items)) got.push_back(it.value);
    EXPECT_EQ(got, c.values) << c.items;
  }
}

TEST_F(Toolkit, MenuChoiceIsGatedAndSetsTheValue) {
  auto* win = make<WSCmainWindow>(nullptr, "win");
  auto* m = make<WSCpulldownMenu>(win, "menu");
  m->setPropertyV(WSNmenuItems, "One:a::1,Two:b::2");
  m->setPropertyV(WSNvis, static_cast<unsigned char>(1));
  bind(m);
  win->setVisible(1);
  EXPECT_EQ(m->getValue(), 0);
  EXPECT_TRUE(wsh::chooseValue(m, 2));
  EXPECT_EQ(m->getValue(), 2);
  m->setPropertyV(WSNdet, static_cast<unsigned char>(0));
  EXPECT_FALSE(wsh::chooseValue(m, 1));
  EXPECT_EQ(m->getValue(), 2);
  EXPECT_FALSE(wsh::chooseIndex(m, 5));
  EXPECT_EQ(pressed, 1);
}

TEST_F(Toolkit, ColoursParseHexAndPaletteNames) {
  struct Case {
    const char* text;
    bool valid;
    int r, g, b;
  };
  const Case cases[] = {
      {"#bebebe", true, 0xbe, 0xbe, 0xbe}, {"#00FF00", true, 0, 255, 0}, {"DEF1", true, 0, 0, 0},
      {"DEF11", true, 255, 255, 255},      {"DEF13", true, 0, 0, 0},     {"DEF16", false, 0, 0, 0},
      {"#12345", false, 0, 0, 0},          {"#gggggg", false, 0, 0, 0},  {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    wscore::Colour col = wscore::parseColour(c.text);
    EXPECT_EQ(col.valid, c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ((col.r << 16) | (col.g << 8) | col.b, (c.r << 16) | (c.g << 8) | c.b) << c.text;
    }
  }
}

TEST_F(Toolkit, DialogShowsResizesAndCloses) {
  auto* win = make<WSCmainWindow>(nullptr, "win");
  auto* d = make<WSCdialog>(win, "dlg");
  win->setVisible(1);
  EXPECT_FALSE(wsh::resize(d, 300, 300)) << "a hidden dialog takes no input";
  d->popup();
  EXPECT_TRUE(d->isShown());
  EXPECT_EQ(wsh::popups(d), 1u);
  EXPECT_TRUE(wsh::resize(d, 300, 200));
  EXPECT_EQ(d->number(WSNwidth), 300);
  EXPECT_TRUE(wsh::close(d));
  EXPECT_FALSE(d->isShown());
}

void otherFunction(WSCbase*) {}

// What makes a binding's function always the registry's: any other stops.
TEST(ToolkitDeath, BindingANameToAnyButItsRegisteredFunctionStops) {
  WSCprocedure p("new_ep", WSEV_ACTIVATE);
  EXPECT_DEATH(p.setFunction(onPress, "no_such_name"), "not registered");
  EXPECT_DEATH(p.setFunction(otherFunction, "toolkit_test_onPress"), "not registered under that name");
}

}  // namespace
