// The clock's grid and late-run rule (clock.h).
#include "toolkit/clock.h"

#include "toolkit/WSDappDev.h"

namespace wsclock {

unsigned long LateRun::take(unsigned long long expired, bool quitting) {
  if (expired == 0) return 0;
  // Once deferred, the next wake-up runs whatever its lateness: a machine
  // that is late at every wake-up still gets its ticks.
  const bool deferred = missed_ > 0;
  missed_ += expired;
  if ((expired > 1 && !deferred) || quitting) return 0;
  const unsigned long long elapsed = missed_;
  missed_ = 0;
  return static_cast<unsigned long>(elapsed);
}

void LateRun::serve(unsigned long long expired, bool quitting) {
  if (const unsigned long n = take(expired, quitting)) WSGIappTimer()->tick(n);
}

void Grid::start(long long now, long long tickUnits) {
  tick_ = tickUnits > 0 ? tickUnits : 1;
  deadline_ = now + tick_;
}

unsigned long long Grid::serve(long long now, bool quitting, long long* late) {
  if (late) *late = now >= deadline_ ? now - deadline_ : 0;
  if (now < deadline_) return 0;
  const unsigned long long expired = 1 + static_cast<unsigned long long>((now - deadline_) / tick_);
  deadline_ += static_cast<long long>(expired) * tick_;
  rule_.serve(expired, quitting);
  return expired;
}

}  // namespace wsclock
