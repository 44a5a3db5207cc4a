// Which application strings need converting for display (see text.h).
#include "text.h"

#include "WSDappDev.h"

namespace wscore {

bool needsCp932(const std::string& text) {
  if (WSGIappLocaleSet()->getDefaultEncoding() != WS_ENCODING_SJIS) return false;
  for (unsigned char c : text)
    if (c >= 0x80) return true;
  return false;
}

}  // namespace wscore
