// Test tool, run under Wine: tells the game's About dialog that it is now on
// a monitor of another dpi, as Windows does when it is dragged there (Wine
// has no monitors of different dpi), and prints the sizes the game gave
// its windows, for tests/wine/test_dialog_dpi.sh.
//   dpimsg.exe sizes      "main W H dialog W H view X Y W H": client sizes
//                         of the main window and the dialog, the text view
//                         in the dialog's client area
//   dpimsg.exe send DPI   WM_DPICHANGED to the dialog, with its rectangle
//                         scaled from 96 dpi as the suggested one
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

HWND dialog() { return FindWindowW(L"Quintap.Dialog", nullptr); }

int sizes() {
  HWND main = FindWindowW(L"Quintap.MainWindow", nullptr), d = dialog();
  HWND view = d ? FindWindowExW(d, nullptr, L"Quintap.TextView", nullptr) : nullptr;
  if (!main || !d || !view) {
    std::printf("error no-window main %d dialog %d view %d\n", main != nullptr, d != nullptr, view != nullptr);
    return 1;
  }
  RECT m, c, v;
  GetClientRect(main, &m);
  GetClientRect(d, &c);
  GetWindowRect(view, &v);
  MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&v), 2);
  std::printf("main %ld %ld dialog %ld %ld view %ld %ld %ld %ld\n", m.right, m.bottom, c.right, c.bottom, v.left,
              v.top, v.right - v.left, v.bottom - v.top);
  return 0;
}

// The suggested rectangle is a pointer into the game's memory. Windows does
// not carry this message's data between processes, and Wine may: the
// rectangle lies at the same address in both.
int send(unsigned dpi) {
  HWND d = dialog();
  if (!d || dpi < 48) {
    std::printf("error no-dialog-or-dpi\n");
    return 1;
  }
  RECT r;
  GetWindowRect(d, &r);
  const RECT suggested{r.left, r.top, r.left + MulDiv(r.right - r.left, dpi, 96),
                       r.top + MulDiv(r.bottom - r.top, dpi, 96)};
  DWORD pid = 0;
  GetWindowThreadProcessId(d, &pid);
  HANDLE game = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
  void* there = game ? VirtualAllocEx(game, nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE) : nullptr;
  void* here = there ? VirtualAlloc(there, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE) : nullptr;
  SIZE_T n = 0;
  if (!here || !WriteProcessMemory(game, there, &suggested, sizeof suggested, &n) || n != sizeof suggested) {
    std::printf("error cannot-place-rect\n");
    return 1;
  }
  *static_cast<RECT*>(here) = suggested;
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(d, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(there), SMTO_NORMAL,
                           10000, &result)) {
    std::printf("error no-answer\n");
    return 1;
  }
  std::printf("sent %u\n", dpi);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wcscmp(argv[1], L"sizes") == 0) return sizes();
  if (argc == 3 && std::wcscmp(argv[1], L"send") == 0) return send(static_cast<unsigned>(std::wcstoul(argv[2], nullptr, 10)));
  std::printf("usage: dpimsg.exe sizes | send DPI\n");
  return 2;
}
