// The application timer's clock as every real backend runs it: deadlines on
// a drift-free grid (each the previous one plus a tick), and the rule for a
// wake-up that comes late. Backends read their own clock, in whatever units
// it counts, and hand the reading here; nothing in this file waits or arms.
#pragma once

namespace wsclock {

// The late-run rule. Ticks happen on the grid only: a wake-up that finds
// more than one tick gone by (a stopped process, a suspended machine, a slow
// server) runs nothing, and the next one, whatever its own lateness, runs
// each procedure that fell due meanwhile once (WSDtimer::tick with every
// tick counted). Running at the late wake-up would put a tick just before
// the next; running every missed tick would be a burst with no events
// between: the game promises at most one move a tick.
class LateRun {
public:
  // `expired` grid deadlines have passed since the last call (at least 1).
  // Returns how many ticks the application timer is to be told of now, 0
  // for none. While quitting nothing runs.
  unsigned long take(unsigned long long expired, bool quitting);
  // Calls take and hands what it gives to the application timer.
  void serve(unsigned long long expired, bool quitting);

private:
  unsigned long long missed_ = 0;
};

// A grid of deadlines in a backend's clock units (performance counts,
// milliseconds, ...) with the late-run rule on top: for a clock that is
// read, not one that counts its expirations itself.
class Grid {
public:
  // One tick in the clock's units (at least 1); the first deadline comes one
  // tick after `now`.
  void start(long long now, long long tickUnits);
  // The clock reads `now`: runs the ticks that are due under the late-run
  // rule. Returns how many deadlines passed (0 when woken early) and, in
  // *late, how far past the earliest of them `now` is.
  unsigned long long serve(long long now, bool quitting, long long* late = nullptr);
  long long deadline() const { return deadline_; }
  long long tick() const { return tick_; }
  // Units left until the next deadline, 0 when it has passed.
  long long left(long long now) const { return deadline_ > now ? deadline_ - now : 0; }

private:
  long long tick_ = 1;
  long long deadline_ = 0;
  LateRun rule_;
};

}  // namespace wsclock
