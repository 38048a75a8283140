#!/usr/bin/env bash
# The pictures of docs/debugger.md, taken as a learner would go: in a real X server with a window
# manager, docs/examples/sum_fault.asm loaded with File > Load RAM and run with DO 0000 (it shows
# 60 where the sum of its table is A0), a watchpoint on SUM set in the debugger, the program run
# again to it, and three steps back to the compare that ends the loop too early.
#
#   debugger_pictures.sh KOBALUX READ_DISPLAY CLOSE_WINDOW SOURCE OUT_DIR
#
# Writes OUT_DIR/debugger-fault.png, debugger-watch.png and debugger-back.png.
set -euo pipefail
Screen=1920x1080
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

if [ "${1:-}" != --inside ] && [ $# -lt 5 ]; then
    echo "usage: $0 KOBALUX READ_DISPLAY CLOSE_WINDOW SOURCE OUT_DIR" >&2
    exit 2
fi
x_session_enter "$@"
set -- "${ARGS[@]}"
kobalux=$1 read_display=$2 close_window=$3 source=$(realpath "$4") out=$(realpath "$5")
mkdir -p "$out"

trap 'status=$?; [ $status -eq 0 ] || report_failure' EXIT
export KOBALUX_DEBUGGER_LOG=1
start_window_manager
start_kobalux
titled() { debugger_title | grep -q "$1"; }
xdotool windowmove "$wid" 900 0
sleep 0.5

geometry
client
xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT - client_height + client_height / 3)) click 1
sleep 0.5

# File > Load RAM, the file's name typed into the dialog, Enter on the overlay; then F5.
xdotool key alt+f; sleep 0.5; [ -z "${PICS_DEBUG:-}" ] || import -window root "$out/step-menu.png"
sleep 0.5
xdotool key r
sleep 1.5
xdotool type --delay 20 "$source"; [ -z "${PICS_DEBUG:-}" ] || import -window root "$out/step-dialog.png"
xdotool key Return
sleep 1.5
[ -z "${PICS_DEBUG:-}" ] || import -window root "$out/step-overlay.png"
xdotool windowactivate --sync "$wid" 2>/dev/null || true
xdotool key Return
sleep 1
[ -z "${PICS_DEBUG:-}" ] || import -window root "$out/step-loaded.png"
xdotool key F5
sleep 1.5
do_program() {
    for k in d 0 0 0 0; do
        xdotool key "$k"
        sleep 0.6
    done
}
do_program
shows_60() { read_display; [[ "$display" == 60* ]]; }
wait_for 10 shows_60 || fail "the program shows '$display', not its wrong sum 60"
import -frame -window "$wid" "$out/debugger-fault.png"

# The debugger, a watchpoint on SUM, and the program again from RESET.
xdotool key ctrl+d
wait_for 10 debugger_window || fail "Ctrl+D opened no debugger window"
xdotool windowmove "$dbg" 0 24
xdotool windowactivate --sync "$dbg" 2>/dev/null || true
sleep 0.5
xdotool key ctrl+w
xdotool type --delay 50 "SUM"
xdotool key Return
sleep 0.5
xdotool windowactivate --sync "$wid" 2>/dev/null || true
xdotool key F2
sleep 1
do_program
wait_for 15 titled "Watch 001B:w" || fail "the program did not stop at the watch: '$(debugger_title)'"
sleep 0.5
xdotool windowactivate --sync "$dbg" 2>/dev/null || true; sleep 0.5; import -frame -window "$dbg" "$out/debugger-watch.png"

# Three steps back: before the STA, the BNE, the CPX that ends the loop.
xdotool windowactivate --sync "$dbg" 2>/dev/null || true
for _ in 1 2 3; do
    xdotool key F8
    sleep 0.4
done
wait_for 5 titled "PC 000A" || fail "three steps back did not reach the CPX: '$(debugger_title)'"
sleep 0.5
import -frame -window "$dbg" "$out/debugger-back.png"

"$close_window" "$wid"
wait_exit 10 || fail "kobalux did not end after its window was closed"
echo "pictures in $out"
