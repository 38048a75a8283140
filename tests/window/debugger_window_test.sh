#!/usr/bin/env bash
# The debugger's window in a real X server: kobalux under xvfb-run, a program typed in with the
# monitor's AUTO (INCA; JSR REDIS; BRA back), the debugger opened with Ctrl+D, a breakpoint set
# by a click in the disassembly's left column, the program started with DO 0000 from the
# keypad; it must stop there. Then a step back (F8), a step (F7 over the INCA, which is no
# call) and a step over the JSR (F7), each read off the debugger's title; then both windows
# close and the program ends with exit code 0.
#
#   debugger_window_test.sh KOBALUX CLOSE_WINDOW [--screenshots DIR]
#
# --screenshots DIR keeps pictures of the screen at the breakpoint and after the step over.
# The debugger writes where its listing's lines are to a log (KOBALUX_DEBUGGER_LOG), so the
# click lands on the line. Exits 77 (skipped) only when no X server can be started.
set -euo pipefail
Screen=1920x1080
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

if [ "${1:-}" != --inside ] && [ $# -lt 2 ]; then
    echo "usage: $0 KOBALUX CLOSE_WINDOW [--screenshots DIR]" >&2
    exit 2
fi
x_session_enter "$@"
set -- "${ARGS[@]}"
kobalux=$1 close_window=$2
shift 2
shots=
if [ "${1:-}" = --screenshots ]; then shots=$(realpath "$2"); mkdir -p "$shots"; fi

trap 'status=$?; [ $status -eq 0 ] || { report_failure; echo "--- debugger log:" >&2; cat "$dlog" >&2 || true; }' EXIT
export KOBALUX_DEBUGGER_LOG=1
start_kobalux

geometry
client
xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT - client_height + client_height / 3)) click 1
sleep 0.5
xdotool key F5
sleep 1.5
# AUTO 0000, six bytes, RESET: the keys wait their turn on the keypad.
for k in a 0 0 0 0 4 c b d f c b c 2 0 f a; do
    xdotool key "$k"
    sleep 0.2
done
sleep 12
xdotool key F2
sleep 1

xdotool key ctrl+d
wait_for 10 debugger_window || fail "Ctrl+D opened no debugger window"
xdotool windowmove "$dbg" 0 0
xdotool windowactivate --sync "$dbg" 2>/dev/null || xdotool windowfocus --sync "$dbg"
sleep 0.5

# The listing from 0000, and a click on the JSR's line.
xdotool key ctrl+g
xdotool type --delay 50 0000
xdotool key Return
row_of() { row=$(sed -n "s/^row $1 //p" "$dlog" 2>/dev/null); [ -n "$row" ]; }
wait_for 5 row_of 0001 || fail "the listing shows no line at 0001"
read -r x y <<<"$row"
xdotool mousemove --window "$dbg" "$x" "$y" click 1
has_breakpoint() { grep -q '^breakpoints.* 0001' "$dlog"; }
wait_for 5 has_breakpoint || fail "the click set no breakpoint at 0001: $(grep breakpoints "$dlog")"
echo "breakpoint set at 0001 by a click at $x,$y"

# DO 0000 on the trainer's keypad.
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
for k in d 0 0 0 0; do
    xdotool key "$k"
    sleep 0.6
done
titled() { [ "$(debugger_title)" = "$1" ]; }
wait_for 15 titled "Kobalux - Debugger - PC 0001 - Breakpoint at 0001" ||
    fail "the program did not stop at the breakpoint: the debugger says '$(debugger_title)'"
echo "stopped: $(debugger_title)"
[ -z "$shots" ] || { sleep 0.7; import -window root "$shots/debugger-breakpoint.png"; }  # once it is drawn

xdotool windowactivate --sync "$dbg" 2>/dev/null || xdotool windowfocus --sync "$dbg"
xdotool key F8
wait_for 5 titled "Kobalux - Debugger - PC 0000 - Breakpoint at 0001" ||
    fail "F8 did not step back to 0000: '$(debugger_title)'"
echo "stepped back: $(debugger_title)"
xdotool key F7
wait_for 5 titled "Kobalux - Debugger - PC 0001 - Stepped to 0001" ||
    fail "F7 over the INCA did not step it: '$(debugger_title)'"
xdotool key F7
wait_for 5 titled "Kobalux - Debugger - PC 0004 - Stepped over to 0004" ||
    fail "F7 did not step over the JSR: '$(debugger_title)'"
echo "stepped over: $(debugger_title)"
[ -z "$shots" ] || { sleep 0.7; import -window root "$shots/debugger-step-over.png"; }  # once it is drawn

# Closing the main window ends the program, the debugger's window with it.
"$close_window" "$wid"
wait_exit 10 || fail "kobalux did not end after its window was closed"
[ "$code" -eq 0 ] || fail "kobalux ended with exit code $code"
echo "closed: exit code 0"
