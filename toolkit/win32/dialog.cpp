// The dialog (its own resizable window, owned by the main window and not
// blocking it, with a cancel button) and the read-only text view it holds.
#include <algorithm>

#include "toolkit/dialog.h"
#include "toolkit/screen.h"
#include "toolkit/win32/win32_backend.h"

namespace wswin32 {
namespace {

using namespace wsdialog;

// Between the text view's edge and its text.
constexpr int kTextMargin = 3;

constexpr wchar_t kDialogClass[] = L"Quintap.Dialog";
constexpr wchar_t kTextClass[] = L"Quintap.TextView";
// Its children paint themselves: the dialog paints around them.
constexpr DWORD kDialogStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

class DialogPeer;

template <class T>
T* self(HWND hwnd) {
  // The stored value is an untyped address, so T must be exactly the pointer type passed to
  // CreateWindowExW. DialogPeer has two bases and therefore goes in and comes out as Surface*. The
  // result is null until WM_NCCREATE has stored something.
  return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The object a window was created for, kept with the window.
void remember(HWND hwnd, LPARAM lp) {
  // Valid only during WM_NCCREATE, when lp points to the creation data; lpCreateParams is the last
  // argument of CreateWindowExW.
  auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
}

// --- text view ---

// Lines of text in the Japanese font, scrolled by line down and by pixel
// across; a scroll bar shows only where the text does not fit.
class TextView {
public:
  explicit TextView(WSCtextField* m) : model_(m) {}

  HWND hwnd = nullptr;
  // Its dialog's.
  Scale scale;

  void create(HWND parent) {
    if (!registerClass(kTextClass, proc, false)) return;
    hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, kTextClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0,
                           1, 1, parent, nullptr, instance(), this);
  }

  // Splits at each line feed, and a trailing one gives a last empty line: "a\nb\n" becomes "a",
  // "b" and "". The horizontal position starts again at 0, while top_ is kept and only clamped by
  // layOut to the new text.
  void setText(const std::wstring& text) {
    lines_.clear();
    std::size_t start = 0;
    while (true) {
      const std::size_t nl = text.find(L'\n', start);
      lines_.push_back(text.substr(start, nl == std::wstring::npos ? std::wstring::npos : nl - start));
      if (nl == std::wstring::npos) break;
      start = nl + 1;
    }
    // The loop pushes one empty line even for empty text; no text must count as no lines.
    if (text.empty()) lines_.clear();
    measured_ = false;
    left_ = 0;
    layOut();
  }

  // Only the lower bound is applied here. layOut applies the upper one and, if that moved the
  // line, reports the corrected value to the model. Before the window exists the line is just
  // stored.
  void scrollTo(long line) {
    top_ = static_cast<int>(std::max(0L, line));
    layOut();
  }

  void setColours(wslook::Rgb back, wslook::Rgb fore) {
    back_ = back;
    fore_ = fore;
    invalidate();
  }

  // The font or scale changed.
  void remeasure() {
    measured_ = false;
    layOut();
  }

  // Paints what was asked for since the last paint, now.
  void showPending() {
    if (pending_ && hwnd && IsWindowVisible(hwnd)) UpdateWindow(hwnd);
    pending_ = false;
  }

private:
  // A child window: the dialog's own repaint does not paint it.
  void invalidate() {
    if (!hwnd) return;
    InvalidateRect(hwnd, nullptr, FALSE);
    pending_ = true;
  }

  void measure() {
    if (measured_ || !hwnd) return;
    measured_ = true;
    HDC dc = GetDC(hwnd);
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, textFont(scale));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    lineH_ = std::max(1L, tm.tmHeight + tm.tmExternalLeading);
    widest_ = 0;
    for (const std::wstring& l : lines_) {
      SIZE sz{};
      if (!l.empty() && GetTextExtentPoint32W(dc, l.c_str(), static_cast<int>(l.size()), &sz))
        widest_ = std::max(widest_, static_cast<int>(sz.cx));
    }
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
  }

