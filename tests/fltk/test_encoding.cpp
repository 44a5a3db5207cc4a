// The display conversion of application strings: Shift-JIS (code page 932)
// to UTF-8 under encoding 21, with broken bytes shown rather than dropped.
#include <gtest/gtest.h>

#include "toolkit/WSDappDev.h"
#include "toolkit/fltk/encoding.h"

namespace {

class Encoding : public ::testing::Test {
protected:
  void SetUp() override { WSGIappLocaleSet()->setDefaultEncoding(WS_ENCODING_SJIS); }
  void TearDown() override { WSGIappLocaleSet()->setDefaultEncoding(0); }
};

TEST_F(Encoding, ShiftJisBecomesUtf8) {
  const struct {
    const char* sjis;
    const char* utf8;
  } cases[] = {
      {"Round 1 Ready", "Round 1 Ready"},                        // ASCII as it is
      {"", ""},
      {"\x82\xa0\x83\x41\x8a\xbf", "\xe3\x81\x82\xe3\x82\xa2\xe6\xbc\xa2"},  // あア漢
      {"\x81\x83Quintap\x82\xc6\x82\xcd\x81\x84", "\xef\xbc\x9cQuintap\xe3\x81\xa8\xe3\x81\xaf\xef\xbc\x9e"},  // ＜Quintapとは＞
      {"\x81\x41\x81\x42", "\xe3\x80\x81\xe3\x80\x82"},           // 、。
      {"\xb1\xb2", "\xef\xbd\xb1\xef\xbd\xb2"},                   // half-width ｱｲ
      {"a\nb", "a\nb"},
  };
  for (const auto& c : cases) EXPECT_EQ(wsfltk::toDisplay(c.sjis), c.utf8) << c.sjis;
}

TEST_F(Encoding, BrokenBytesShowAsReplacementAndTheRestSurvives) {
  // A lone trail byte, an unassigned lead/trail pair and a lead byte cut off at the end.
  EXPECT_EQ(wsfltk::toDisplay("A\xa0" "B"), "A\xef\xbf\xbd" "B");
  EXPECT_EQ(wsfltk::toDisplay("\x85\x40\x82\xa0"), "\xef\xbf\xbd@\xe3\x81\x82");
  EXPECT_EQ(wsfltk::toDisplay("\x82\xa0\x82"), "\xe3\x81\x82\xef\xbf\xbd");
}

TEST_F(Encoding, LongTextIsConvertedWhole) {
  std::string sjis, utf8;
  for (int i = 0; i < 2000; ++i) sjis += "\x82\xa0", utf8 += "\xe3\x81\x82";
  EXPECT_EQ(wsfltk::toDisplay(sjis), utf8);
}

TEST(EncodingOff, OtherEncodingsPassUnchanged) {
  WSGIappLocaleSet()->setDefaultEncoding(0);
  EXPECT_EQ(wsfltk::toDisplay("\x82\xa0"), "\x82\xa0");
}

}  // namespace
