// The floor the game is measured against: a bare FLTK window of the game's size
// with the same 51 widgets as plain FLTK widgets and one 250 ms repeating
// timeout. The cells change colour on press, as the game's do.
//   bench_floor                      run until killed
//   bench_floor --blink              also blink a won line's six widgets (five
//                                    cells, a score square) on every second
//                                    timeout: blinking on the timer's grid
//   bench_floor --ticks FILE SECS    also record every timeout (CLOCK_MONOTONIC ns)
//                                    to FILE and exit after SECS seconds
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

const Fl_Color kGrey = fl_rgb_color(0xbe, 0xbe, 0xbe);
const Fl_Color kRed = fl_rgb_color(0xff, 0x00, 0x00);

std::vector<long long> stamps;
long long endAt = 0;
const char* ticksFile = nullptr;
std::vector<Fl_Widget*> blinking;
unsigned long timeouts = 0;

long long nowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void writeTicks() {
  FILE* f = std::fopen(ticksFile, "w");
  if (!f) {
    std::perror(ticksFile);
    std::exit(2);
  }
  for (long long t : stamps) std::fprintf(f, "%lld\n", t);
  std::fclose(f);
}

void onTimeout(void*) {
  if (ticksFile) {
    const long long t = nowNs();
    stamps.push_back(t);
    if (t >= endAt) {
      writeTicks();
      std::exit(0);
    }
  }
  if (!blinking.empty() && ++timeouts % 2 == 0)
    for (Fl_Widget* w : blinking) {
      w->color(w->color() == FL_WHITE ? kRed : FL_WHITE);
      w->redraw();
    }
  Fl::repeat_timeout(0.25, onTimeout);
}

// Fires on the press (the value goes to 1), not on the release: the colour
// change is what the latency probe waits for.
void onCell(Fl_Widget* w, void*) {
  Fl_Button* b = static_cast<Fl_Button*>(w);
  if (!b->value()) return;
  const Fl_Color c = b->color() == kRed ? kGrey : kRed;
  b->color(c);
  b->selection_color(c);
  b->redraw();
}

Fl_Box* square(int x, int y, int size, Fl_Color c) {
  Fl_Box* b = new Fl_Box(FL_UP_BOX, x, y, size, size, nullptr);
  b->color(c);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  const bool blink = argc == 2 && std::strcmp(argv[1], "--blink") == 0;
  if (blink) {
  } else if (argc == 4 && std::strcmp(argv[1], "--ticks") == 0) {
    ticksFile = argv[2];
    const double secs = std::atof(argv[3]);
    stamps.reserve(static_cast<std::size_t>(secs * 4) + 16);
    endAt = nowNs() + static_cast<long long>(secs * 1e9);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--blink | --ticks FILE SECONDS]\n", argv[0]);
    return 2;
  }

  // Widget for widget the game's window: menu area with two menus, the hidden
  // About dialog with its text, 25 cells, the banner, Start!, 10 score squares,
  // two colour squares, three labels, New Game, Exit and a spare label.
  Fl_Window* win = new Fl_Window(240, 460, "Floor");
  Fl_Group* menu = new Fl_Group(0, 0, 240, 25);
  Fl_Menu_Button* level = new Fl_Menu_Button(0, 0, 80, 23, "Game Level");
  level->add("Beginner|Normal|Expert");
  Fl_Menu_Button* about = new Fl_Menu_Button(80, 0, 80, 23, "About...");
  about->add("Quintap|WideStudio");
  menu->end();
  for (int i = 0; i < 25; ++i) {
    Fl_Button* b = new Fl_Button(20 + 40 * (i % 5), 70 + 40 * (i / 5), 40, 40);
    b->color(kGrey);
    b->selection_color(kGrey);
    b->when(FL_WHEN_CHANGED);
    b->callback(onCell);
    if (blink && i >= 10 && i < 15) blinking.push_back(b);
  }
  Fl_Box* banner = new Fl_Box(FL_DOWN_BOX, 20, 310, 200, 25, "Round 1 Ready");
  banner->color(FL_BLACK);
  banner->labelcolor(FL_GREEN);
  new Fl_Button(20, 350, 200, 30, "Start!");
  for (int k = 0; k < 5; ++k) {
    Fl_Box* b = square(20 + 15 * k, 50, 15, kGrey);
    if (blink && k == 0) blinking.push_back(b);
  }
  for (int k = 0; k < 5; ++k) square(205 - 15 * k, 275, 15, kGrey);
  square(195, 40, 25, fl_rgb_color(0, 0, 0xff));
  square(20, 275, 25, kRed);
  new Fl_Box(100, 38, 90, 30, "Computer\n(Beginner)");
  new Fl_Box(50, 275, 55, 25, "You");
  new Fl_Button(20, 390, 130, 30, "New Game");
  new Fl_Button(155, 390, 65, 30, "Exit");
  new Fl_Box(20, 430, 200, 20, "Powered by WideStudio");
  new Fl_Box(2, 27, 120, 20);
  win->end();

  Fl_Window* dialog = new Fl_Window(520, 600, "About...");
  new Fl_Multiline_Output(10, 10, 500, 540);
  dialog->end();

  win->show();
  Fl::add_timeout(0.25, onTimeout);
  return Fl::run();
}