  // Scroll ranges for the text and the view's size. Showing or hiding a
  // bar changes the size (WM_SIZE comes back here); a few rounds settle it.
  void layOut() {
    if (!hwnd || laying_) return;
    laying_ = true;
    measure();
    for (int round = 0; round < 3; ++round) {
      RECT c;
      GetClientRect(hwnd, &c);
      const int margin = scale.px(kTextMargin);
      const int rows = std::max(1, static_cast<int>((c.bottom - 2 * margin) / lineH_));
      const int lines = static_cast<int>(lines_.size());
      top_ = std::max(0, std::min(top_, std::max(0, lines - rows)));
      const int width = widest_ + 2 * margin;
      left_ = std::max(0, std::min(left_, std::max(0, width - static_cast<int>(c.right))));
      SCROLLINFO v{sizeof v, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, lines - 1), static_cast<UINT>(rows),
                   top_, 0};
      SCROLLINFO h{sizeof h, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, width - 1),
                   static_cast<UINT>(std::max(1L, c.right)), left_, 0};
      SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
      SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
      RECT after;
      GetClientRect(hwnd, &after);
      if (EqualRect(&after, &c)) break;
    }
    laying_ = false;
    invalidate();
    report();
  }

  // Scrolling by the user: the model hears of it, so that scrolling back to
  // the top is a change.
  void report() {
    // Runs after each layout, so a position clamped by a resize or by shorter text is reported
    // too. The comparison keeps a line that came from the model from being sent back to it.
    if (top_ != model_->getTopLine()) model_->userScrolled(top_);
  }

  // Callers may overshoot in either direction, since layOut clamps both positions before anything
  // is drawn.
  void scrollBy(int lines, int pixels) {
    top_ += lines;
    left_ += pixels;
    layOut();
  }

  void paint() {
    pending_ = false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    RECT c;
    GetClientRect(hwnd, &c);
    if (canvas_.reserve(dc, c.right, c.bottom)) {
      canvas_.clipTo(ps.rcPaint);
      canvas_.fill(0, 0, c.right, c.bottom, back_);
      GdiFlush();
      HDC m = canvas_.dc();
      HGDIOBJ old = SelectObject(m, textFont(scale));
      SetTextColor(m, toRef(fore_));
      const int margin = scale.px(kTextMargin);
      for (int i = top_, y = margin; i < static_cast<int>(lines_.size()) && y < c.bottom; ++i, y += lineH_)
        if (!lines_[i].empty())
          TextOutW(m, margin - left_, y, lines_[i].c_str(), static_cast<int>(lines_[i].size()));
      SelectObject(m, old);
      BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
             ps.rcPaint.bottom - ps.rcPaint.top, m, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    }
    EndPaint(hwnd, &ps);
  }

  int pageRows() const {
    RECT c;
    GetClientRect(hwnd, &c);
    return std::max(1, static_cast<int>((c.bottom - 2 * scale.px(kTextMargin)) / lineH_));
  }

  // Turns a scroll bar request into a new position. The vertical bar counts lines and the
  // horizontal one device pixels, with one line height as its small step.
  void scrolled(int bar, WPARAM wp) {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, bar, &si);
    const int step = bar == SB_VERT ? 1 : static_cast<int>(lineH_);
    const int page = bar == SB_VERT ? pageRows() : static_cast<int>(si.nPage);
    int pos = si.nPos;
    switch (LOWORD(wp)) {
      case SB_LINEUP: pos -= step; break;
      case SB_LINEDOWN: pos += step; break;
      case SB_PAGEUP: pos -= page; break;
      case SB_PAGEDOWN: pos += page; break;
      case SB_THUMBTRACK:
      // nTrackPos holds the full 32-bit position, while the one packed into wp has only 16 bits.
      case SB_THUMBPOSITION: pos = si.nTrackPos; break;
      case SB_TOP: pos = si.nMin; break;
      // nMax lies beyond the last valid position when a page is longer than one unit; layOut
      // brings it back.
      case SB_BOTTOM: pos = si.nMax; break;
      default: return;
    }
    if (bar == SB_VERT) top_ = pos;
    else left_ = pos;
    layOut();
  }

  static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      remember(hwnd, lp);
      self<TextView>(hwnd)->hwnd = hwnd;
    }
    TextView* v = self<TextView>(hwnd);
    if (!v) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
      case WM_PAINT: v->paint(); return 0;
      // Claims the erase as done, which avoids a flash of background before paint.
      case WM_ERASEBKGND: return 1;
      case WM_SIZE: v->layOut(); return 0;
      case WM_VSCROLL: v->scrolled(SB_VERT, wp); return 0;
      case WM_HSCROLL: v->scrolled(SB_HORZ, wp); return 0;
      case WM_MOUSEWHEEL: {
        // Stays at 3 if the system setting cannot be read.
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        // Fine-grained wheels send parts of a notch, so the deltas add up: three of 40 make 120,
        // one notch, and scroll 3 lines at the default setting. The remainder stays for the next
        // message. A positive delta means up, hence the minus sign below.
        v->wheel_ += GET_WHEEL_DELTA_WPARAM(wp);
        const int notches = v->wheel_ / WHEEL_DELTA;
        v->wheel_ -= notches * WHEEL_DELTA;
        const int rows = lines == WHEEL_PAGESCROLL ? v->pageRows() : static_cast<int>(lines);
        if (notches) v->scrollBy(-notches * rows, 0);
        return 0;
      }
      case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
      case WM_GETDLGCODE: return DLGC_WANTARROWS;
      case WM_KEYDOWN:
        switch (wp) {
          case VK_UP: v->scrollBy(-1, 0); return 0;
          case VK_DOWN: v->scrollBy(1, 0); return 0;
          case VK_PRIOR: v->scrollBy(-v->pageRows(), 0); return 0;
          case VK_NEXT: v->scrollBy(v->pageRows(), 0); return 0;
          case VK_HOME: v->scrollTo(0); v->report(); return 0;
          // Moves by the whole line count, which is always far enough; layOut stops it at the last
          // full page.
          case VK_END: v->scrollBy(static_cast<int>(v->lines_.size()), 0); return 0;
          case VK_LEFT: v->scrollBy(0, -static_cast<int>(v->lineH_)); return 0;
          case VK_RIGHT: v->scrollBy(0, static_cast<int>(v->lineH_)); return 0;
          // The key goes to the focused view and not to the dialog, so the view passes it on as a
          // close request.
          case VK_ESCAPE: SendMessageW(GetParent(hwnd), WM_CLOSE, 0, 0); return 0;
          default: break;
        }
        break;
      default: break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  WSCtextField* model_;
  std::vector<std::wstring> lines_;
  Canvas canvas_;
  wslook::Rgb back_ = wslook::kWhite, fore_ = wslook::kBlack;
  LONG lineH_ = 16;
  int widest_ = 0;
  int top_ = 0, left_ = 0;
  int wheel_ = 0;
  bool measured_ = false;
  bool laying_ = false;
  bool pending_ = false;
};

