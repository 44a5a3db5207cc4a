// The main window, the push buttons (cells, squares, buttons) and the labels.
#include "toolkit/WSDappDev.h"
#include "toolkit/surface.h"
#include "toolkit/win32/win32_backend.h"

namespace wswin32 {
namespace {

// --- main window ---

constexpr wchar_t kMainClass[] = L"Quintap.MainWindow";
// A fixed size: a caption with the system menu, close and minimise boxes.
constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

Surface* theMain = nullptr;

class MainWindowPeer : public Peer, public Surface {
public:
  explicit MainWindowPeer(WSCbase* m) : Peer(m), Surface(m) {
    if (!registerClass(kMainClass, proc, true)) fatal(L"Cannot register the game's window class.");
    CreateWindowExW(0, kMainClass, L"", kMainStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, nullptr, nullptr,
                    instance(), static_cast<Surface*>(this));
    if (!hwnd) fatal(L"Cannot create the game's window.");
    if (!theMain) theMain = this;
    // The dpi of the monitor it opens on (the system's until it is placed).
    readScale(dpiOf(hwnd));
    setIcons(dpiOf(hwnd));
  }

  bool topLevel() const override { return true; }
  bool drawn() const override { return false; }
  Surface* surface() override { return this; }

  void showNow() override {
    if (!hwnd || !model->number(WSNvis) || IsWindowVisible(hwnd)) return;
    // The first show takes the state the process was started with.
    ShowWindow(hwnd, shown_ ? SW_SHOW : showState());
    shown_ = true;
    UpdateWindow(hwnd);
  }

  void rescale() override {
    applyGeometry();
    for (Peer* p : widgets) p->rescale();
    invalidateRect(nullptr);
  }

  // The title bar's and the task bar's icons at the sizes this dpi asks for.
  void setIcons(unsigned dpi) {
    for (const bool small : {false, true})
      if (HICON icon = appIcon(iconSize(small, dpi)))
        SendMessageW(hwnd, WM_SETICON, small ? ICON_SMALL : ICON_BIG, reinterpret_cast<LPARAM>(icon));
  }

  // A new monitor's dpi: the scale it asks for, lowered to fit its work
  // area, at the place the system suggests.
  void dpiChanged(unsigned dpi, const RECT& suggested) {
    readScale(dpi);
    setIcons(dpi);
    const RECT room = workAreaAt(POINT{suggested.left, suggested.top});
    fitIn(room, dpi);
    settleScale();
    dropFonts();
    place(suggested.left, suggested.top, room, dpi, false);
    for (Peer* p : widgets) p->rescale();
    invalidateRect(nullptr);
    for (WSCbase* w : wscore::widgets())
      if (Peer* p = peerOf(w); p && p->topLevel() && p != this) p->rescale();
  }

protected:
  void applyOwn(WSPropertyId id) override {
    switch (id) {
      case WSNtitleString: SetWindowTextW(hwnd, toDisplay(model->text(WSNtitleString)).c_str()); break;
      case WSNbackColor:
      case WSNforeColor:  // inherited by the labels
        invalidateRect(nullptr);
        break;
      default: break;
    }
  }

  // The position is on the screen and the size is fixed; both scale, and the
  // size may lower the scale: the window must fit the work area.
  void applyGeometry() override {
    if (!hwnd) return;
    const unsigned dpi = dpiOf(hwnd);
    const POINT at{px(model->number(WSNx)), px(model->number(WSNy))};
    const RECT room = workAreaAt(at);
    if (!scaleSettled()) fitIn(room, dpi);
    place(px(model->number(WSNx)), px(model->number(WSNy)), room, dpi, true);
  }

  void applyVisible() override {
    if (!hwnd) return;
    if (!model->number(WSNvis)) ShowWindow(hwnd, SW_HIDE);
    else if (loopRunning()) showNow();
  }

private:
  void fitIn(const RECT& room, unsigned dpi) {
    const RECT none{0, 0, 0, 0};
    const RECT frame = outerRect(none, kMainStyle, 0, dpi);
    fitScale(model->number(WSNwidth), model->number(WSNheight), room, frame.right - frame.left,
             frame.bottom - frame.top);
  }

  // The client area at (x, y) on the screen (the model's place), or the
  // whole window there (a place the system suggests), moved into the work
  // area with its frame.
  void place(int x, int y, const RECT& room, unsigned dpi, bool clientAt) {
    const RECT client{0, 0, px(model->number(WSNwidth)), px(model->number(WSNheight))};
    const RECT outer = outerRect(client, kMainStyle, 0, dpi);
    const int ow = outer.right - outer.left, oh = outer.bottom - outer.top;
    int ox = clientAt ? x + outer.left : x, oy = clientAt ? y + outer.top : y;
    keepInside(room, ow, oh, ox, oy);
    SetWindowPos(hwnd, nullptr, ox, oy, ow, oh, SWP_NOZORDER | SWP_NOACTIVATE);
    correctClientSize(hwnd, client.right, client.bottom);
    sized();
  }

  static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
      static_cast<Surface*>(cs->lpCreateParams)->hwnd = hwnd;
    }
    auto* self = static_cast<MainWindowPeer*>(reinterpret_cast<Surface*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    LRESULT result;
    if (self->common(msg, wp, lp, result)) return result;
    switch (msg) {
      case WM_CLOSE:
        // The title bar's close box or Alt+F4, also while a menu list is
        // open (its loop ends first): the game ends with status 0.
        WSGFquit(0);
        return 0;
      case WM_DPICHANGED:
        self->dpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
        return 0;
      default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
  }

  bool shown_ = false;
};

// --- push buttons and labels ---

using TextPeer = wspeer::TextPeer<Peer, std::wstring, toDisplay>;

// Fires on the press (wssurface::Hold).
class VbtnPeer : public TextPeer {
public:
  explicit VbtnPeer(WSCbase* m) : TextPeer(m) {}

  void paint(Canvas& c) override {
    Painter p(c, text());
    wslook::drawButton(p, model, hold_.down(), !text().empty(), rect.left, rect.top, width(), height(), logical);
  }

  void press(int, int) override {
    if (hold_.press(model)) invalidate();
    model->userActivate();
  }

  void release() override {
    if (!hold_.down()) return;
    hold_.release();
    invalidate();
  }

private:
  wssurface::Hold hold_;
};

using VlabelPeer = wssurface::LabelPeer<TextPeer, Canvas, Painter, logical>;

}  // namespace

Surface* mainSurface() { return theMain; }

}  // namespace wswin32

namespace wspeer {

Peer* makeMainWindow(WSCbase* w) { return new wswin32::MainWindowPeer(w); }
Peer* makeVbtn(WSCbase* w) { return new wswin32::VbtnPeer(w); }
Peer* makeVlabel(WSCbase* w) { return new wswin32::VlabelPeer(w); }

}  // namespace wspeer
