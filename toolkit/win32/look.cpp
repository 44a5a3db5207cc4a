// The canvas every window draws into, and the look of the drawn widgets from
// the shared look's painting (toolkit/paint.h): fills and aligned text.
#include <algorithm>

#include "toolkit/win32/win32_backend.h"

namespace wswin32 {

// --- canvas ---

Canvas::~Canvas() {
  if (dc_) {
    // GDI does not delete a bitmap while a DC holds it, so the DC's first one goes back in before
    // ours is deleted.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
}

// Grows only, each side by itself: 800x600 asked for 400x700 becomes 800x700. The old pixels are
// not carried over, and on failure the previous image and size stay.
bool Canvas::reserve(HDC like, int w, int h) {
  if (w <= w_ && h <= h_ && dc_) return true;
  w = std::max({w, w_, 1});
  h = std::max({h, h_, 1});
  if (!dc_) {
    dc_ = CreateCompatibleDC(like);
    if (!dc_) return false;
    SetBkMode(dc_, TRANSPARENT);
  }
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top-down: row 0 at the top
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(like, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return false;
  // Selecting the new bitmap frees the old one for deletion. The first time, what comes out is the
  // DC's own, kept for the destructor.
  HGDIOBJ previous = SelectObject(dc_, bitmap);
  if (bitmap_) DeleteObject(bitmap_);
  else old_ = previous;
  bitmap_ = bitmap;
  bits_ = static_cast<std::uint32_t*>(bits);
  w_ = w;
  h_ = h;
  // Growing drops the earlier clip, so clipTo belongs after reserve.
  clip_ = RECT{0, 0, w, h};
  return true;
}

// The clip is kept twice: clip_ for fill, which writes pixels directly, and the DC's region for
// the texts.
void Canvas::clipTo(const RECT& r) {
  clip_.left = std::max(0L, r.left);
  clip_.top = std::max(0L, r.top);
  clip_.right = std::min(static_cast<long>(w_), static_cast<long>(r.right));
  clip_.bottom = std::min(static_cast<long>(h_), static_cast<long>(r.bottom));
  // IntersectClipRect can only narrow, so the last region is removed first.
  SelectClipRgn(dc_, nullptr);
  IntersectClipRect(dc_, clip_.left, clip_.top, clip_.right, clip_.bottom);
}

void Canvas::fill(int x, int y, int w, int h, wslook::Rgb c) {
  const int x0 = std::max<int>(x, clip_.left), x1 = std::min<int>(x + w, clip_.right);
  const int y0 = std::max<int>(y, clip_.top), y1 = std::min<int>(y + h, clip_.bottom);
  if (x0 >= x1 || y0 >= y1 || !bits_) return;
  // GDI may still be drawing text into these pixels.
  GdiFlush();
  // A BI_RGB pixel is 0x00RRGGBB, red and blue the other way round from the COLORREF of toRef.
  const std::uint32_t v = (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
  for (int row = y0; row < y1; ++row) {
    std::uint32_t* line = bits_ + static_cast<std::size_t>(row) * w_;
    std::fill(line + x0, line + x1, v);
  }
}

// --- look ---

COLORREF toRef(wslook::Rgb c) { return RGB(c.r, c.g, c.b); }

int Painter::px(long logical) const { return canvas_.scale.px(logical); }

void Painter::text(int x, int y, int w, int h, long alignH, long alignV, wslook::Rgb fg) {
  const std::wstring& text = text_;
  if (text.empty() || w <= 0 || h <= 0) return;
  HDC dc = canvas_.dc();
  GdiFlush();
  HGDIOBJ old = SelectObject(dc, widgetFont(canvas_.scale));
  UINT fmt = DT_NOPREFIX | DT_EXPANDTABS;
  const wslook::Align across = wslook::alignH(alignH), down = wslook::alignV(alignV);
  fmt |= across == wslook::Align::start ? DT_LEFT : across == wslook::Align::end ? DT_RIGHT : DT_CENTER;
  // DrawText aligns only single lines vertically: measure, then place.
  RECT measure{0, 0, w, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure, fmt | DT_CALCRECT);
  const int th = measure.bottom - measure.top;
  // With y 10, h 40 and th 16, top is 22 centred, 34 at the end, 10 at the start. Text taller than
  // the box starts above it when centred and is clipped.
  int top = y + (h - th) / 2;
  if (down == wslook::Align::end) top = y + h - th;
  else if (down == wslook::Align::start) top = y;
  RECT box{x, top, x + w, top + th};
  // Clipped to the widget's box as well as the canvas's.
  RECT clip{x, y, x + w, y + h};
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  SetTextColor(dc, toRef(fg));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, fmt);
  // Brings back the clipTo region and the text colour; the font was selected before SaveDC, so it
  // is put back separately.
  RestoreDC(dc, saved);
  SelectObject(dc, old);
}

}  // namespace wswin32