class TextFieldPeer : public Peer {
public:
  explicit TextFieldPeer(WSCbase* m) : Peer(m), view_(static_cast<WSCtextField*>(m)) {}
  ~TextFieldPeer() override {
    // Done in the destructor's body, while view_ still exists, because DestroyWindow sends
    // messages that reach it through proc.
    if (view_.hwnd) DestroyWindow(view_.hwnd);
  }

  bool drawn() const override { return false; }
  void showPending() override {
    if (loopRunning()) view_.showPending();
  }
  void topLineChanged() override { view_.scrollTo(static_cast<WSCtextField*>(model)->getTopLine()); }
  void rescale() override {
    applyGeometry();
    view_.remeasure();
  }
  HWND hwnd() const { return view_.hwnd; }
  // The child keeps the margins its left and top edges give it and stays
  // above the button, also where the dialog is kept smaller than the model
  // says.
  void fit();

protected:
  void applyGeometry() override;
  void applyVisible() override {
    // SW_SHOWNA shows the view without activating it.
    if (view_.hwnd) ShowWindow(view_.hwnd, model->number(WSNvis) ? SW_SHOWNA : SW_HIDE);
  }
  void applyOwn(WSPropertyId id) override {
    switch (id) {
      case WSNlabelString: view_.setText(toDisplay(model->text(WSNlabelString))); break;
      case WSNbackColor:
      case WSNforeColor:
        view_.setColours(wslook::toRgb(model->colour(WSNbackColor), wslook::kWhite),
                         wslook::toRgb(model->colour(WSNforeColor), wslook::kBlack));
        break;
      default: break;
    }
  }

private:
  TextView view_;
};

