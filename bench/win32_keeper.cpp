// Keeps a Wine prefix's desktop process running for the whole benchmark:
// one hidden window and a message loop. Without it the desktop process ends
// about a second after a program does, and the next start waits for a new
// one, more often for one program than for the other.
// Cross-built like the floor: x86_64-w64-mingw32-g++-posix -municode -mwindows -static.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR, int) {
  WNDCLASSW wc{};
  wc.hInstance = inst;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"BenchKeeper";
  RegisterClassW(&wc);
  // Never shown: the probe looks only at mapped windows.
  CreateWindowExW(0, L"BenchKeeper", L"keeper", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, inst, nullptr);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  return 0;
}
