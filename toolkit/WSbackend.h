// What the core tells a backend. Each backend library defines these
// functions (the real ones through the shared peer, toolkit/peer.cpp, and
// their own run and quit); the choice is made at link time.
#pragma once

#include "WSCbase.h"

namespace wsbackend {

// The widget has been initialised; its properties follow one by one.
void created(WSCbase* w);
// A property changed value (sensitivity and the text field's top line are
// reported with their own calls).
void changed(WSCbase* w, WSPropertyId id);
void sensitivityChanged(WSCbase* w);
void topLineChanged(WSCtextField* w);
// The blink phase changed: repaint every widget of wsblink::widgets().
void blinkPhaseChanged();
// Show this widget's pending changes at once.
void update(WSCbase* w);
// Raise a dialog that has just been shown (or was already shown).
void popup(WSCdialog* d);
// The model is about to forget this widget (test driver only).
void destroyed(WSCbase* w);
// Opens the display, calls wscore::startApplication, drives the application timer
// and runs the event loop until WSGFquit; returns the status given there.
int run(int argc, char** argv);
void quit(int status);

}  // namespace wsbackend