// --- dialog ---

// The cancel button: drawn like the game's buttons, fires on release inside.
class CancelButton : public Peer {
public:
  explicit CancelButton(WSCdialog* d) : Peer(d), dialog_(d) {}
  std::wstring label = L"Cancel";
  void paint(Canvas& c) override {
    Painter p(c, label);
    wslook::drawCancelButton(p, pressed_ && inside_, rect.left, rect.top, width(), height());
  }
  void pressAt() {
    pressed_ = inside_ = true;
    invalidate();
  }
  void track(int x, int y) {
    const bool in = PtInRect(&rect, POINT{x, y});
    if (pressed_ && in != inside_) {
      inside_ = in;
      invalidate();
    }
  }
  void release() override {
    const bool fire = pressed_ && inside_;
    pressed_ = inside_ = false;
    invalidate();
    if (fire) dialog_->userClose();
  }
  // Centred at the foot of a client area of w x h.
  void place(int w, int h, const Scale& s) {
    const Box b = buttonBox(w, h, [&s](long v) { return s.px(v); });
    invalidate();
    rect = RECT{b.x, b.y, b.x + b.w, b.y + b.h};
    invalidate();
  }

private:
  WSCdialog* dialog_;
  bool pressed_ = false, inside_ = false;
};

class DialogPeer : public Peer, public Surface {
public:
  // The window is made when the dialog is first shown: most games never
  // open it, and its making (and its text view's) would delay the main
  // window's first frame, under Wine by round trips to its server.
  explicit DialogPeer(WSCbase* m) : Peer(m), Surface(m), cancel_(static_cast<WSCdialog*>(m)) {
    cancel_.setSurface(this);
  }

  bool topLevel() const override { return true; }
  bool drawn() const override { return false; }
  Surface* surface() override { return this; }

  void showNow() override {
    if (!model->number(WSNvis)) return;
    makeWindow();
    if (!hwnd || IsWindowVisible(hwnd)) return;
    // Each time: the main window may have moved, the dialog changed size.
    if (model->number(WSNdefaultPosition)) placeBesideMainWindow();
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    focusText();
  }

  void raise() override {
    if (!loopRunning() || !IsWindowVisible(hwnd)) return;
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd);
  }

  // The main window's scale changed: this window's follows, at its dpi.
  void rescale() override { rescaleTo(ownScale(dpiOf(hwnd))); }

  Scale scale() const override { return own_; }

  // Where the button leaves room for the children, in device pixels.
  int buttonTop() const { return cancel_.rect.top; }
  int clientWidth() const {
    RECT c;
    GetClientRect(hwnd, &c);
    return c.right;
  }

  void paintOwn(Canvas& c) override { cancel_.paint(c); }

