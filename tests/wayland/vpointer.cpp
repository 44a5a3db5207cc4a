// A pointer for a headless compositor's seat, which has none: creates a
// virtual pointer (wlr-virtual-pointer-unstable-v1), puts it at the given
// point, says "ready" and keeps it alive until the compositor goes away or it
// is stopped. Once it exists, the compositor's own commands (swaymsg seat
// seat0 cursor ...) move it and press its buttons; one-shot clients that make
// a pointer for each click lose clicks.
// Usage: vpointer X Y   (in output pixels of a single output)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <wayland-client.h>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

wl_seat* seat = nullptr;
zwlr_virtual_pointer_manager_v1* manager = nullptr;
int outputW = 0, outputH = 0;

void outputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                    int32_t) {}
void outputMode(void*, wl_output*, uint32_t flags, int32_t w, int32_t h, int32_t) {
  if (flags & WL_OUTPUT_MODE_CURRENT) outputW = w, outputH = h;
}
void outputDone(void*, wl_output*) {}
void outputScale(void*, wl_output*, int32_t) {}
const wl_output_listener outputListener = {outputGeometry, outputMode, outputDone, outputScale, nullptr, nullptr};

void global(void*, wl_registry* r, uint32_t name, const char* iface, uint32_t) {
  if (std::strcmp(iface, wl_seat_interface.name) == 0 && !seat) {
    seat = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 1));
  } else if (std::strcmp(iface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(r, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(iface, wl_output_interface.name) == 0) {
    auto* o = static_cast<wl_output*>(wl_registry_bind(r, name, &wl_output_interface, 2));
    wl_output_add_listener(o, &outputListener, nullptr);
  }
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener = {global, globalRemove};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vpointer X Y\n");
    return 2;
  }
  wl_display* d = wl_display_connect(nullptr);
  if (!d) {
    std::fprintf(stderr, "vpointer: no Wayland compositor\n");
    return 1;
  }
  wl_registry* r = wl_display_get_registry(d);
  wl_registry_add_listener(r, &registryListener, nullptr);
  // The globals, then the outputs' modes.
  wl_display_roundtrip(d);
  wl_display_roundtrip(d);
  if (!seat || !manager || outputW <= 0 || outputH <= 0) {
    std::fprintf(stderr, "vpointer: the compositor offers no seat, output or virtual pointers\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* p = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
  zwlr_virtual_pointer_v1_motion_absolute(p, 0, static_cast<uint32_t>(std::atoi(argv[1])),
                                          static_cast<uint32_t>(std::atoi(argv[2])), static_cast<uint32_t>(outputW),
                                          static_cast<uint32_t>(outputH));
  zwlr_virtual_pointer_v1_frame(p);
  if (wl_display_roundtrip(d) < 0) {
    std::fprintf(stderr, "vpointer: the compositor refused the pointer\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  // Until the compositor goes away (or a signal ends us).
  while (wl_display_dispatch(d) >= 0) {
  }
  return 0;
}
