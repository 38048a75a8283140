#!/usr/bin/env bash
# The window under a window manager (openbox), as xdotool handles it: a quick click in the
# resize band is a click and leaves no resize behind, a drag from it resizes, the window stops
# at its smallest size; a close request while a dialog is open ends the program; while one
# dialog is open no other opens.
#
#   window_manager_test.sh KOBALUX READ_DISPLAY CLOSE_WINDOW
#
# Exits 77 (skipped) only when no X server can be started.
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

if [ "${1:-}" != --inside ] && [ $# -ne 3 ]; then
    echo "usage: $0 KOBALUX READ_DISPLAY CLOSE_WINDOW" >&2
    exit 2
fi
x_session_enter "$@"
kobalux=${ARGS[0]} read_display=${ARGS[1]} close_window=${ARGS[2]}
trap 'status=$?; [ $status -eq 0 ] || report_failure' EXIT
start_window_manager

# The keys reach the program: F11 puts it in full screen and back where it was. (Each time
# the window has the keyboard again before the next key: openbox gives it back once the window
# has been mapped in its new form.)
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
keys_reach_it() {
    local before="$X,$Y ${WIDTH}x$HEIGHT"
    wait_for 5 has_focus || fail "$1: the window does not have the keyboard"
    xdotool key F11
    full_screen() { geometry; [ "${WIDTH}x$HEIGHT" = "$Screen" ]; }
    wait_for 10 full_screen || fail "$1: F11 did not reach the window (${WIDTH}x$HEIGHT)"
    wait_for 5 has_focus || fail "$1: the window in full screen does not have the keyboard"
    xdotool key F11
    back() { geometry; [ "$X,$Y ${WIDTH}x$HEIGHT" = "$before" ]; }
    wait_for 10 back || fail "$1: back from full screen at $X,$Y ${WIDTH}x$HEIGHT, not $before"
}
# The pointer goes elsewhere with no button held; the window must not follow it.
wander() {
    xdotool mousemove 40 40 sleep 0.3 mousemove 900 700 sleep 0.3 mousemove 200 900 sleep 0.5
}

start_kobalux
geometry
normal="$X,$Y ${WIDTH}x$HEIGHT"
menu=$((HEIGHT - $(client; echo "$client_height")))

# Quick clicks (press and release at once) on the edges and corners of the band.
for spot in "right $((WIDTH - 3)) $((HEIGHT / 2))" "bottom $((WIDTH / 2)) $((HEIGHT - 3))" \
    "top-left 2 $((menu + 2))" "left 5 $((HEIGHT / 2))"; do
    read -r name x y <<<"$spot"
    xdotool mousemove --window "$wid" "$x" "$y" click 1
    wander
    geometry
    [ "$X,$Y ${WIDTH}x$HEIGHT" = "$normal" ] ||
        fail "a click in the band ($name) left the window at $X,$Y ${WIDTH}x$HEIGHT, not $normal"
    keys_reach_it "after a click in the band ($name)"
done
echo "clicks in the band: no resize, the keys still reach the window"

# A drag so quick that the button is up before the window manager takes the pointer.
for ((i = 0; i < 3; i++)); do
    geometry
    xdotool mousemove --window "$wid" $((WIDTH - 3)) $((HEIGHT / 2)) mousedown 1 \
        mousemove_relative -- -20 0 mouseup 1
    sleep 0.5
    geometry
    after="${WIDTH}x$HEIGHT"
    wander
    geometry
    [ "${WIDTH}x$HEIGHT" = "$after" ] || fail "after a quick drag the window followed the pointer to ${WIDTH}x$HEIGHT"
done
keys_reach_it "after quick drags"
echo "quick drags: the window does not follow the pointer afterwards"

# A drag as a hand makes it: the right edge 120 pixels to the left, in steps.
xdotool windowsize "$wid" 1000 860
sleep 0.5
geometry
width=$WIDTH
xdotool mousemove --window "$wid" $((WIDTH - 3)) $((HEIGHT / 2)) mousedown 1
for ((i = 0; i < 12; i++)); do
    xdotool sleep 0.05 mousemove_relative -- -10 0
done
xdotool sleep 0.3 mouseup 1
sleep 0.5
geometry
[ "$WIDTH" -le $((width - 100)) ] && [ "$WIDTH" -ge $((width - 120)) ] ||
    fail "a drag of 120 pixels from the right edge made the window $WIDTH wide, from $width"
echo "drag: $width to $WIDTH pixels wide"

# Dragged to its top-left corner, the window stops at its smallest size.
xdotool mousemove --window "$wid" $((WIDTH - 3)) $((HEIGHT - 3)) mousedown 1
for ((i = 0; i < 10; i++)); do
    xdotool sleep 0.05 mousemove_relative -- -100 -100
done
xdotool sleep 0.3 mouseup 1
sleep 0.5
geometry
[ "${WIDTH}x$HEIGHT" = 320x240 ] || fail "the smallest window is ${WIDTH}x$HEIGHT, not 320x240"
echo "smallest window: ${WIDTH}x$HEIGHT"
"$close_window" "$wid"
wait_exit 15 || fail "kobalux still runs 15 s after its window was closed"

# Opens a dialog the way the user does: $1 names it.
mkfifo "$work/pipe.s19"
open_dialog() {
    case $1 in
        about) xdotool key alt+h sleep 0.3 key a ;;
        rom) xdotool key alt+f sleep 0.3 key l ;;
        ram) xdotool key alt+f sleep 0.3 key r ;;
        warning)
            open_dialog ram
            wait_for 10 window_named Open || fail "no file dialog for the warning box"
            xdotool sleep 0.3 type --delay 30 "$work/pipe.s19"
            xdotool sleep 0.3 key Return
            ;;
    esac
}
declare -A title=([about]="About Kobalux" [rom]=Open [ram]=Open [warning]="Kobalux - Load RAM")

# The close box while each dialog is open: the dialog goes, then the program, with exit code 0.
for dialog in about rom ram warning; do
    start_kobalux
    open_dialog $dialog
    wait_for 10 window_named "${title[$dialog]}" || fail "no ${title[$dialog]} window"
    "$close_window" "$wid"
    wait_exit 15 || fail "kobalux still runs 15 s after its window was closed with the $dialog dialog open"
    [ "$code" -eq 0 ] || fail "closed with the $dialog dialog open, kobalux ended with exit code $code"
done
echo "closing with a dialog open: the program ends with exit code 0"

# One dialog at a time: with the About window open, the main window's keys open nothing.
start_kobalux
geometry
normal="$X,$Y ${WIDTH}x$HEIGHT"
open_dialog about
wait_for 10 window_named "About Kobalux" || fail "no About window"
about=$found
xdotool windowactivate --sync "$wid" 2>/dev/null || true
open_dialog rom
xdotool key F11
sleep 1.5
! window_named Open || fail "a file dialog opened over the About window"
geometry
[ "$X,$Y ${WIDTH}x$HEIGHT" = "$normal" ] || fail "F11 reached the window behind the About window"
window_named "About Kobalux" || fail "the About window went"
xdotool windowactivate --sync "$about" 2>/dev/null || true
xdotool key Escape
wait_for 10 eval '! window_named "About Kobalux"' || fail "Escape did not close the About window"
keys_reach_it "after the About window"
"$close_window" "$wid"
wait_exit 15 || fail "kobalux still runs 15 s after its window was closed"
[ "$code" -eq 0 ] || fail "kobalux ended with exit code $code"
echo "one dialog at a time: nothing opened over the About window"
