// Start-up and the main window: the widget tree against the widget table, the
// procedure registry and bindings, the font and cursor tables, the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Quintap.h"
#include "game/game.h"
#include "tests/headless/harness.h"
#include "toolkit/headless/WSHdriver.h"
#include "ui/about.h"
#include "ui/newwin000.h"

using namespace quintap;

namespace {

// Stands for a coordinate or size that start-up must leave alone. The tree test then checks
// isSet() and reads no number, so a row cannot ask for a real value of -1.
constexpr int kUnset = -1;

struct Prop {
  // Compared through std::stol when the toolkit stores the property as a number, otherwise as
  // exact text, so a colour is checked by its spelling and not by its parsed value.
  WSPropertyId id;
  const char* value;  // as text; null: must keep the toolkit's default
};

struct Row {
  WSCbase* widget;
  // Null for array elements in the loops below; expectedName() then works the name out from the
  // row's position.
  const char* name;
  wscore::WidgetClass cls;
  WSCbase* parent;
  int x, y, w, h;
  std::vector<Prop> props;
  const char* fn;  // bound function's name, or null
  // Read only when fn is set; rows without a function carry 0 as filler.
  long trigger;
};

// The widget table, row by row in creation order.
std::vector<Row> widgetTable() {
  // The rows copy the global widget pointers as they are at the time of the call, so this has to
  // run after the window has been built. A pointer still null by then stops the tree test at its
  // ASSERT_NE.
  const wscore::WidgetClass btn = wscore::WidgetClass::vbtn, lab = wscore::WidgetClass::vlabel;
  std::vector<Row> t;
  t.push_back({newwin000, "newwin000", wscore::WidgetClass::mainWindow, nullptr, 100, 100, 240, 460,
               {{WSNtitleString, "Quintap Ver.1.00"}, {WSNforeColor, "DEF1"}, {WSNtitleBar, "3"},
                {WSNvis, "1"}, {WSNdet, "0"}, {WSNindicatorOn, "0"}},
               "ini", WSEV_INITIALIZE});
  t.push_back({newmenu_001, "newmenu_001", wscore::WidgetClass::menuArea, newwin000, 0, 0, 240, 25, {{WSNvis, "1"}},
               nullptr, 0});
  // The y is left unset here: WSCbase gives a pulldown menu a default y of 1, and the test wants
  // that default untouched rather than the same number stored again.
  t.push_back({newpull_about, "newpull_about", wscore::WidgetClass::pulldownMenu, newmenu_001, 80, kUnset, 80, 23,
               {{WSNmenuItems, "Quintap:ep1_name::1,WideStudio:ep2_name::2"}, {WSNlabelString, "About..."},
                {WSNvis, "1"}},
               "about", WSEV_ACTIVATE});
  t.push_back({newpull_level, "newpull_level", wscore::WidgetClass::pulldownMenu, newmenu_001, kUnset, kUnset, 80, 23,
               {{WSNmenuItems, "Beginner:ep1_name::1,Normal:ep2_name::2,Expert:ep3_name::3"},
                {WSNlabelString, "Game Level"}, {WSNvis, "1"}},
               "m_level", WSEV_ACTIVATE});
  // The parent is the menu area, not the main window. The null WSNvis says that start-up must not
  // touch visibility, which leaves the dialog hidden until something shows it.
  t.push_back({newdial_about, "newdial_about", wscore::WidgetClass::dialog, newmenu_001, 134, 11, 520, 600,
               {{WSNok, "0"}, {WSNno, "0"}, {WSNcancelString, "Close"}, {WSNdefaultPosition, "1"},
                {WSNtitleString, "About..."}, {WSNshadowType, "1"}, {WSNvis, nullptr}},
               "about_resize", WSEV_RESIZE});
  t.push_back({newtext_about, "newtext_about", wscore::WidgetClass::textField, newdial_about, 10, 10, 500, 540,
               {{WSNenableInput, "0"}, {WSNvis, "1"}}, nullptr, 0});
  for (int i = 0; i < 25; ++i) {
    Row r{newvbtn[i], nullptr, btn, newwin000, 20 + 40 * (i % 5), 70 + 40 * (i / 5), 40, 40,
          {{WSNbackBlinkColor, "DEF11"}, {WSNblinkType, "1"}, {WSNgradation, "1"}, {WSNvis, "1"},
           {WSNforeColor, "DEF13"}, {WSNbackColor, nullptr}, {WSNemboss, i == 20 ? "0" : nullptr}},
          "btnON", WSEV_ACTIVATE};
    t.push_back(r);
  }
  t.push_back({newvlab_disp1, "newvlab_disp1", lab, newwin000, 20, 310, 200, kUnset,
               {{WSNshadowType, "1"}, {WSNbackColor, "#000000"}, {WSNvis, "1"}, {WSNforeColor, "#00ff00"},
                {WSNlabelString, nullptr}},
               nullptr, 0});
  t.push_back({newvbtn_start, "newvbtn_start", btn, newwin000, 20, 350, 200, kUnset,
               {{WSNlabelString, "Start!"}, {WSNgradation, "5"}, {WSNvis, "1"}}, "start", WSEV_ACTIVATE});
  // Shared by all ten score squares, so a change here alters what is expected of both players'
  // rows.
  const std::vector<Prop> square = {{WSNbackColor, "#bebebe"}, {WSNbackBlinkColor, "#ffffff"},
                                    {WSNblinkType, "1"},       {WSNvis, "1"},
                                    {WSNdet, "0"},             {WSNforeColor, "DEF13"}};
  // Square 0 comes at row 33, apart from its siblings at rows 41 to 44, because the table follows
  // creation order and not array order.
  t.push_back({newvbtn_score_com[0], "newvbtn_score_com[0]", btn, newwin000, 20, 50, 15, 15, square, nullptr, 0});
  t.push_back({newvbtn_com, "newvbtn_com", btn, newwin000, 195, 40, 25, 25,
               {{WSNbackColor, "#0000ff"}, {WSNbackBlinkColor, "#ffffff"}, {WSNblinkType, "1"},
                {WSNgradation, "1"}, {WSNvis, "1"}, {WSNdet, "0"}, {WSNforeColor, "DEF13"}},
               nullptr, 0});
  t.push_back({newvlab_com_level, "newvlab_com_level", lab, newwin000, 100, 38, 90, kUnset,
               {{WSNshadowType, "-1"}, {WSNlabelString, "Computer\n(Beginner)"}, {WSNalignmentV, "4"},
                {WSNalignmentH, "1"}, {WSNvis, "1"}},
               nullptr, 0});
  t.push_back({newvbtn_you, "newvbtn_you", btn, newwin000, 20, 275, 25, 25,
               {{WSNbackColor, "#ff0000"}, {WSNbackBlinkColor, "#ffffff"}, {WSNblinkType, "1"},
                {WSNgradation, "1"}, {WSNvis, "1"}, {WSNdet, "0"}, {WSNforeColor, "DEF13"}},
               nullptr, 0});
  t.push_back({newvlab_you, "newvlab_you", lab, newwin000, 50, 275, 55, 25,
               {{WSNshadowType, "-1"}, {WSNlabelString, "You"}, {WSNalignmentV, "3"}, {WSNalignmentH, "0"},
                {WSNvis, "1"}},
               nullptr, 0});
  t.push_back({newvbtn_new, "newvbtn_new", btn, newwin000, 20, 390, 130, kUnset,
               {{WSNlabelString, "New Game"}, {WSNgradation, "5"}, {WSNvis, "1"}}, "Reset", WSEV_ACTIVATE});
  t.push_back({newvbtn_exit, "newvbtn_exit", btn, newwin000, 155, 390, 65, kUnset,
               {{WSNlabelString, "Exit"}, {WSNgradation, "5"}, {WSNvis, "1"}}, "exit_prog", WSEV_ACTIVATE});
  t.push_back({newvlab_ws, "newvlab_ws", lab, newwin000, 20, 430, 200, 20,
               {{WSNlabelString, "Powered by WideStudio"}, {WSNgradation, "1"}, {WSNvis, "1"}}, nullptr, 0});
  // Entry 0 repeats the x of the square already listed above, so that k indexes this array and the
  // widget array alike. The squares are 15 wide and touch each other.
  const int comX[] = {20, 35, 50, 65, 80};
  for (int k = 1; k < 5; ++k)
    t.push_back({newvbtn_score_com[k], nullptr, btn, newwin000, comX[k], 50, 15, 15, square, nullptr, 0});
  // The player's squares run from right to left: square 0 covers 205 to 220, ending level with the
  // right edge of the cell grid (20 + 5 * 40), and each later one sits 15 further left.
  const int youX[] = {205, 190, 175, 160, 145};
  for (int k = 0; k < 5; ++k)
    t.push_back({newvbtn_score_you[k], nullptr, btn, newwin000, youX[k], 275, 15, 15, square, nullptr, 0});
  // Last row, index 50. Neither visibility nor text may be set, so the label exists but is not
  // shown.
  t.push_back({newvlab_debug, "newvlab_debug", lab, newwin000, 2, 27, 120, 20,
               {{WSNvis, nullptr}, {WSNlabelString, nullptr}}, nullptr, 0});
  return t;
}

// Index is the zero-based row number. Rows that carry a name return at once, so the arithmetic
// below serves array elements only: row 8 gives newvbtn[2] and row 47 gives newvbtn_score_you[2].
// Inserting a row before an array shifts these offsets.
std::string expectedName(const Row& r, int index) {
  if (r.name) return r.name;
  // Array slots: cells 6..30, computer squares 1..4 at 41..44, player squares at 45..49.
  if (index >= 6 && index < 31) return "newvbtn[" + std::to_string(index - 6) + "]";
  // Subtracts 40 and not 41 because element 0 has its own named row; row 41 is therefore element
  // 1.
  if (index >= 41 && index < 45) return "newvbtn_score_com[" + std::to_string(index - 40) + "]";
  return "newvbtn_score_you[" + std::to_string(index - 45) + "]";
}

// Adds nothing to the Game fixture; it gives these tests a suite name of their own.
class Window : public Game {};

TEST_F(Window, WidgetTreeMatchesTheWidgetTable) {
  const std::vector<Row> table = widgetTable();
  const std::vector<WSCbase*>& live = wscore::widgets();
  ASSERT_EQ(table.size(), 51u);
  // Both sizes are asserted, not merely expected, because the loop uses one index for both lists
  // and would otherwise read past the end of the shorter.
  ASSERT_EQ(live.size(), 51u);
  for (std::size_t n = 0; n < table.size(); ++n) {
    const Row& r = table[n];
    const std::string name = expectedName(r, static_cast<int>(n));
    // The trace counts from 1, so a failure marked #34 is row 33 of the table.
    SCOPED_TRACE("#" + std::to_string(n + 1) + " " + name);
    // Fatal on null, since the lines that follow dereference the widget.
    ASSERT_NE(r.widget, nullptr);
    EXPECT_EQ(live[n], r.widget) << "creation order";
    EXPECT_EQ(r.widget->getInstanceName(), name);
    EXPECT_EQ(WSCstring(r.widget->getProperty(WSNname), -2), name.c_str());
    EXPECT_EQ(r.widget->getClass(), r.cls) << wscore::className(r.widget->getClass());
    EXPECT_EQ(r.widget->getParent(), r.parent);
    EXPECT_TRUE(r.widget->isInitialized());

    // A value equal to the default must still have been set explicitly: the menu area's height of
    // 25 is also its class default, yet isSet() has to be true. Checking the number alone would
    // miss a forgotten setter.
    const struct {
      WSPropertyId id;
      int value;
    } geometry[] = {{WSNx, r.x}, {WSNy, r.y}, {WSNwidth, r.w}, {WSNheight, r.h}};
    for (const auto& g : geometry) {
      SCOPED_TRACE(wscore::propertyInfo(g.id).name);
      if (g.value == kUnset) {
        EXPECT_FALSE(r.widget->isSet(g.id));
      } else {
        EXPECT_TRUE(r.widget->isSet(g.id));
        EXPECT_EQ(r.widget->number(g.id), g.value);
      }
    }
    for (const Prop& p : r.props) {
      SCOPED_TRACE(wscore::propertyInfo(p.id).name);
      // For a null value only the absence of a store is checked; what the default is does not get
      // compared.
      if (!p.value) {
        EXPECT_FALSE(r.widget->isSet(p.id));
        continue;
      }
      EXPECT_TRUE(r.widget->isSet(p.id));
      if (wscore::propertyInfo(p.id).kind == wscore::PropertyKind::number)
        EXPECT_EQ(r.widget->number(p.id), std::stol(p.value));
      else
        EXPECT_EQ(r.widget->text(p.id), p.value);
    }

    const auto& procs = r.widget->getProcedures();
    // The procedure checks end the loop body, so continue skips nothing but them.
    if (!r.fn) {
      EXPECT_TRUE(procs.empty()) << "no procedure on this widget";
      continue;
    }
    ASSERT_EQ(procs.size(), 1u);
    EXPECT_EQ(procs[0]->getName(), "new_ep");
    EXPECT_EQ(procs[0]->getTrigger(), r.trigger);
    // The function itself is the registry's for that name: binding aborts otherwise.
    EXPECT_EQ(procs[0]->getFunctionName(), r.fn);
  }
  // Both of the dialog's ancestors are visible, so the false result below comes from the dialog's
  // own flag.
  EXPECT_TRUE(newwin000->isShown());
  EXPECT_FALSE(newdial_about->isShown());
}

TEST_F(Window, RegistryResolvesEveryProcedureByItsName) {
  const struct {
    const char* name;
    WSCfunction fn;
  } registry[] = {{"ini", ini},         {"about", about}, {"m_level", m_level}, {"about_resize", about_resize},
                  {"btnON", btnON},     {"start", start}, {"Reset", Reset},     {"exit_prog", exit_prog}};
  // Comparing the function pointers, and not just testing for null, catches two names registered
  // with each other's function.
  for (const auto& e : registry) EXPECT_EQ(wscore::lookupFunction(e.name), e.fn) << e.name;
  // Spelled exactly: no near misses resolve.
  EXPECT_EQ(wscore::lookupFunction("reset"), nullptr);
  EXPECT_EQ(wscore::lookupFunction("btnOn"), nullptr);
}

TEST_F(Window, StartUpSettingsAndInitHandlersInOrder) {
  EXPECT_TRUE(wscore::deviceInitialized());
  // Every procedure was registered before the start-up settings ran, in any
  // link order (link-time optimisation reverses the objects').
  const std::vector<std::string>& early = wscore::functionsAtDeviceInitialize();
  // Looks in the list of names captured at device initialisation, not in the present registry,
  // where a late registration would look no different from an early one.
  for (const char* name : {"ini", "about", "m_level", "about_resize", "btnON", "start", "Reset", "exit_prog"})
    EXPECT_NE(std::find(early.begin(), early.end(), name), early.end()) << name << " registered after the start-up";
  EXPECT_EQ(WSGIappDev()->getInstanceName(), "Quintap");
  EXPECT_EQ(WSGIappLocaleSet()->getDefaultEncoding(), 21);
  // Comparing whole vectors fixes both the order and the number of handlers: an extra, missing or
  // swapped one fails.
  const std::vector<WSInitHandler> expected = {_font_init_, _mouse_init_, _create_win_newwin000};
  EXPECT_EQ(WSDappDev::initHandlers(), expected);
}

TEST_F(Window, FontAndCursorTablesEndAtTheirFirstNullEntry) {
  // Heights by font index. Each is the first field of its description string, so entry 0 must
  // begin with "13," and parse to a height of 13.
  const int heights[] = {13, 15, 17, 19, 22, 24, 26, 34};
  ASSERT_EQ(wscore::fonts().size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fon[i], std::to_string(heights[i]) + ",0,0,0,400,0,0,0,128,3,2,1,1,ＭＳ ゴシック");
    EXPECT_EQ(wscore::fonts()[i].height, heights[i]);
    EXPECT_EQ(wscore::fonts()[i].weight, 400);
    EXPECT_EQ(wscore::fonts()[i].charset, 128);
    EXPECT_EQ(wscore::fonts()[i].face, "ＭＳ ゴシック");
  }
  // The remaining slots are null, and the parsed list above has just eight fonts, so null slots
  // yield no fonts.
  for (int i = 8; i < 16; ++i) EXPECT_EQ(fon[i], nullptr) << i;

  // The entry holds a number, blanks and a name, which must come out as number 0 and name
  // IDC_ARROW in the single parsed cursor.
  EXPECT_STREQ(mou[0], "0   IDC_ARROW");
  for (int i = 1; i < 8; ++i) EXPECT_EQ(mou[i], nullptr) << i;
  ASSERT_EQ(wscore::cursors().size(), 1u);
  EXPECT_EQ(wscore::cursors()[0].number, 0);
  EXPECT_EQ(wscore::cursors()[0].name, "IDC_ARROW");
}

}  // namespace