protected:
  void applyOwn(WSPropertyId id) override {
    switch (id) {
      case WSNtitleString: SetWindowTextW(hwnd, toDisplay(model->text(WSNtitleString)).c_str()); break;
      case WSNcancelString:
        cancel_.label = toDisplay(cancelLabel(model));
        cancel_.invalidate();
        break;
      case WSNbackColor: invalidateRect(nullptr); break;
      default: break;
    }
  }

  void applyGeometry() override {
    if (!hwnd) return;
    int w, h;
    clientSize(w, h);
    RECT now;
    GetWindowRect(hwnd, &now);
    int x = now.left, y = now.top;
    if (!model->number(WSNdefaultPosition)) {
      x = own_.px(model->number(WSNx));
      y = own_.px(model->number(WSNy));
    }
    const RECT outer = outerRect(RECT{0, 0, w, h}, kDialogStyle, 0, dpiOf(hwnd));
    fromModel_ = true;
    SetWindowPos(hwnd, nullptr, x, y, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    correctClientSize(hwnd, w, h);
    fromModel_ = false;
    laidOut();
  }

  void applyVisible() override {
    if (!model->number(WSNvis)) {
      if (!hwnd) return;
      ShowWindow(hwnd, SW_HIDE);
      // The game's window takes the keyboard back.
      if (Surface* m = mainSurface(); m && GetForegroundWindow() == nullptr) SetForegroundWindow(m->hwnd);
    } else if (loopRunning()) {
      showNow();
    }
  }

private:
  // Its scale at a dpi (the main window's at the main window's dpi).
  static Scale ownScale(unsigned dpi) {
    const Surface* main = mainSurface();
    return scaleAt(dpi, main && main->hwnd ? dpiOf(main->hwnd) : dpi);
  }

  // Its contents at the scale: the button, the text view and its font.
  void rescaleTo(const Scale& s) {
    own_ = s;
    applyGeometry();
    for (WSCbase* c : model->getChildren())
      if (Peer* p = peerOf(c)) p->rescale();
    invalidateRect(nullptr);
  }

  void makeWindow() {
    if (hwnd || !registerClass(kDialogClass, proc, true)) return;
    // Owned by the main window: above it, minimised with it, not in the
    // task bar of its own; not modal, the game goes on.
    Surface* owner = mainSurface();
    CreateWindowExW(0, kDialogClass, L"", kDialogStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100,
                    owner ? owner->hwnd : nullptr, nullptr, instance(), static_cast<Surface*>(this));
    if (!hwnd) return;
    own_ = ownScale(dpiOf(hwnd));
    // What the model said while there was no window, the children's too.
    applyProperties();
    for (WSCbase* c : model->getChildren())
      if (Peer* p = peerOf(c)) p->applyAll();
  }

  // The model's size in device pixels: a size the user gave reads back as
  // the model's (which holds it rounded to logical pixels) and keeps its
  // device pixels. Never larger than the work area, frame included; the
  // model and the game keep the size they set.
  void clientSize(int& w, int& h) const {
    RECT c{0, 0, 0, 0};
    if (hwnd) GetClientRect(hwnd, &c);
    const RECT room = workAreaOf(mainSurface() ? mainSurface()->hwnd : hwnd);
    const RECT frame = outerRect(RECT{0, 0, 0, 0}, kDialogStyle, 0, dpiOf(hwnd));
    const Px px = [this](long v) { return own_.px(v); };
    const Logical logical = [this](int v) { return own_.logical(v); };
    w = sideOnScreen(model->number(WSNwidth), c.right, room.right - room.left - (frame.right - frame.left), px,
                     logical);
    h = sideOnScreen(model->number(WSNheight), c.bottom, room.bottom - room.top - (frame.bottom - frame.top), px,
                     logical);
  }

  // The canvas, the button and the children follow the client size. What
  // the new size uncovers the system asks to repaint, and the button's old
  // and new places are asked for here: nothing is painted twice.
  void laidOut() {
    sized();
    RECT c;
    GetClientRect(hwnd, &c);
    cancel_.place(c.right, c.bottom, own_);
    for (WSCbase* child : model->getChildren())
      if (child->getClass() == wscore::WidgetClass::textField)
        if (auto* t = static_cast<TextFieldPeer*>(peerOf(child))) t->fit();
  }

  void placeBesideMainWindow() {
    Surface* main = mainSurface();
    if (!main || !main->hwnd) return;
    RECT m, d;
    GetWindowRect(main->hwnd, &m);
    GetWindowRect(hwnd, &d);
    const RECT room = workAreaOf(main->hwnd);
    long x, y;
    wsscreen::besideWindow({room.left, room.top, room.right - room.left, room.bottom - room.top},
                           {m.left, m.top, m.right - m.left, m.bottom - m.top}, d.right - d.left, d.bottom - d.top,
                           own_.px(kBesideGap), x, y);
    fromModel_ = true;
    SetWindowPos(hwnd, nullptr, static_cast<int>(x), static_cast<int>(y), 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    fromModel_ = false;
  }

  void focusText() {
    // The loop does not stop at the first match: with several text fields the last one ends up
    // with the focus.
    for (WSCbase* child : model->getChildren())
      if (child->getClass() == wscore::WidgetClass::textField)
        if (auto* t = static_cast<TextFieldPeer*>(peerOf(child)); t && t->hwnd()) SetFocus(t->hwnd());
  }

  // The user's sizes are reported to the model; the model's own are not.
  void userSized() {
    laidOut();
    RECT c;
    GetClientRect(hwnd, &c);
    const bool changed = c.right != lastW_ || c.bottom != lastH_;
    lastW_ = c.right;
    lastH_ = c.bottom;
    if (fromModel_ || !changed || IsIconic(hwnd)) return;
    static_cast<WSCdialog*>(model)->userResize(own_.logical(c.right), own_.logical(c.bottom));
  }

  static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      remember(hwnd, lp);
      self<Surface>(hwnd)->hwnd = hwnd;
    }
    auto* d = static_cast<DialogPeer*>(self<Surface>(hwnd));
    if (!d) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
      case WM_LBUTTONDOWN: {
        const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
        if (PtInRect(&d->cancel_.rect, POINT{x, y})) {
          SetCapture(hwnd);
          d->cancel_.pressAt();
        }
        return 0;
      }
      case WM_MOUSEMOVE:
        d->cancel_.track(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
        return 0;
      case WM_LBUTTONUP:
        if (GetCapture() == hwnd) ReleaseCapture();
        d->cancel_.release();
        return 0;
      case WM_CLOSE:
        // The close box: hidden, as the cancel button does.
        static_cast<WSCdialog*>(d->model)->userClose();
        return 0;
      case WM_SIZE:
        if (wp != SIZE_MINIMIZED) d->userSized();
        return 0;
      case WM_GETMINMAXINFO: {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        const RECT outer = outerRect(RECT{0, 0, d->own_.px(kMinW), d->own_.px(kMinH)}, kDialogStyle, 0, dpiOf(hwnd));
        mm->ptMinTrackSize.x = outer.right - outer.left;
        mm->ptMinTrackSize.y = outer.bottom - outer.top;
        return 0;
      }
      case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE) d->focusText();
        return 0;
      case WM_KEYDOWN:
        if (wp == VK_ESCAPE) static_cast<WSCdialog*>(d->model)->userClose();
        return 0;
      case WM_DPICHANGED: {
        // Another monitor's dpi: its contents at this window's own scale
        // there, at the place and size the system suggests.
        const RECT* r = reinterpret_cast<const RECT*>(lp);
        d->fromModel_ = true;
        d->own_ = ownScale(HIWORD(wp));
        SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        d->rescaleTo(d->own_);
        d->fromModel_ = false;
        return 0;
      }
      default: break;
    }
    LRESULT result;
    if (d->common(msg, wp, lp, result)) return result;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  CancelButton cancel_;
  // Its scale: the main window's, unless it is on a monitor of another dpi.
  Scale own_ = mainScale();
  bool fromModel_ = false;
  LONG lastW_ = -1, lastH_ = -1;
};

