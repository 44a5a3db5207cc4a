// Start-up: init handlers, settings, font and cursor tables, the application
// timer, and the hand-over to the backend's main loop.
#include "WSDappDev.h"

#include <cstdlib>
#include <cstring>

#include "WSCbase.h"
#include "WScheck.h"
#include "WSbackend.h"
#include "blink.h"

namespace {

// Construct-on-first-use: the game's static start-up settings run before this
// file's statics may exist.
std::vector<WSInitHandler>& handlers() {
  static std::vector<WSInitHandler> h;
  return h;
}
std::vector<wscore::FontSpec>& fontTable() {
  static std::vector<wscore::FontSpec> f;
  return f;
}
std::vector<wscore::CursorSpec>& cursorTable() {
  static std::vector<wscore::CursorSpec> c;
  return c;
}
bool& deviceReady() {
  static bool ready = false;
  return ready;
}

std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

}  // namespace

// --- timer ---

long WSDtimer::addTimerProc(WSTimerProc proc, long period, void* data) {
  WS_CHECK(proc, "timer procedure is null");
  WS_CHECK(period >= 1, "timer period %ld is not a whole number of ticks", period);
  procs_.push_back({proc, period, period, data});
  return static_cast<long>(procs_.size() - 1);
}

void WSDtimer::tick(unsigned long elapsed) {
  if (elapsed == 0) return;
  ticks_ += elapsed;
  // Procedures added by a procedure start counting from the next tick.
  const std::size_t n = procs_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = procs_[i];
    const unsigned long left = static_cast<unsigned long>(e.left);
    if (elapsed < left) {
      e.left -= static_cast<long>(elapsed);
      continue;
    }
    // Missed runs are dropped, and a late run restarts the period: the next
    // run is a whole period after this one, so nothing (a one-second banner,
    // say) ever runs again sooner than its period. Procedures with the same
    // period stay together, so their order on a shared tick holds.
    e.left = e.period;
    e.proc(static_cast<unsigned char>(i), e.data);
  }
  if (wsblink::advance(elapsed)) wsbackend::blinkPhaseChanged();
}

void WSDtimer::clear() {
  procs_.clear();
  ticks_ = 0;
}

WSDtimer* WSGIappTimer() {
  static WSDtimer timer;
  return &timer;
}

// --- application ---

void WSDappDev::setInitHandler(WSInitHandler handler) {
  WS_CHECK(handler, "init handler is null");
  handlers().push_back(handler);
}

const std::vector<WSInitHandler>& WSDappDev::initHandlers() { return handlers(); }

WSDappDev* WSGIappDev() {
  static WSDappDev dev;
  return &dev;
}

WSClocaleSet* WSGIappLocaleSet() {
  static WSClocaleSet locale;
  return &locale;
}

std::vector<std::string>& functionsAtStart() {
  static std::vector<std::string> names;
  return names;
}

void WSGFdeviceInitialize() {
  deviceReady() = true;
  functionsAtStart() = wscore::functionNames();
}
bool wscore::deviceInitialized() { return deviceReady(); }
const std::vector<std::string>& wscore::functionsAtDeviceInitialize() { return functionsAtStart(); }

void WSGFloadFontData(const char* const* table) {
  fontTable().clear();
  for (int i = 0; table && table[i]; ++i) {
    // Thirteen numbers, then the face name (which may itself hold no comma).
    std::string line = table[i];
    std::vector<std::string> f;
    std::size_t pos = 0;
    for (int k = 0; k < 13; ++k) {
      std::size_t comma = line.find(',', pos);
      WS_CHECK(comma != std::string::npos, "font entry %d is not a font description: %s", i, table[i]);
      f.push_back(line.substr(pos, comma - pos));
      pos = comma + 1;
    }
    wscore::FontSpec spec{std::atoi(f[0].c_str()), std::atoi(f[4].c_str()), std::atoi(f[8].c_str()),
                          trim(line.substr(pos))};
    for (int k = 0; k < 13; ++k) spec.numbers[k] = std::atoi(f[k].c_str());
    fontTable().push_back(spec);
  }
}

const std::vector<wscore::FontSpec>& wscore::fonts() { return fontTable(); }

void WSGFloadMouseCursorData(const char* const* table) {
  cursorTable().clear();
  for (int i = 0; table && table[i]; ++i) {
    char* end = nullptr;
    long number = std::strtol(table[i], &end, 10);
    WS_CHECK(end != table[i], "cursor entry %d has no number: %s", i, table[i]);
    cursorTable().push_back({static_cast<int>(number), trim(end)});
  }
}

const std::vector<wscore::CursorSpec>& wscore::cursors() { return cursorTable(); }

void wscore::startApplication() {
  for (WSInitHandler h : handlers()) h();
  // Windows report themselves initialised once everything is built.
  const std::vector<WSCbase*> built = wscore::widgets();
  for (WSCbase* w : built)
    if (w->getClass() == wscore::WidgetClass::mainWindow && !w->getParent()) w->runProcedures(WSEV_INITIALIZE);
}

int WSGFmainLoop(int argc, char** argv) { return wsbackend::run(argc, argv); }

void WSGFquit(int status) { wsbackend::quit(status); }
