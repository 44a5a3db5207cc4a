// The dialog's rules every real backend follows: its cancel button, the
// smallest size the user may give it, where its children fit, and the size
// it takes on the screen. Sizes in logical pixels unless said otherwise;
// "units" are the backend's screen units, px and logical its conversions.
#pragma once

#include <functional>
#include <string>

#include "toolkit/WSCbase.h"

namespace wsdialog {

constexpr int kButtonW = 80, kButtonH = 26, kButtonGap = 8;
constexpr int kMinW = 160, kMinH = 120;
// Between the dialog's frame and the main window's.
constexpr int kBesideGap = 16;

// A backend's conversions, of one window's scale.
using Px = std::function<int(long)>;
using Logical = std::function<long(int)>;

struct Box {
  int x, y, w, h;
};

// The cancel button's text: the model's, else "Cancel" (application string,
// for the backend's conversion).
std::string cancelLabel(const WSCbase* dialog);
// The cancel button, centred at the foot of a client area of w x h units.
Box buttonBox(int w, int h, const Px& px);
// A child at (x, y) of size w x h units keeps the margins its left and top
// edges give it and stays above the button (whose top is buttonTop), also
// where the dialog is kept smaller than the model says; never below 1 x 1.
Box fitChild(Box child, int clientW, int buttonTop, const Px& px);
// One side of the dialog on the screen: the model's size `model`, in units;
// a size the user gave (now, in units) reads back as the model's, which
// holds it rounded to logical pixels, and keeps its units. Never more than
// `room` (the work area less the frame), never below 1: the model and the
// game keep the size they set.
int sideOnScreen(long model, int now, int room, const Px& px, const Logical& logical);

}  // namespace wsdialog
