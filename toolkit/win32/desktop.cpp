// The desktop: its dpi, the scale the game draws at, the work area and the
// frames around windows. The model and the game work in logical pixels; the
// screen has a scale of device pixels for each, 1 at 96 dpi, lowered where
// the main window would not fit the work area at it.
//
// The process is per-monitor dpi aware (v2) through its manifest, so that
// the system does not stretch its pixels; nothing here depends on that:
// where the system runs it unaware (or has no per-monitor calls), the dpi
// is the desktop's, read from a screen DC. The calls of Windows 10 are looked
// up at run time, so the exe starts where they are missing.
#include <algorithm>
#include <cmath>

#include "toolkit/screen.h"
#include "toolkit/win32/win32_backend.h"

namespace wswin32 {
namespace {

double factor = 1.0;
bool settled = false;

template <class F>
F user32(const char* name) {
  HMODULE user = GetModuleHandleW(L"user32.dll");
  return user ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user, name))) : nullptr;
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetWindowDpiAwarenessContextFn = HANDLE(WINAPI*)(HWND);
using GetAwarenessFromDpiAwarenessContextFn = int(WINAPI*)(HANDLE);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);

// DPI_AWARENESS_PER_MONITOR_AWARE
constexpr int kPerMonitorAware = 2;

unsigned desktopDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<unsigned>(dpi) : 96u;
}

}  // namespace

unsigned dpiOf(HWND hwnd) {
  static const auto forWindow = user32<GetDpiForWindowFn>("GetDpiForWindow");
  static const auto context = user32<GetWindowDpiAwarenessContextFn>("GetWindowDpiAwarenessContext");
  static const auto awareness = user32<GetAwarenessFromDpiAwarenessContextFn>("GetAwarenessFromDpiAwarenessContext");
  // The monitor's own dpi only where the window is per-monitor aware: an
  // unaware window is told 96 whatever the desktop draws at.
  if (hwnd && forWindow && context && awareness && awareness(context(hwnd)) == kPerMonitorAware)
    if (const UINT dpi = forWindow(hwnd)) return dpi;
  return desktopDpi();
}

void readScale(unsigned dpi) {
  const double s = dpi / 96.0;
  // Never below the drawn size: texts and squares would not fit.
  factor = std::isfinite(s) && s > 1.0 ? s : 1.0;
  settled = false;
}

void fitScale(long w, long h, const RECT& room, int frameW, int frameH) {
  if (settled || w <= 0 || h <= 0) return;
  factor = wsscreen::fitScale(factor, w, h, room.right - room.left, room.bottom - room.top, frameW, frameH);
}

void settleScale() { settled = true; }
bool scaleSettled() { return settled; }

int Scale::px(long logical) const { return static_cast<int>(std::lround(static_cast<double>(logical) * factor)); }
long Scale::logical(int device) const { return std::lround(static_cast<double>(device) / factor); }

Scale mainScale() { return Scale{factor}; }
int px(long logical) { return mainScale().px(logical); }
long logical(int device) { return mainScale().logical(device); }

Scale scaleAt(unsigned dpi, unsigned mainDpi) {
  if (dpi == 0 || mainDpi == 0 || dpi == mainDpi) return mainScale();
  const double s = factor * dpi / mainDpi;
  return Scale{std::isfinite(s) && s > 1.0 ? s : 1.0};
}

namespace {

RECT screenRect() {
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (r.right <= 0 || r.bottom <= 0) r = RECT{0, 0, 1024, 768};
  return r;
}

RECT workAreaOfMonitor(HMONITOR m) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (m && GetMonitorInfoW(m, &mi) && mi.rcWork.right > mi.rcWork.left && mi.rcWork.bottom > mi.rcWork.top)
    return mi.rcWork;
  RECT r;
  if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0) && r.right > r.left && r.bottom > r.top) return r;
  // No work area known: the whole screen.
  return screenRect();
}

}  // namespace

int iconSize(bool small, unsigned dpi) {
  static const auto forDpi = user32<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  const int which = small ? SM_CXSMICON : SM_CXICON;
  const int n = forDpi ? forDpi(which, dpi) : GetSystemMetrics(which);
  return n > 0 ? n : (small ? 16 : 32);
}

RECT workAreaAt(POINT p) { return workAreaOfMonitor(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST)); }
RECT workAreaOf(HWND hwnd) { return workAreaOfMonitor(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST)); }

RECT outerRect(const RECT& client, DWORD style, DWORD exStyle, unsigned dpi) {
  static const auto forDpi = user32<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  RECT r = client;
  if (!(forDpi && forDpi(&r, style, FALSE, exStyle, dpi))) {
    r = client;
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  }
  return r;
}

void correctClientSize(HWND hwnd, int w, int h) {
  RECT client, outer;
  if (!GetClientRect(hwnd, &client) || !GetWindowRect(hwnd, &outer)) return;
  const int dw = w - client.right, dh = h - client.bottom;
  if (dw == 0 && dh == 0) return;
  SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left + dw, outer.bottom - outer.top + dh,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void keepInside(const RECT& room, int w, int h, int& x, int& y) {
  x = std::max<int>(room.left, std::min<int>(x, room.right - w));
  y = std::max<int>(room.top, std::min<int>(y, room.bottom - h));
}

}  // namespace wswin32
