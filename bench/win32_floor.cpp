// The floor the Windows exe is measured against: a bare Win32 window of the
// game's client size (240 x 460) at the game's place, its 25 cells as child
// windows that change colour on the press, the texts and squares painted with
// GDI in the game's font, Start!, New Game and Exit as push buttons, a hidden
// About window with a read-only text field, and one 250 ms timer.
//   win32_floor.exe            run until closed (status 0) or Exit (status 1)
//   win32_floor.exe --blink    on every other tick, five cells and a score
//                              square turn white and back, as a won line does
// Cross-built like the game: x86_64-w64-mingw32-g++-posix -municode -mwindows -static.
#include <windows.h>

#include <cwchar>

namespace {

const COLORREF kGrey = RGB(0xbe, 0xbe, 0xbe);
const COLORREF kRed = RGB(0xff, 0, 0);
const COLORREF kBlue = RGB(0, 0, 0xff);
const COLORREF kYellow = RGB(0xff, 0xff, 0);
const COLORREF kWhite = RGB(0xff, 0xff, 0xff);
const COLORREF kFace = RGB(0xd6, 0xd6, 0xd6);

HWND cells[25];
COLORREF cellColour[25];
HFONT font;
bool blink = false;
bool blinkWhite = false;
unsigned ticks = 0;

void bevel(HDC dc, RECT r, COLORREF face) {
  HBRUSH b = CreateSolidBrush(face);
  FillRect(dc, &r, b);
  DeleteObject(b);
  DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
}

LRESULT CALLBACK cellProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  const int i = static_cast<int>(GetWindowLongPtrW(w, GWLP_USERDATA));
  switch (msg) {
    case WM_LBUTTONDOWN:  // on the press, as the game's cells
      cellColour[i] = cellColour[i] == kRed ? kGrey : kRed;
      InvalidateRect(w, nullptr, FALSE);
      UpdateWindow(w);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      RECT r;
      GetClientRect(w, &r);
      bevel(dc, r, blink && blinkWhite && i < 5 ? kWhite : cellColour[i]);
      EndPaint(w, &ps);
      return 0;
    }
  }
  return DefWindowProcW(w, msg, wp, lp);
}

void text(HDC dc, int x, int y, int w, int h, const wchar_t* s, COLORREF c) {
  RECT r{x, y, x + w, y + h};
  SetTextColor(dc, c);
  DrawTextW(dc, s, -1, &r, DT_CENTER | DT_VCENTER | DT_NOPREFIX | (std::wcschr(s, L'\n') ? 0 : DT_SINGLELINE));
}

void square(HDC dc, int x, int y, int size, COLORREF c) { bevel(dc, RECT{x, y, x + size, y + size}, c); }

void paintMain(HWND w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  RECT all;
  GetClientRect(w, &all);
  HBRUSH face = CreateSolidBrush(kFace);
  FillRect(dc, &all, face);
  DeleteObject(face);
  text(dc, 0, 0, 80, 23, L"Game Level", 0);
  text(dc, 80, 0, 80, 23, L"About...", 0);
  for (int k = 0; k < 5; ++k) square(dc, 20 + 15 * k, 50, 15, blink && k == 0 ? (blinkWhite ? kWhite : kYellow) : kGrey);
  for (int k = 0; k < 5; ++k) square(dc, 205 - 15 * k, 275, 15, kGrey);
  square(dc, 195, 40, 25, kBlue);
  square(dc, 20, 275, 25, kRed);
  text(dc, 100, 38, 90, 30, L"Computer\n(Beginner)", 0);
  text(dc, 50, 275, 55, 25, L"You", 0);
  RECT banner{20, 310, 220, 335};
  FillRect(dc, &banner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DrawEdge(dc, &banner, EDGE_SUNKEN, BF_RECT);
  text(dc, 20, 310, 200, 25, L"Round 1 Ready", RGB(0, 0xff, 0));
  text(dc, 20, 430, 200, 20, L"Powered by WideStudio", 0);
  SelectObject(dc, old);
  EndPaint(w, &ps);
}

LRESULT CALLBACK mainProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      paintMain(w);
      return 0;
    case WM_TIMER:
      ++ticks;
      if (blink && ticks % 2 == 0) {
        blinkWhite = !blinkWhite;
        for (int i = 0; i < 5; ++i) InvalidateRect(cells[i], nullptr, FALSE);
        RECT sq{20, 50, 35, 65};
        InvalidateRect(w, &sq, FALSE);
      }
      return 0;
    case WM_COMMAND:
      if (LOWORD(wp) == 2) PostQuitMessage(1);  // Exit
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(w, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR cmd, int show) {
  blink = cmd && std::wcsstr(cmd, L"--blink");
  font = CreateFontW(13, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 3, 2, 1, 1,
                     L"\xff2d\xff33 \x30b4\x30b7\x30c3\x30af");  // MS Gothic's own name

  WNDCLASSW wc{};
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpfnWndProc = mainProc;
  wc.lpszClassName = L"FloorMain";
  RegisterClassW(&wc);
  wc.lpfnWndProc = cellProc;
  wc.lpszClassName = L"FloorCell";
  RegisterClassW(&wc);

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  RECT r{0, 0, 240, 460};
  AdjustWindowRectEx(&r, style, FALSE, 0);
  HWND win = CreateWindowExW(0, L"FloorMain", L"Floor", style, 100 + r.left, 100 + r.top, r.right - r.left,
                             r.bottom - r.top, nullptr, nullptr, inst, nullptr);
  for (int i = 0; i < 25; ++i) {
    cellColour[i] = blink && i < 5 ? kBlue : kGrey;
    cells[i] = CreateWindowExW(0, L"FloorCell", nullptr, WS_CHILD | WS_VISIBLE, 20 + 40 * (i % 5),
                               70 + 40 * (i / 5), 40, 40, win, nullptr, inst, nullptr);
    SetWindowLongPtrW(cells[i], GWLP_USERDATA, i);
  }
  const struct {
    const wchar_t* label;
    int x, y, w, h, id;
  } buttons[] = {{L"Start!", 20, 350, 200, 30, 1}, {L"New Game", 20, 390, 130, 30, 3}, {L"Exit", 155, 390, 65, 30, 2}};
  for (const auto& b : buttons) {
    HWND h = CreateWindowExW(0, L"BUTTON", b.label, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, b.x, b.y, b.w, b.h, win,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)), inst, nullptr);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }

  // The About dialog, hidden as the game's is until it is asked for.
  HWND about = CreateWindowExW(0, L"FloorMain", L"About...", WS_OVERLAPPEDWINDOW, 360, 100, 520, 600, win, nullptr,
                               inst, nullptr);
  HWND field = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                               10, 10, 500, 540, about, nullptr, inst, nullptr);
  SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  ShowWindow(win, show);
  UpdateWindow(win);
  SetTimer(win, 1, 250, nullptr);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return static_cast<int>(m.wParam);
}
