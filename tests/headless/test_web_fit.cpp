// The page's fit of the game into the viewport (toolkit/web/fit.h): the
// largest that fits on whole device pixels, whole in CSS pixels too where
// that costs less than one, centred on a device pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "toolkit/web/fit.h"

namespace {

bool whole(double v) { return std::fabs(v - std::round(v)) < 1e-6; }

TEST(WebFit, AViewportOfTheGamesSizeIsFilledAtEveryRatio) {
  for (double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    SCOPED_TRACE(ratio);
    const wsweb::Fit f = wsweb::fitToViewport(240, 460, 240, 460, ratio);
    EXPECT_EQ(f.css, 1.0);
    EXPECT_TRUE(f.whole);
    EXPECT_EQ(wsweb::centred(240, 240, f, ratio), 0.0);
    EXPECT_EQ(wsweb::centred(460, 460, f, ratio), 0.0);
  }
  // 460 x 2.625 is no whole number of device pixels: a row short of it.
  const wsweb::Fit f = wsweb::fitToViewport(240, 460, 240, 460, 2.625);
  EXPECT_EQ(std::round(240 * f.css * 2.625), 630);
  EXPECT_EQ(std::round(460 * f.css * 2.625), 1207);
}

TEST(WebFit, KnownViewports) {
  const struct {
    double w, h, ratio;
    double css;
    bool whole;
  } cases[] = {
      {1280, 800, 1, 800 / 460.0, true},       // a laptop: 417 x 800, the height fills
      {375, 667, 2, 1.45, true},               // a phone: 348 x 667
      {1000, 700, 1.25, 1.52, false},          // 364.8 x 699.2: 456 x 874 device pixels
      {412, 915, 2.625, 1081 / 630.0, false},  // the width fills: 1081 device pixels
      {100, 100, 1, 100 / 460.0, true},        // smaller than the game: smaller
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.ratio);
    const wsweb::Fit f = wsweb::fitToViewport(240, 460, c.w, c.h, c.ratio);
    EXPECT_NEAR(f.css, c.css, 1e-9);
    EXPECT_EQ(f.whole, c.whole);
  }
  // Never nothing.
  EXPECT_GT(wsweb::fitToViewport(240, 460, 1, 1, 1).css, 0);
}

// Over many viewports and ratios: never larger than the viewport, within a
// few device pixels of the largest fit, whole in CSS pixels where it says
// so, and centred (within a CSS pixel) on a device pixel.
TEST(WebFit, TheLargestThatFitsOnDevicePixels) {
  for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.625, 3.0}) {
    for (int vw = 120; vw <= 2000; vw += 37) {
      for (int vh = 200; vh <= 1400; vh += 53) {
        const wsweb::Fit f = wsweb::fitToViewport(240, 460, vw, vh, ratio);
        // The canvas as the backend makes it: each side rounded to device pixels.
        const double dw = std::round(240 * f.css * ratio), dh = std::round(460 * f.css * ratio);
        const double w = dw / ratio, h = dh / ratio;
        const double best = std::min(vw / 240.0, vh / 460.0);
        SCOPED_TRACE(testing::Message() << vw << "x" << vh << " at " << ratio << ": " << f.css);
        ASSERT_LE(dw, vw * ratio + 1e-6);
        ASSERT_LE(dh, vh * ratio + 1e-6);
        ASSERT_LE(f.css, best + 1e-9);
        // Rounding each side down to device pixels costs the other side two
        // at most (460 / 240 of one), its own rounding one, CSS pixels one.
        ASSERT_GT(w, 240 * best - 1 - 3 / ratio);
        ASSERT_GT(h, 460 * best - 1 - 3 / ratio);
        if (f.whole) {
          ASSERT_TRUE(whole(w) && whole(h));
        }
        const double x = wsweb::centred(vw, w, f, ratio);
        ASSERT_TRUE(whole(x * ratio));
        ASSERT_LE(std::fabs(x + w / 2 - vw / 2.0), 1);
      }
    }
  }
}

}  // namespace
