// The About menu and dialog on a freshly booted game: which text shows, that it
// shows from the top, and how the text field follows the dialog's size.
#include <gtest/gtest.h>

#include <string>

#include "tests/headless/harness.h"
#include "toolkit/headless/WSHdriver.h"
#include "ui/about.h"
#include "ui/newwin000.h"

using namespace quintap;

namespace {

class About : public Game {};

std::string fieldText() { return newtext_about->text(WSNlabelString); }
long fieldWidth() { return newtext_about->getProperty(WSNwidth); }
long fieldHeight() { return newtext_about->getProperty(WSNheight); }

TEST_F(About, EachItemShowsItsTextFromTheTopInTheDialog) {
  EXPECT_FALSE(newdial_about->isShown());
  const struct {
    long value;
    const char* text;
  } items[] = {{1, about_text_quintap}, {2, about_text_widestudio}, {1, about_text_quintap}};
  unsigned long shown = 0;
  for (const auto& item : items) {
    SCOPED_TRACE(item.value);
    // The reader left the field scrolled down in the last text.
    newtext_about->userScrolled(40);
    ASSERT_TRUE(wsh::chooseValue(newpull_about, item.value));
    EXPECT_EQ(fieldText(), item.text);
    EXPECT_EQ(newtext_about->getTopLine(), 0);
    EXPECT_EQ(wsh::popups(newdial_about), ++shown);
    EXPECT_TRUE(newdial_about->isShown());
  }
}

TEST_F(About, AnyOtherMenuValueShowsTheDialogEmpty) {
  ASSERT_TRUE(wsh::chooseValue(newpull_about, 1));
  ASSERT_FALSE(fieldText().empty());
  // Items the real menu does not offer, to reach the values about cannot expect.
  newpull_about->setPropertyV(WSNmenuItems, "Zero:a::0,Three:b::3,Minus:c::-1");
  for (long value : {0L, 3L, -1L}) {
    SCOPED_TRACE(value);
    const unsigned long before = wsh::popups(newdial_about);
    ASSERT_TRUE(wsh::chooseValue(newpull_about, value));
    EXPECT_EQ(fieldText(), "");
    EXPECT_EQ(wsh::popups(newdial_about), before + 1);
  }
}

TEST_F(About, ResizingKeepsTheFieldAtTheDialogLessItsMargins) {
  ASSERT_TRUE(wsh::chooseValue(newpull_about, 1));
  EXPECT_EQ(fieldWidth(), 500);
  EXPECT_EQ(fieldHeight(), 540);
  const struct {
    long w, h, fieldW, fieldH;
  } cases[] = {
      {520, 600, 500, 535},  // the created size, reported back: the margins differ from the build
      {21, 66, 1, 1},        // just over both limits
      {20, 65, 20, 65},      // at the limits: left as they are
      {5, 30, 5, 30},        // below them
      {0, 0, 0, 0},
      {800, 300, 780, 235},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    ASSERT_TRUE(wsh::resize(newdial_about, c.w, c.h));
    EXPECT_EQ(fieldWidth(), c.fieldW);
    EXPECT_EQ(fieldHeight(), c.fieldH);
    EXPECT_EQ(newtext_about->getProperty(WSNx).getLong(), 10);
    EXPECT_EQ(newtext_about->getProperty(WSNy).getLong(), 10);
  }
}

}  // namespace
