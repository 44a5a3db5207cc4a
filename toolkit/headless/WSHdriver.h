// The test driver of the headless backend: steps time and input by hand and
// counts what the model asked the backend to do.
#pragma once

#include <cstddef>

#include "toolkit/WSCbase.h"

namespace wsh {

// Forgets every widget, timer procedure and tick; the function registry and
// the init handlers stay (they are filled by static initialisation).
void reset();
// What the main loop does at start: init handlers, then window initialise procedures.
void boot();
// Advances the application timer by n ticks of 250 ms.
void tick(int n = 1);
// Input, through the same model calls the real window uses.
bool press(WSCbase* w);
bool chooseIndex(WSCpulldownMenu* m, std::size_t index);
// Chooses the first item that carries value; false if none does or the menu refuses.
bool chooseValue(WSCpulldownMenu* m, long value);
bool resize(WSCdialog* d, long w, long h);
bool close(WSCdialog* d);

// Counters of backend calls for one widget since it was created.
unsigned long updates(const WSCbase* w);
unsigned long popups(const WSCbase* w);
// Property changes the backend was told of.
unsigned long changes(const WSCbase* w);
// Repaints for a change of the blink phase.
unsigned long blinkRepaints(const WSCbase* w);

}  // namespace wsh
