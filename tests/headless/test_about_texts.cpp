// The About texts as the binary holds them: Shift-JIS that converts cleanly,
// the right lines in the right places, the agreed ending.
#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>
#include <vector>

#include "ui/about.h"

namespace {

// Converts between encodings; false if any byte sequence is rejected.
bool convert(const char* to, const char* from, const std::string& in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string buf(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = buf.data();
  size_t dstLeft = buf.size();
  bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0;
  iconv_close(cd);
  buf.resize(buf.size() - dstLeft);
  out = buf;
  return ok;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (;;) {
    auto nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? nl : nl - start));
    if (nl == std::string::npos) return lines;
    start = nl + 1;
  }
}

bool isBlank(const std::string& utf8Line) {
  std::string rest = utf8Line;
  for (const std::string space : {" ", "\t", "\u3000"}) {
    for (auto p = rest.find(space); p != std::string::npos; p = rest.find(space)) rest.erase(p, space.size());
  }
  return rest.empty();
}

struct TextCase {
  const char* name;
  const char* sjis;
  std::size_t lineCount;
  std::set<std::size_t> blankLines;  // counted from 1
  // Lines that must read exactly so (line number, UTF-8 text).
  std::vector<std::pair<std::size_t, std::string>> exactLines;
  // Lines that must contain a quoted phrase (line number, UTF-8 fragment).
  std::vector<std::pair<std::size_t, std::string>> fragments;
};

const TextCase cases[] = {
    {"quintap",
     about_text_quintap,
     59,
     {3, 6, 13, 19, 23, 27, 28, 32, 37, 42, 48, 53, 58},
     {{1, "About Quintap Ver1.00"}, {4, "＜Quintapとは＞"}, {29, "＜遊び方＞"}, {59, "[EOF]"}},
     {{15, "libws300.dll"},
      {15, "libwswin300.dll"},
      {24, "“WideStudio Application Builder v3.00-3”"},
      {26, "“About...→ WideStudio”"},
      {33, "“Round xx Ready”"},
      {43, "“Round 1 Ready.”"},
      {44, "【Start!】"},
      {45, "“Start!”"},
      {49, "【New Game】"},
      {52, "【Exit】"},
      {57, "(^o^)"}}},
    {"widestudio",
     about_text_widestudio,
     22,
     {2, 21},
     {{1, "About WideStudio Application Builder"}, {3, "＜WideStudioとは＞"}, {22, "[EOF]"}},
     {{10, "Solalis"}, {12, "V3.00-3"}, {13, "X11/MIT"}}},
};

TEST(AboutTexts, AreShiftJisWithTheirLinesInPlace) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sjis = c.sjis;
    EXPECT_EQ(sjis.find('\r'), std::string::npos) << "carriage return";
    ASSERT_FALSE(sjis.empty());
    EXPECT_NE(sjis.back(), '\n') << "trailing line feed";

    // Shift-JIS both ways: CP932 reads it, and writing it back gives the same bytes.
    std::string utf8, back;
    ASSERT_TRUE(convert("UTF-8", "CP932", sjis, utf8)) << "not valid Shift-JIS";
    ASSERT_TRUE(convert("CP932", "UTF-8", utf8, back));
    EXPECT_EQ(back, sjis);
    EXPECT_NE(sjis, utf8) << "holds no Japanese at all";

    const std::vector<std::string> lines = splitLines(utf8);
    ASSERT_EQ(lines.size(), c.lineCount);
    for (std::size_t n = 1; n <= lines.size(); ++n)
      EXPECT_EQ(isBlank(lines[n - 1]), c.blankLines.count(n) == 1) << "line " << n << ": " << lines[n - 1];
    for (const auto& [n, text] : c.exactLines) EXPECT_EQ(lines[n - 1], text) << "line " << n;
    for (const auto& [n, text] : c.fragments)
      EXPECT_NE(lines[n - 1].find(text), std::string::npos) << "line " << n << " lacks " << text;
  }
}

}  // namespace
