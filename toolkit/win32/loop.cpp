// The main loop: starts the application, drives the application timer and
// runs the message loop until the toolkit is told to quit. Also the Windows
// entry of the toolkit, _win_main.
//
// The application timer. Deadlines lie on an absolute grid of the
// performance counter (each the previous one plus a tick, whatever the
// wake-ups cost), so nothing drifts; SetTimer alone would drift by its own
// lateness at every tick and is coarse (10-16 ms). A periodic waitable
// timer is armed for the next deadline and a tick's period,
// high-resolution where the system has those (Windows 10 1803 and later; no
// timeBeginPeriod, which would raise the whole system's timer rate), and
// MsgWaitForMultipleObjectsEx waits for it and the message queue together:
// no busy loop, and no wake-up while nothing is due. Its period runs on the
// system's own grid, so a tick costs no call to re-arm it (under Wine, each
// is a round trip to its server); it is armed anew only where its phase and
// the grid part: a wake-up before the deadline or too far after it, ticks
// missed.
//
// Ticks happen on that grid only, under the late-run rule (toolkit/clock.h).
//
// The system's modal loops (a menu list open, a window being moved or sized)
// do not return to this loop until they end; while one runs, a window timer
// armed for the next deadline wakes it, and the same clock is served from
// there.
#include <cstdio>

#include "toolkit/WSDappDev.h"
#include "toolkit/WSbackend.h"
#include "toolkit/WSwin.h"
#include "toolkit/clock.h"
#include "toolkit/win32/win32_backend.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace wswin32 {

namespace {

HINSTANCE processInstance = nullptr;
int processShow = SW_SHOWDEFAULT;
bool running = false;
bool quitRequested = false;
int quitStatus = 0;

// --- the application timer ---

HANDLE waitable = nullptr;
LONGLONG frequency = 0;  // counts a second
wsclock::Grid grid;      // in counts of the performance counter
constexpr UINT_PTR kModalTimer = 0x5154;  // "QT"
int modalDepth = 0;

LONGLONG now() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return c.QuadPart;
}

// Milliseconds until the deadline, rounded up.
LONGLONG msUntilDeadline() {
  const LONGLONG left = grid.left(now());
  return (left * 1000 + frequency - 1) / frequency;
}

// A wake-up later than this after its deadline moves the timer's phase back
// onto the grid; below it, lateness is the scheduler's and passes.
constexpr LONGLONG kRealignMs = 2;

void armWaitable() {
  if (!waitable) return;
  const LONGLONG left = grid.left(now());
  // Relative due times, in 100 ns units, run on the system's interrupt
  // clock: a change of the wall clock does not move them.
  LARGE_INTEGER due;
  due.QuadPart = left <= 0 ? -1 : -((left * 10000000) / frequency + 1);
  SetWaitableTimer(waitable, &due, WS_TICK_MS, nullptr, nullptr, FALSE);
}

bool startClock() {
  LARGE_INTEGER f;
  if (!QueryPerformanceFrequency(&f) || f.QuadPart <= 0) return false;
  frequency = f.QuadPart;
  waitable = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
  if (!waitable) waitable = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  if (!waitable) return false;
  grid.start(now(), frequency * WS_TICK_MS / 1000);
  armWaitable();
  return true;
}

// Runs the ticks that are due, if any, and arms the timer for the next:
// woken early (a coarse timer), or off the grid.
void serveClock() {
  LONGLONG late = 0;
  const unsigned long long expired = grid.serve(now(), quitRequested, &late);
  if (expired != 1 || late * 1000 > kRealignMs * frequency) armWaitable();
}

void armModalTimer(HWND hwnd) {
  const LONGLONG ms = msUntilDeadline();
  SetTimer(hwnd, kModalTimer, static_cast<UINT>(ms < USER_TIMER_MINIMUM ? USER_TIMER_MINIMUM : ms), nullptr);
}

}  // namespace

HINSTANCE instance() { return processInstance ? processInstance : GetModuleHandleW(nullptr); }

void registerClass(const wchar_t* name, WNDPROC proc, bool withIcon) {
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  if (GetClassInfoExW(instance(), name, &known)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  if (withIcon) wc.hIcon = appIcon();
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}
bool loopRunning() { return running; }
bool quitting() { return quitRequested; }
int showState() { return processShow; }

void modalLoopEntered(HWND hwnd) {
  ++modalDepth;
  if (running) armModalTimer(hwnd);
}

void modalLoopLeft(HWND hwnd) {
  if (modalDepth > 0) --modalDepth;
  KillTimer(hwnd, kModalTimer);
}

void modalTimer(HWND hwnd) {
  if (!running) return;
  serveClock();
  if (modalDepth > 0) armModalTimer(hwnd);
  else KillTimer(hwnd, kModalTimer);
}

}  // namespace wswin32

namespace wsbackend {

int run(int, char**) {
  using namespace wswin32;
  wscore::startApplication();
  if (quitRequested) return quitStatus;
  running = true;
  // Windows made visible while the start-up built them are shown now, whole.
  wspeer::showTopLevels();
  if (!startClock()) {
    MessageBoxW(nullptr, L"Cannot create the application timer.", L"Quintap", MB_OK | MB_ICONERROR);
    return 1;
  }
  MSG msg;
  while (!quitRequested) {
    const DWORD r = MsgWaitForMultipleObjectsEx(1, &waitable, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (r == WAIT_OBJECT_0) serveClock();
    while (!quitRequested && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      // A flood of messages does not hold the clock back. The counter is
      // read first: asking the timer is a call into the system.
      if (now() >= grid.deadline() && WaitForSingleObject(waitable, 0) == WAIT_OBJECT_0) serveClock();
    }
  }
  running = false;
  return quitStatus;
}

void quit(int status) {
  wswin32::quitRequested = true;
  wswin32::quitStatus = status;
  // An open menu list holds its own loop: end it, so that this one returns.
  EndMenu();
}

}  // namespace wsbackend

int _win_main(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  wswin32::processInstance = instance;
  wswin32::processShow = show;
  // The command line is the game's to ignore, as on Linux.
  return WSGFmainLoop(0, nullptr);
}
