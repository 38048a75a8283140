#!/usr/bin/env bash
# The whole program in a real X server: starts kobalux under xvfb-run, closes the guide with a
# click, switches the trainer on with F5, types E F C 0 0 with xdotool and reads the six
# digits off a screenshot, checking each segment against what the headless runner shows for
# the same keys. Then forty digits typed ahead into AUTO, then full screen and back (F11 twice), the resize log of every size change,
# and closing the window as a close box does, which must end the program with exit code 0.
#
#   window_test.sh KOBALUX KOBALUX_CLI READ_DISPLAY CLOSE_WINDOW [--screenshot FILE]
#
# --screenshot FILE keeps the window's picture with the display reading FC00 and its byte
# (the README's picture is made this way). Exits 77 (skipped) only when no X server can be
# started; scripts/install-deps.sh installs everything the test needs.
set -euo pipefail
Keys=(e f c 0 0)
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

if [ "${1:-}" != --inside ] && [ $# -lt 4 ]; then
    echo "usage: $0 KOBALUX KOBALUX_CLI READ_DISPLAY CLOSE_WINDOW [--screenshot FILE]" >&2
    exit 2
fi
x_session_enter "$@"
set -- "${ARGS[@]}"
kobalux=$1 cli=$2 read_display=$3 close_window=$4
shift 4
screenshot=
if [ "${1:-}" = --screenshot ]; then screenshot=$2; fi

# What the display shows after the same keys, from the headless runner. Each key is held
# 500 ms and the monitor takes it once it is let go, so keys are typed 800 ms apart there and
# a second apart in the window (a key pressed while another is still held waits its turn).
expected=$(expected_segments "${Keys[@]}")
[ ${#expected} -eq 48 ] || fail "the headless runner gave no segments"

trap 'status=$?; [ $status -eq 0 ] || { report_failure; echo "--- resize log:" >&2; cat "$log" >&2 || true; }' EXIT
start_kobalux
first_line=$(head -n 1 "$log")

# True when the window's display shows what the headless runner showed. The resize log must
# hold the fit read-display computes.
read_digits() {
    read_display
    [ "$segments" = "$expected" ]
}
check_log_fit() {
    local fit
    fit=$(sed -n 's/^fit //p' <<<"$reading")
    [ "$(tail -n 1 "$log")" = "client ${client_width}x${client_height} $fit" ] ||
        fail "resize log line '$(tail -n 1 "$log")' is not the fit of the client area ($fit)"
}

geometry
normal="$X,$Y ${WIDTH}x$HEIGHT"
client
[ "$client_width" -eq "$WIDTH" ] && [ "$client_height" -lt "$HEIGHT" ] ||
    fail "client area ${client_width}x$client_height does not fit the window ${WIDTH}x$HEIGHT under a menu bar"

# A click anywhere on the guide but its links closes it; F5 switches the trainer on.
xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT - client_height + client_height / 3)) click 1
sleep 0.5
xdotool key F5
sleep 1.5
for k in "${Keys[@]}"; do
    xdotool key "$k"
    sleep 1
done
wait_for 10 read_digits || fail "the display reads $display, segments
  $segments instead of
  $expected"
check_log_fit
echo "window $normal: the display reads $display"
if [ -n "$screenshot" ]; then
    import -window "$wid" "png:$screenshot"
    echo "screenshot: $screenshot"
fi

# Typed ahead: RESET, then AUTO 0000 and forty digits at five keys a second, faster than the
# monitor takes them (a key is held 500 ms). They wait their turn, so all twenty bytes land:
# the display then shows AUTO at 0014, and after RESET and EXAM 0013 the last byte.
digits=0123456789ABCDEFFEDCBA987654321000112233
auto_keys=(A 0 0 0 0)
for ((i = 0; i < ${#digits}; i++)); do auto_keys+=("${digits:i:1}"); done
expected=$(expected_segments "${auto_keys[@]}")
xdotool key F2
sleep 1
xdotool type --delay 200 "a0000${digits,,}"
wait_for 40 read_digits || fail "after AUTO and forty digits typed ahead the display reads
  $display, not what the headless runner shows"
echo "typed ahead: $display after AUTO 0000 and ${#digits} digits"
expected=$(expected_segments "${auto_keys[@]}" RESET E 0 0 1 3)
xdotool key F2
sleep 1
xdotool type --delay 200 "e0013"
wait_for 10 read_digits || fail "EXAM 0013 reads $display"
echo "and RAM holds them: EXAM 0013 reads $display"

# Full screen: the whole screen, no menu bar, the digits still where the fit puts them.
xdotool key F11
full_screen() { geometry; client; [ "$X,$Y ${WIDTH}x$HEIGHT" = "0,0 $Screen" ] && [ "${client_width}x$client_height" = "$Screen" ]; }
wait_for 10 full_screen || fail "full screen is $X,$Y ${WIDTH}x$HEIGHT with a ${client_width}x$client_height client area, not 0,0 $Screen"
wait_for 5 read_digits || fail "in full screen the display reads $display"
check_log_fit
echo "full screen $Screen: the display reads $display"

# Back: the same place and size, the menu bar again above the same client area.
xdotool key F11
windowed() { geometry; [ "$X,$Y ${WIDTH}x$HEIGHT" = "$normal" ] && [ "$(tail -n 1 "$log")" = "$first_line" ]; }
wait_for 10 windowed || fail "back from full screen at $X,$Y ${WIDTH}x$HEIGHT ('$(tail -n 1 "$log")'), not $normal ('$first_line')"
wait_for 5 read_digits || fail "back in the window the display reads $display"
echo "back to $normal"

# Every line of the log in its format.
if grep -v -E '^client [0-9]+x[0-9]+ factor=[0-9]+\.[0-9]{4} left=-?[0-9]+\.[0-9] top=-?[0-9]+\.[0-9]$' "$log"; then
    fail "resize log lines out of format"
fi

# The close box: the program ends by itself with exit code 0.
"$close_window" "$wid"
wait_exit 15 || fail "kobalux still runs 15 s after its window was closed"
[ "$code" -eq 0 ] || fail "kobalux ended with exit code $code"
echo "closed: exit code 0; $(wc -l <"$log") resize log lines"
