// The font table as the backends read it (fonts.h).
#include "toolkit/fonts.h"

#include "toolkit/WSDappDev.h"

namespace wsfonts {

int defaultHeight() {
  const auto& fonts = wscore::fonts();
  // The empty test comes first, so fonts[0] is read only when an entry exists; 6 and 96 pass, 5
  // and 97 give 13.
  return fonts.empty() || fonts[0].height < 6 || fonts[0].height > 96 ? 13 : fonts[0].height;
}

std::string defaultFace() {
  const auto& fonts = wscore::fonts();
  return fonts.empty() ? std::string() : fonts[0].face;
}

const char32_t kJapaneseSample[] = {0x3042, 0x30A2, 0x6F22, 0x5B57, 0x904A, 0x3002,
                                    0x300C, 0x300D, 0x30FC, 0xFF1C, 0xFF1E, 0x3010};
// Taken from the array itself, so loops over the sample follow its edits.
const std::size_t kJapaneseSampleSize = sizeof kJapaneseSample / sizeof kJapaneseSample[0];

}  // namespace wsfonts
