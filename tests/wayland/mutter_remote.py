#!/usr/bin/env python3
"""The pointer and the pictures of the tests under mutter.

A RemoteDesktop session of mutter's, linked to a ScreenCast session of its
primary monitor, held for as long as this runs (mutter closes a session whose
D-Bus peer goes away, so one call per process would not do). Commands on
stdin, one a line; each answers one line on stdout, "ok" or "error: WHY":
  move X Y      the pointer to (X, Y) of the monitor, in its pixels
  press | release   the left button
  shot FILE     one frame of the monitor as PNG (gst-launch-1.0 from pipewire)
It prints "ready" once the stream is up. Run inside mutter's session bus.
With --scale S it only puts the monitor at scale S and ends.
"""
import subprocess
import sys

from gi.repository import Gio, GLib

RD = "org.gnome.Mutter.RemoteDesktop"
SC = "org.gnome.Mutter.ScreenCast"
BTN_LEFT = 0x110

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)


def call(name, path, iface, method, args=None, reply=None):
    result = bus.call_sync(name, path, iface, method, args,
                           GLib.VariantType(reply) if reply else None,
                           Gio.DBusCallFlags.NONE, 10000, None)
    return result.unpack() if result is not None else ()


def apply_scale(scale):
    """Puts the first monitor at this scale (DisplayConfig), for as long as mutter runs."""
    dc = "org.gnome.Mutter.DisplayConfig"
    path = "/org/gnome/Mutter/DisplayConfig"
    serial, monitors, _, _ = call(dc, path, dc, "GetCurrentState", None,
                                  "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})")
    spec, modes, _ = monitors[0]
    mode = next(m for m in modes if m[6].get("is-current"))
    if not any(abs(s - scale) < 0.01 for s in mode[5]):
        raise SystemExit("scale %g is not one of %s for %dx%d" % (scale, mode[5], mode[1], mode[2]))
    call(dc, path, dc, "ApplyMonitorsConfig",
         GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (serial, 1, [(0, 0, scale, 0, True, [(spec[0], mode[0], {})])], {})))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--scale":
        apply_scale(float(sys.argv[2]))
        return 0
    session = {}

    def open_session():
        """A RemoteDesktop session and its ScreenCast stream; the old ones stopped."""
        if session:
            try:
                call(RD, session["rd"], RD + ".Session", "Stop")
            except GLib.Error:
                pass
        (rd,) = call(RD, "/org/gnome/Mutter/RemoteDesktop", RD, "CreateSession", None, "(o)")
        (sid,) = call(RD, rd, "org.freedesktop.DBus.Properties", "Get",
                      GLib.Variant("(ss)", (RD + ".Session", "SessionId")), "(v)")
        (sc,) = call(SC, "/org/gnome/Mutter/ScreenCast", SC, "CreateSession",
                     GLib.Variant("(a{sv})", ({"remote-desktop-session-id": GLib.Variant("s", sid)},)), "(o)")
        # The pointer drawn into the frames (cursor-mode 1): moving it makes a
        # frame where nothing else changes, which a new stream may wait for.
        (stream,) = call(SC, sc, SC + ".Session", "RecordMonitor",
                         GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 1)})), "(o)")
        nodes = []
        bus.signal_subscribe(SC, SC + ".Stream", "PipeWireStreamAdded", stream, None,
                             Gio.DBusSignalFlags.NONE, lambda *a: nodes.append(a[5].unpack()[0]))
        call(RD, rd, RD + ".Session", "Start")
        context = GLib.MainContext.default()
        timed_out = []
        GLib.timeout_add(10000, lambda: timed_out.append(1))
        while not nodes and not timed_out:
            context.iteration(True)
        if not nodes:
            raise RuntimeError("no pipewire stream within 10 s")
        session.update(rd=rd, stream=stream, node=nodes[0])

    try:
        open_session()
    except (RuntimeError, GLib.Error) as e:
        print("error: %s" % e, flush=True)
        return 1

    def pointer(method, args):
        call(RD, session["rd"], RD + ".Session", method, args)

    at = [0.0, 0.0]

    def move(x, y):
        pointer("NotifyPointerMotionAbsolute", GLib.Variant("(sdd)", (session["stream"], x, y)))

    def shot(path):
        """One frame as PNG; the pointer nudged by a pixel and back while it waits."""
        why = ""
        for attempt in range(4):
            if attempt == 2:
                # A stream that gave nothing twice (seen on a loaded machine): a new one.
                open_session()
                move(at[0], at[1])
            gst = subprocess.Popen(["gst-launch-1.0", "-q", "pipewiresrc", "path=%d" % session["node"],
                                    "num-buffers=1",
                                    "!", "videoconvert", "!", "pngenc", "!", "filesink", "location=" + path],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            for tick in range(40):
                try:
                    gst.wait(timeout=0.2)
                    break
                except subprocess.TimeoutExpired:
                    move(at[0] + tick % 2, at[1])
            move(at[0], at[1])
            if gst.poll() is None:
                gst.kill()
                gst.wait()
                why = "no frame within 8 s"
                continue
            if gst.returncode == 0:
                return
            why = gst.stderr.read().decode(errors="replace").strip()
        raise RuntimeError("gst-launch-1.0: " + why)

    # The first event after the session starts is lost.
    move(0.0, 0.0)
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        try:
            if words[0] == "move":
                at[:] = [float(words[1]), float(words[2])]
                move(at[0], at[1])
            elif words[0] in ("press", "release"):
                pointer("NotifyPointerButton", GLib.Variant("(ib)", (BTN_LEFT, words[0] == "press")))
            elif words[0] == "shot":
                shot(words[1])
            else:
                raise ValueError("unknown command " + words[0])
            print("ok", flush=True)
        except Exception as e:  # one answer a line, whatever went wrong
            print("error: %s" % e, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
