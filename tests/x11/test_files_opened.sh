#!/usr/bin/env bash
# The game reads no file of its own, no environment variable of its own and no
# argument, and writes none: under strace it opens nothing but its libraries,
# the X connection, fonts and what Xlib, FLTK and fontconfig look for by
# design, and creates, changes or removes nothing.
# Usage: test_files_opened.sh QUINTAP WMCLOSE
source "$(dirname "$0")/lib.sh"
GAME=$1
WMCLOSE=$2
src=$(cd "$(dirname "$0")/../.." && pwd)

# Our own code asks for no environment variable of its own and no argument.
# The display system's variables are read in one place, as Xlib reads DISPLAY:
# desktop.cpp's displayVariable, and only for these names.
reads=$(grep -rnE '(^|[^A-Za-z0-9])(fl_getenv|getenv|secure_getenv|environ)\b' "$src"/{app,game,ui,toolkit} \
  --include='*.cpp' --include='*.h' || true)
if grep -v '/toolkit/fltk/desktop\.cpp:' <<<"$reads" | grep .; then
  fail "the game's own code reads the environment"
fi
[ "$(grep -c . <<<"$reads")" -le 1 ] || fail "the environment is read in more than one place: $reads"
names=$(grep -oE 'displayVariable\("?[A-Za-z_]*' "$src/toolkit/fltk/desktop.cpp" | sed 's/^displayVariable(//' | sort -u)
if grep -vxE '"(WAYLAND_DISPLAY|XDG_RUNTIME_DIR|FLTK_BACKEND)|const' <<<"$names" | grep .; then
  fail "the game reads an environment variable of its own"
fi
grep -nE 'argv\[' "$src"/app/*.cpp "$src"/toolkit/*.cpp "$src"/toolkit/fltk/*.cpp && fail "the game reads its arguments"

command -v strace >/dev/null || fail "strace is not installed"
start_xvfb
# -s: whole paths; strace cuts strings at 32 characters by default.
strace -f -qq -s 4096 -e trace=%file,connect -o "$X11_TMP/strace.log" "$GAME" some arguments ignored \
  >"$X11_TMP/app.out" 2>"$X11_TMP/app.err" &
APP_PID=$!
GAME_WIN=$(wait_window "Quintap Ver.1.00")
win_origin "$GAME_WIN"
# Open the About dialog too: it loads the Japanese font. Keys in its text
# (FLTK 1.4 would keep its options in a file of the user's) scroll it.
menu_choose 120 0 2
poll 5 window_id "About..." || fail "the About dialog did not open"
win_origin "$(window_id "About...")"
text_sum() { import -window root -crop "400x400+$((WX + 12))+$((WY + 12))" -depth 8 rgb:- 2>/dev/null | md5sum; }
top=$(text_sum)
# No window manager gives the dialog the keyboard: the test does (apart: a
# key chained after windowfocus is sent to the window, and FLTK drops sent
# events).
xdotool windowfocus --sync "$(window_id "About...")"
xdotool key Down Down Next Next
scrolled() { [ "$(text_sum)" != "$top" ]; }
poll 5 scrolled || fail "keys in the About dialog's text did not scroll it"
# And keys in the main window, handled before the dialog's Close below.
xdotool windowfocus --sync "$GAME_WIN"
xdotool key Tab Down Tab space
dialog_closed() { [ -z "$(window_id "About...")" ]; }
xdotool windowfocus --sync "$(window_id "About...")"
xdotool key Escape
poll 5 dialog_closed || fail "Escape did not close the About dialog"
"$WMCLOSE" "$GAME_WIN"
wait_exit 10

# The trace saw the whole run: the dialog's Japanese font was loaded.
grep -Eq '(ipag|japanese)[^"]*\.(ttf|otf)"' "$X11_TMP/strace.log" || fail "the trace does not show the About dialog's font"

home=${HOME:-/root}
allowed=(
  "$GAME"
  /etc/ld.so.cache /etc/ld.so.preload /lib/ /usr/lib/ /lib64/   # the loader and shared libraries
  /tmp/.X11-unix/ "$home/.Xauthority"                           # the X connection
  "$home/.Xdefaults" "$home/.XCompose" /usr/share/X11/locale/   # Xlib's resources and input method
  /var/cache/libx11/ "$home/.compose-cache"                     # Xlib's compose cache
  /usr/lib/locale/ /usr/share/locale/                           # the C library's locale data
  /etc/fonts/ /usr/share/fontconfig/ /usr/share/fonts/ /usr/local/share/fonts/ /var/cache/fontconfig/
  "$home/.config/fontconfig/" "$home/.cache/fontconfig/" "$home/.fontconfig/" "$home/.fonts"
  "$home/.local/share/fonts" "$home/.fonts.conf"                # fontconfig's configuration and caches
  "$home/.fltk/fltk.org/"                                       # FLTK's own preferences (printing)
  /dev/ /proc/ /sys/                                            # the kernel's views (libraries probe them)
)
# libXcursor looks up the cursor theme for the text's I-beam (and, under FLTK
# 1.4, the window's arrow).
allowed+=(/usr/share/icons/ /usr/share/pixmaps/ "$home/.icons/" "$home/.local/share/icons/")
# FLTK 1.4 brings more libraries, whose own look-ups the game cannot turn off:
# libselinux (through GLib's libmount, under pango) reads the policy's config
# as it loads, and Xlib reads its keysym name list. FLTK's own options file
# is not read. Captured first: grep -q stops reading at its match, and under
# pipefail the writer's SIGPIPE would make the test false.
libraries=$(ldd "$GAME")
if grep -q 'libfltk\.so\.1\.4' <<<"$libraries"; then
  allowed+=(/etc/selinux/ /selinux /usr/share/X11/XKeysymDB)
fi
# Each call's path is its first string (for connect the socket's). fontconfig 2.15
# (Debian 13) asks for the working folder while it reads its configuration, to
# make a relative name in it absolute; getcwd names a folder but opens nothing,
# so it is left out. Any other relative path is the game's own.
paths=$(grep -vE '(^|[^a-z_])getcwd\(|getcwd resumed>' "$X11_TMP/strace.log" \
  | sed -nE 's/^[^"]*"(([^"\\]|\\.)*)".*/\1/p' | sort -u)
bad=$(while IFS= read -r path; do
  [ -n "$path" ] || continue      # fstat of an open descriptor (AT_EMPTY_PATH)
  ok=0
  for a in "${allowed[@]}"; do
    case "$path/" in "$a"*) ok=1; break ;; esac  # a folder itself counts as inside
  done
  [ "$ok" -eq 1 ] || echo "$path"
done <<<"$paths")
[ -z "$bad" ] || fail "the game opened unexpected paths: $bad"
# Nor does it make, change or remove a file anywhere, allowed paths included.
writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|(^|[^a-z_])(mkdir|mkdirat|creat|rename|renameat2?|unlink|unlinkat|rmdir|truncate|link|linkat|symlink|symlinkat)\(' \
  "$X11_TMP/strace.log" | grep -vE '"/dev/(null|tty|dri/[^"]*)"' || true)
[ -z "$writes" ] || fail "the game wrote to the file system: $writes"
grep -E 'connect\(' "$X11_TMP/strace.log" | grep -vE 'AF_UNIX|AF_LOCAL' && fail "a network connection besides the X socket"
echo "PASS"
