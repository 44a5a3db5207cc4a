// Test fixture and helpers: every test gets a freshly booted game in-process on
// the headless backend, and steps it tick by tick and click by click.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "toolkit/ws.h"

namespace harness {

// Ticks of 250 ms per countdown tick; countdown ticks fall on every fourth
// tick counted from boot, and run before the battle tick of the same tick.
constexpr int kCountdownPeriod = 4;

// Forgets every widget and timer, puts every game global back to its value at
// load, then starts the application as the main loop does.
void freshGame();

std::string banner();
unsigned long now();  // ticks since boot
void tick(int n = 1);
// Ticks up to and including the next countdown tick.
void nextCountdown();
// n countdown ticks.
void countdowns(int n);

bool hasColour(const WSCbase* w, const char* colour);
bool blinking(const WSCbase* w);
long det(const WSCbase* w);
long gradation(const WSCbase* w);
bool allCells(bool (*pred)(int i));

bool pressCell(int i);
bool pressStart();
bool pressNewGame();
bool pressExit();
bool chooseLevel(long value);

// Countdown ticks until done() holds. After `limit` of them the test fails
// (naming what never came) and the stepping stops: false.
bool countdownsUntil(const std::function<bool()>& done, const char* what, int limit = 20);
// To the next ready banner ("Round n Ready").
void toReady();
// Presses Start! and counts down to the tick that shows "Start!" (the battle's
// first tick, on which the computer already made its first move).
void toBattle();
// Between battle ticks: breaks every line in which the computer holds four
// cells, by taking one of them for the player (never completing a player line).
// Unless told it may, the cells must take the presses.
void blockComputer(bool mayBeLocked = false);
// Plays on with the computer blocked until the countdown shows "0" (time-up).
void toTimeUp();
// Sets the computer's target line and restarts its walk (after Start!).
void setTarget(int lineIndex);
// Makes the cell the player's, pressing it unless it already is.
void own(int cell);
// In a battle: takes back the computer's cells (each pressed twice, to neutral)
// and sets its target line, as if it had chosen that line at Start!.
void retarget(int lineIndex);
// The player takes these cells (each must be neutral or the computer's).
void take(std::initializer_list<int> cells);

}  // namespace harness

class Game : public ::testing::Test {
protected:
  void SetUp() override { harness::freshGame(); }
};
