// A pointer for a headless kwin, which has no input devices: KWin's
// fake-input protocol (org_kde_kwin_fake_input, allowed to any client under
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1). Reads commands on stdin, one a line,
// and answers each with "ok" once kwin has taken it (or "error: WHY"):
//   move X Y          the pointer to (X, Y) in the screen's logical pixels
//   press | release   the left button
// Says "ready" first.
// Usage: kpointer
#include <linux/input-event-codes.h>

#include <cstdio>
#include <cstring>

#include <wayland-client.h>

#include "fake-input-client-protocol.h"

namespace {

org_kde_kwin_fake_input* input = nullptr;

void global(void*, wl_registry* r, uint32_t name, const char* iface, uint32_t version) {
  // Absolute motion came with version 3.
  if (std::strcmp(iface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3)
    input = static_cast<org_kde_kwin_fake_input*>(wl_registry_bind(r, name, &org_kde_kwin_fake_input_interface, 3));
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener = {global, globalRemove};

}  // namespace

int main() {
  wl_display* d = wl_display_connect(nullptr);
  if (!d) {
    std::fprintf(stderr, "kpointer: no Wayland compositor\n");
    return 1;
  }
  wl_registry* r = wl_display_get_registry(d);
  wl_registry_add_listener(r, &registryListener, nullptr);
  wl_display_roundtrip(d);
  if (!input) {
    std::fprintf(stderr, "kpointer: the compositor offers no fake input (version 3)\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(input, "Quintap tests", "clicks for the real-window tests");
  if (wl_display_roundtrip(d) < 0) {
    std::fprintf(stderr, "kpointer: the compositor refused fake input\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  char line[128];
  while (std::fgets(line, sizeof line, stdin)) {
    double x = 0, y = 0;
    if (std::sscanf(line, "move %lf %lf", &x, &y) == 2)
      org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_double(x), wl_fixed_from_double(y));
    else if (std::strncmp(line, "press", 5) == 0)
      org_kde_kwin_fake_input_button(input, BTN_LEFT, 1);
    else if (std::strncmp(line, "release", 7) == 0)
      org_kde_kwin_fake_input_button(input, BTN_LEFT, 0);
    else {
      std::printf("error: unknown command\n");
      std::fflush(stdout);
      continue;
    }
    std::printf(wl_display_roundtrip(d) < 0 ? "error: the compositor went away\n" : "ok\n");
    std::fflush(stdout);
  }
  return 0;
}