DialogPeer* dialogOf(const WSCbase* m) {
  Peer* p = m ? peerOf(m->getParent()) : nullptr;
  // The class check is what makes the downcast valid. Callers get null for a missing parent, a
  // parent without a peer or one that is not a dialog.
  return p && p->model->getClass() == wscore::WidgetClass::dialog ? static_cast<DialogPeer*>(p) : nullptr;
}

void TextFieldPeer::applyGeometry() {
  DialogPeer* d = dialogOf(model);
  if (!d) return;
  // Before the view is made: its first layout measures the font.
  const Scale s = d->scale();
  view_.scale = s;
  if (!view_.hwnd && d->hwnd) view_.create(d->hwnd);
  rect = RECT{s.px(model->number(WSNx)), s.px(model->number(WSNy)),
              s.px(model->number(WSNx) + model->number(WSNwidth)), s.px(model->number(WSNy) + model->number(WSNheight))};
  fit();
}

void TextFieldPeer::fit() {
  DialogPeer* d = dialogOf(model);
  if (!d || !view_.hwnd) return;
  const Scale s = d->scale();
  const Box b = fitChild({rect.left, rect.top, width(), height()}, d->clientWidth(), d->buttonTop(),
                         [&s](long v) { return s.px(v); });
  MoveWindow(view_.hwnd, b.x, b.y, b.w, b.h, TRUE);
}

}  // namespace

}  // namespace wswin32

namespace wspeer {

Peer* makeDialog(WSCbase* w) { return new wswin32::DialogPeer(w); }
Peer* makeTextField(WSCbase* w) { return new wswin32::TextFieldPeer(w); }

}  // namespace wspeer
