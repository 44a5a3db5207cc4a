// The window icons: the exe's icon resource at the size asked for, else the
// application's XPM through the toolkit's own reader (the resource is made
// from it: the same pixels as the Linux build's).
#include <map>
#include <vector>

#include "toolkit/WSDappDev.h"
#include "toolkit/win32/win32_backend.h"
#include "toolkit/xpm.h"

namespace wswin32 {

namespace {

// The exe's icon group, as app/quintap.rc names it.
constexpr int kIconResource = 101;

HICON fromXpm() {
  wscore::Xpm xpm;
  if (!wscore::readXpm(WSGIappDev()->getIcon(), &xpm)) return nullptr;
  BITMAPV5HEADER bh{};
  bh.bV5Size = sizeof bh;
  bh.bV5Width = xpm.width;
  bh.bV5Height = -xpm.height;
  bh.bV5Planes = 1;
  bh.bV5BitCount = 32;
  bh.bV5Compression = BI_BITFIELDS;
  bh.bV5RedMask = 0x00FF0000;
  bh.bV5GreenMask = 0x0000FF00;
  bh.bV5BlueMask = 0x000000FF;
  bh.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&bh), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour) return nullptr;
  auto* px = static_cast<std::uint32_t*>(bits);
  // The mask: one bit a pixel, rows padded to 16 bits, 1 where transparent.
  const int stride = ((xpm.width + 15) / 16) * 2;
  std::vector<unsigned char> mask(static_cast<std::size_t>(stride) * xpm.height, 0);
  for (int y = 0; y < xpm.height; ++y)
    for (int x = 0; x < xpm.width; ++x) {
      const wscore::Colour& c = xpm.palette[xpm.pixels[static_cast<std::size_t>(y) * xpm.width + x]];
      px[y * xpm.width + x] =
          c.valid ? 0xFF000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b : 0u;
      if (!c.valid) mask[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
  HBITMAP monochrome = CreateBitmap(xpm.width, xpm.height, 1, 1, mask.data());
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = monochrome;
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  if (monochrome) DeleteObject(monochrome);
  return icon;
}

}  // namespace

HICON appIcon(int size) {
  static std::map<int, HICON> made;
  if (auto it = made.find(size); it != made.end()) return it->second;
  // The image of the group nearest the size, scaled only where none fits.
  HICON icon = static_cast<HICON>(
      LoadImageW(instance(), MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
  if (!icon) icon = fromXpm();
  made[size] = icon;
  return icon;
}

}  // namespace wswin32
