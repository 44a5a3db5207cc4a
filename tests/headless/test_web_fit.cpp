// The page's fit of the game into the viewport (toolkit/web/fit.h): the
// largest that fits, whole in CSS pixels and, where it costs little, in
// device pixels, so that the browser shows the canvas's pixels as they are.
#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/web/fit.h"

namespace {

bool whole(double v) { return std::fabs(v - std::round(v)) < 1e-6; }

TEST(WebFit, AViewportOfTheGamesSizeIsFilledAtEveryRatio) {
  for (double ratio : {1.0, 1.25, 1.5, 2.0, 2.625, 3.0}) {
    SCOPED_TRACE(ratio);
    const wsweb::Fit f = wsweb::fitToViewport(240, 460, 240, 460, ratio);
    EXPECT_EQ(f.css, 1.0);
    EXPECT_EQ(wsweb::centred(240, 240, f.quantum), 0.0);
    EXPECT_EQ(wsweb::centred(460, 460, f.quantum), 0.0);
  }
}

TEST(WebFit, KnownViewports) {
  const struct {
    double w, h, ratio;
    double css;
    long quantum;
  } cases[] = {
      {375, 667, 2, 1.45, 1},      // a phone: 348 x 667, the height fills
      {1000, 700, 1.25, 1.4, 4},   // 1.5 would fit, but not on whole device pixels
      {412, 915, 2.625, 1.6, 8},   // 1.7 would fit
      {1366, 650, 1, 1.4, 1},      // a laptop's window
      {100, 100, 1, 0.2, 1},       // smaller than the game: smaller
      {1, 1, 1, 0.05, 1},          // never nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.ratio);
    const wsweb::Fit f = wsweb::fitToViewport(240, 460, c.w, c.h, c.ratio);
    EXPECT_NEAR(f.css, c.css, 1e-9);
    EXPECT_EQ(f.quantum, c.quantum);
  }
}

// Over many viewports and ratios: never larger than the viewport, whole CSS
// pixels always, whole device pixels too unless that would cost more than a
// tenth, within a tenth (and a step) of the largest that fits, and centred
// on a corner that is whole in both.
TEST(WebFit, FitsWholeAndNearlyAsLargeAsItCould) {
  for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.625, 3.0}) {
    for (int vw = 120; vw <= 2000; vw += 37) {
      for (int vh = 200; vh <= 1400; vh += 53) {
        const wsweb::Fit f = wsweb::fitToViewport(240, 460, vw, vh, ratio);
        const double w = 240 * f.css, h = 460 * f.css;
        const double best = std::min(vw / 240.0, vh / 460.0);
        SCOPED_TRACE(testing::Message() << vw << "x" << vh << " at " << ratio << ": " << f.css);
        ASSERT_LE(w, vw + 1e-9);
        ASSERT_LE(h, vh + 1e-9);
        ASSERT_TRUE(whole(w) && whole(h));
        ASSERT_GE(f.css, best * 0.9 - 0.05);
        if (!whole(w * ratio) || !whole(h * ratio)) {
          // Only where the steps that are whole device pixels lose a tenth.
          const long n = std::lround(f.css * 20);
          ASSERT_LT((n - n % f.quantum) * 10, n * 9);
        }
        const double x = wsweb::centred(vw, w, f.quantum);
        ASSERT_TRUE(whole(x) && whole(x * ratio));
        ASSERT_LE(std::fabs(x + w / 2 - vw / 2.0), f.quantum);
      }
    }
  }
}

}  // namespace
