#!/usr/bin/env bash
# On Wayland too the game reads no file of its own: under strace it opens
# nothing but its libraries, the compositor's socket, fonts, the keyboard
# and cursor data and what FLTK, libdecor and fontconfig look for by design,
# with the About dialog opened (its Japanese font) and closed by the
# compositor's close request. It connects to nothing else.
# Usage: test_files_opened.sh QUINTAP VPOINTER SKIP-REASON
source "$(dirname "$0")/lib.sh"
command -v strace >/dev/null || fail "strace is not installed (scripts/deps.sh test)"

start_sway 1
# libdecor loads the decoration plugin of the highest priority installed:
# GTK's, where it is, reads GTK's settings, themes and MIME data by design
# (the README's figures). The package recommends the cairo plugin; that one
# is what the game is checked with, where installed, else none.
plugins=$WL_TMP/plugins
mkdir "$plugins"
for dir in /usr/lib/*/libdecor/plugins-1; do
  [ -e "$dir/libdecor-cairo.so" ] && ln -s "$dir/libdecor-cairo.so" "$plugins/"
done
export LIBDECOR_PLUGIN_DIR=$plugins
# -s: whole paths; strace cuts strings at 32 characters by default.
QUINTAP_WRAPPER="strace -f -qq -s 4096 -e trace=%file,connect -o $WL_TMP/strace.log" open_game
open_list "$ABOUT_MENU"
click $((WX + ABOUT_MENU)) $((WY + 35))
poll 5 window_info "About..." || fail "the About dialog did not open"
# The dialog has drawn its text (and so loaded the font) once its white area shows.
dialog_drawn() { read -r dx dy _ < <(window_info "About...") && has_colour $((dx + 100)) $((dy + 100)) 50 50 ffffff 500; }
poll 5 dialog_drawn || fail "the dialog shows no text area"
swaymsg -q "[con_id=$(window_info "Quintap Ver.1.00" | cut -d' ' -f6)] kill" || fail "sway could not ask the window to close"
wait_exit 10

grep -Eq '(ipag|japanese)[^"]*\.(ttf|otf)"' "$WL_TMP/strace.log" || fail "the trace does not show the About dialog's font"

home=${HOME:-/root}
allowed=(
  "$GAME"
  /etc/ld.so.cache /etc/ld.so.preload /lib/ /usr/lib/ /lib64/   # the loader and shared libraries
  "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"                           # the compositor
  /usr/lib/locale/ /usr/share/locale/                           # the C library's locale data
  /etc/fonts/ /usr/share/fontconfig/ /usr/share/fonts/ /usr/local/share/fonts/ /var/cache/fontconfig/
  "$home/.config/fontconfig/" "$home/.cache/fontconfig/" "$home/.fontconfig/" "$home/.fonts"
  "$home/.local/share/fonts" "$home/.fonts.conf"                # fontconfig's configuration and caches
  /usr/share/X11/xkb/ /etc/xkb/ "$home/.config/xkb/" "$home/.xkb/"  # libxkbcommon's include path (keymaps)
  /usr/share/X11/locale/ "$home/.XCompose" "$home/.config/XCompose"  # compose tables
  /usr/share/icons/ /usr/share/pixmaps/ /usr/share/cursors/ "$home/.icons/" "$home/.cursors/"
  "$home/.local/share/icons/"                                   # the cursor theme (libwayland-cursor)
  "$XDG_RUNTIME_DIR/bus"                                        # the session bus, asked for the desktop's settings
  /etc/selinux/ /selinux                                        # libselinux, loaded under pango, reads its config
  /dev/ /proc/ /sys/                                            # the kernel's views (libraries probe them)
)
allowed+=("$plugins")                                           # libdecor's plugins
paths=$(grep -vE '(^|[^a-z_])getcwd\(|getcwd resumed>' "$WL_TMP/strace.log" \
  | sed -nE 's/^[^"]*"(([^"\\]|\\.)*)".*/\1/p' | tr -s / | sort -u)
bad=$(while IFS= read -r path; do
  [ -n "$path" ] || continue
  ok=0
  for a in "${allowed[@]}"; do
    case "$path/" in "$a"*) ok=1; break ;; esac
  done
  [ "$ok" -eq 1 ] || echo "$path"
done <<<"$paths")
[ -z "$bad" ] || fail "the game opened unexpected paths: $bad"
others=$(grep -E 'connect\(' "$WL_TMP/strace.log" | grep -vE "\"$XDG_RUNTIME_DIR/($WAYLAND_DISPLAY|bus)\"" || true)
[ -z "$others" ] || fail "a connection besides the compositor's socket and the session bus: $others"
echo "PASS"
