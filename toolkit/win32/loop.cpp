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
// The system's modal loops (a menu list open, a window being moved or
// sized, a scroll bar or a caption button held, and whatever else the
// system runs on the game's behalf) do not return to this loop until they
// end, and some take nothing but mouse messages meanwhile. Every one still
// takes messages that another thread sends: a watch thread sleeps until
// each deadline has passed by a few milliseconds and, if this loop has not
// served it by then, sends the main window a message that serves the clock
// from inside whichever loop runs. The watch only waits and tells; the game
// runs on this thread alone. While this loop runs, it wakes once a tick and
// sends nothing.
#include <atomic>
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

LONGLONG now() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return c.QuadPart;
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

// --- the watch ---

// How long after a deadline the watch steps in: longer than this loop
// takes to wake for it, so that it sends nothing while this loop runs.
constexpr LONGLONG kWatchSlackMs = 8;

HWND watchTarget = nullptr;
std::atomic<LONGLONG> watchedDeadline{0};
std::atomic<bool> watchSent{false};
std::atomic<bool> watchStop{false};

void publishDeadline() { watchedDeadline.store(grid.deadline()); }

// Runs the ticks that are due, if any, and arms the timer for the next:
// woken early (a coarse timer), or off the grid.
// Never inside itself: a procedure of the tick that made the system take
// messages would otherwise run the next tick half-way through its own.
bool serving = false;
void serveClock() {
  if (serving) return;
  serving = true;
  LONGLONG late = 0;
  const unsigned long long expired = grid.serve(now(), quitRequested, &late);
  if (expired != 1 || late * 1000 > kRealignMs * frequency) armWaitable();
  publishDeadline();
  serving = false;
}

// Sleeps, which under Wine costs no call to its server, until the deadline
// it watches has passed by the slack; sends if it is still unserved, then
// watches the next one.
DWORD WINAPI watch(void*) {
  LONGLONG watching = watchedDeadline.load();
  while (!watchStop.load()) {
    const LONGLONG t = now(), due = watching + kWatchSlackMs * frequency / 1000;
    if (t < due) {
      Sleep(static_cast<DWORD>(((due - t) * 1000 + frequency - 1) / frequency));
      continue;
    }
    const LONGLONG d = watchedDeadline.load();
    if (d != watching) {
      // Served: on to the deadline the loop set.
      watching = d;
      continue;
    }
    // The loop is held up: once, until the message is served.
    if (!watchSent.exchange(true)) SendNotifyMessageW(watchTarget, kClockMessage, 0, 0);
    watching += grid.tick();
  }
  return 0;
}

void startWatch() {
  Surface* main = mainSurface();
  if (!main || !main->hwnd) return;
  watchTarget = main->hwnd;
  publishDeadline();
  if (HANDLE t = CreateThread(nullptr, 64 * 1024, watch, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr))
    CloseHandle(t);
}

}  // namespace

HINSTANCE instance() { return processInstance ? processInstance : GetModuleHandleW(nullptr); }

bool registerClass(const wchar_t* name, WNDPROC proc, bool withIcon) {
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  if (GetClassInfoExW(instance(), name, &known)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  if (withIcon) {
    // At the system's dpi; each window sets its own for its monitor.
    const unsigned dpi = dpiOf(nullptr);
    wc.hIcon = appIcon(iconSize(false, dpi));
    wc.hIconSm = appIcon(iconSize(true, dpi));
  }
  wc.lpszClassName = name;
  return RegisterClassExW(&wc) != 0;
}

void fatal(const wchar_t* what) {
  MessageBoxW(nullptr, what, L"Quintap", MB_OK | MB_ICONERROR);
  ExitProcess(1);
}
bool loopRunning() { return running; }
bool quitting() { return quitRequested; }
int showState() { return processShow; }

void clockMessage() {
  watchSent.store(false);
  // The loop may have served it meanwhile.
  if (running && now() >= grid.deadline()) serveClock();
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
  if (!startClock()) fatal(L"Cannot create the application timer.");
  startWatch();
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
  // The watch sleeps on; the process's end ends it.
  watchStop.store(true);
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
