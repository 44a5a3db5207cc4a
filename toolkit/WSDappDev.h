// Application start-up, the application timer and the main-loop entry.
#pragma once

#include <string>
#include <vector>

// The application timer: one 250 ms tick; each procedure runs every `period`
// ticks, for ever, in registration order when several fall due together.
using WSTimerProc = void (*)(unsigned char, void*);
constexpr long WS_TICK_MS = 250;

class WSDtimer {
public:
  // Returns an id for the procedure (its registration index).
  long addTimerProc(WSTimerProc proc, long period, void* data);
  // Ticks have passed: one, or more at once after a late wake-up. Each
  // procedure that fell due among them runs once, and its next run comes a
  // whole period after that one: missed runs are dropped, never made up.
  // Then the blink phase advances. Called by the backend's clock or a test
  // driver.
  void tick(unsigned long elapsed = 1);
  unsigned long getTicks() const { return ticks_; }
  std::size_t procCount() const { return procs_.size(); }
  long period(std::size_t i) const { return procs_[i].period; }
  WSTimerProc proc(std::size_t i) const { return procs_[i].proc; }
  // Forgets every procedure and the tick count (test driver).
  void clear();

private:
  struct Entry {
    WSTimerProc proc;
    long period;
    long left;  // ticks until it is due
    void* data;
  };
  std::vector<Entry> procs_;
  unsigned long ticks_ = 0;
};
WSDtimer* WSGIappTimer();

using WSInitHandler = void (*)();

class WSDappDev {
public:
  // Handlers run once, in order of registration, when the main loop starts.
  static void setInitHandler(WSInitHandler handler);
  static const std::vector<WSInitHandler>& initHandlers();
  void setInstanceName(const char* name) { instanceName_ = name ? name : ""; }
  const std::string& getInstanceName() const { return instanceName_; }
  // The application's icon as XPM data in the subset of toolkit/xpm.h, kept
  // by pointer (static data); the backend gives it to the main windows. Null:
  // no icon.
  void setIcon(const char* const* xpm) { icon_ = xpm; }
  const char* const* getIcon() const { return icon_; }

private:
  std::string instanceName_;
  const char* const* icon_ = nullptr;
};
WSDappDev* WSGIappDev();

// Encoding numbers: 21 means application strings are Shift-JIS (code page 932).
constexpr long WS_ENCODING_SJIS = 21;

class WSClocaleSet {
public:
  void setDefaultEncoding(long encoding) { encoding_ = encoding; }
  long getDefaultEncoding() const { return encoding_; }

private:
  long encoding_ = 0;
};
WSClocaleSet* WSGIappLocaleSet();

void WSGFdeviceInitialize();

// Fonts: "height,width,escapement,orientation,weight,italic,underline,strikeout,
// charset,outprecision,clipprecision,quality,pitchandfamily,face"; the table
// ends at its first null entry.
void WSGFloadFontData(const char* const* table);
// Cursors: "number   NAME"; the table ends at its first null entry.
void WSGFloadMouseCursorData(const char* const* table);

// The main-loop entry: hands the process arguments to the backend, returns
// the process status.
int WSGFmainLoop(int argc, char** argv);
// Ends the main loop; WSGFmainLoop returns status.
void WSGFquit(int status);

// What the start-up above leaves for the backends and tests.
namespace wscore {

bool deviceInitialized();
// The procedures registered when the device was initialised: the start-up
// settings come after every registration.
const std::vector<std::string>& functionsAtDeviceInitialize();

struct FontSpec {
  int height;
  int weight;
  int charset;
  std::string face;  // UTF-8
  // All thirteen numbers as the table gives them, in LOGFONT's order.
  int numbers[13] = {};
};
const std::vector<FontSpec>& fonts();

struct CursorSpec {
  int number;
  std::string name;
};
const std::vector<CursorSpec>& cursors();

// Runs the init handlers, then the initialise procedures of every top-level
// window. Called by the backend's main loop once its display is open.
void startApplication();

}  // namespace wscore
