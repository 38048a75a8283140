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

Screen=1280x1024
Keys=(e f c 0 0)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ "${1:-}" != --inside ]; then
    [ $# -ge 4 ] || { echo "usage: $0 KOBALUX KOBALUX_CLI READ_DISPLAY CLOSE_WINDOW [--screenshot FILE]" >&2; exit 2; }
    for tool in xvfb-run Xvfb xauth; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed, so no X server can be started (scripts/install-deps.sh installs it)"
            exit 77
        fi
    done
    for tool in xdotool import; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
    done
    work=$(mktemp -d "${TMPDIR:-/tmp}/kobalux-window.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    set +e
    xvfb-run -a -e "$work/xvfb-errors" -s "-screen 0 ${Screen}x24 -nolisten tcp" \
        bash "$0" --inside "$work" "$@"
    code=$?
    set -e
    if [ ! -e "$work/x-started" ]; then
        echo "SKIP: no X server could be started; Xvfb said: $(sort -u "$work/xvfb-errors" 2>/dev/null | tr '\n' ' ')"
        exit 77
    fi
    exit $code
fi

# From here on inside the X server.
shift
work=$1 kobalux=$2 cli=$3 read_display=$4 close_window=$5
shift 5
screenshot=
if [ "${1:-}" = --screenshot ]; then screenshot=$2; fi
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "the X server on display ${DISPLAY:-(none)} does not answer" >&2
    exit 1
fi
touch "$work/x-started"

# What the display shows after the same keys, from the headless runner. Each key is held
# 500 ms and the monitor takes it once it is let go, so keys are typed 800 ms apart there and
# a second apart in the window (a key pressed while another is still held is lost).
key_list= cycle=400000
for k in "${Keys[@]}"; do
    key_list+="${key_list:+,}${k^^}@$cycle"
    cycle=$((cycle + 400000))
done
expected=$("$cli" run --keys "$key_list" --cycles $((cycle + 200000)) --json |
    sed -n 's/.*"segments":"\([01]*\)".*/\1/p')
[ ${#expected} -eq 48 ] || fail "the headless runner gave no segments"

log=$work/kobalux_resize.log
mkdir -m 700 -p "$work/runtime"
QT_QPA_PLATFORM=xcb KOBALUX_RESIZE_LOG=1 TMPDIR=$work XDG_RUNTIME_DIR=$work/runtime \
    "$kobalux" >"$work/kobalux.out" 2>&1 &
pid=$!

# Polls a command for up to $1 seconds.
wait_for() {
    local seconds=$1
    shift
    for ((i = 0; i < seconds * 10; i++)); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}
running() { kill -0 "$pid" 2>/dev/null; }
report() {
    echo "--- kobalux output:" >&2
    cat "$work/kobalux.out" >&2 || true
    echo "--- resize log:" >&2
    cat "$log" >&2 || true
    if [ -e "$work/shot.ppm" ]; then
        cp "$work/shot.ppm" window_test_failure.ppm
        echo "--- last screenshot: $PWD/window_test_failure.ppm" >&2
    fi
    kill "$pid" 2>/dev/null || true
}
trap 'code=$?; [ $code -eq 0 ] || report' EXIT

find_window() {
    wid=$(xdotool search --name '^Kobalux - Heathkit ET-3400 emulator$' 2>/dev/null | head -n 1)
    [ -n "$wid" ]
}
wait_for 30 find_window || { running || fail "kobalux ended before its window showed"; fail "no kobalux window"; }
wait_for 10 test -s "$log" || fail "no resize log line: KOBALUX_RESIZE_LOG=1 should write one"
first_line=$(head -n 1 "$log")
xdotool windowfocus --sync "$wid"

geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; }
# The board view's size from the last log line; it fills the window below the menu bar.
client() {
    read -r client_width client_height < <(tail -n 1 "$log" | sed -n 's/^client \([0-9]*\)x\([0-9]*\) .*/\1 \2/p')
}
# Takes a screenshot of the window (PPM: quick to write) and reads its display; true when it shows what the
# headless runner showed. The resize log must hold the fit read-display computes.
read_digits() {
    geometry
    client
    import -window "$wid" "$work/shot.ppm"
    reading=$("$read_display" "$work/shot.ppm" 0 $((HEIGHT - client_height)) "$client_width" "$client_height")
    [ "$(sed -n 's/^segments //p' <<<"$reading")" = "$expected" ]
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
wait_for 10 read_digits || fail "the display reads $(sed -n 's/^display //p' <<<"$reading"), segments
  $(sed -n 's/^segments //p' <<<"$reading") instead of
  $expected"
check_log_fit
echo "window $normal: the display reads $(sed -n 's/^display //p' <<<"$reading")"
if [ -n "$screenshot" ]; then
    import -window "$wid" "png:$screenshot"
    echo "screenshot: $screenshot"
fi

# Typed ahead: RESET, then AUTO 0000 and forty digits at five keys a second, faster than the
# monitor takes them (a key is held 500 ms). They wait their turn, so all twenty bytes land:
# the display then shows AUTO at 0014, and after RESET and EXAM 0013 the last byte.
digits=0123456789ABCDEFFEDCBA987654321000112233
runner_segments() {
    local list= cycle=400000 k
    for k in "$@"; do
        list+="${list:+,}$k@$cycle"
        cycle=$((cycle + 400000))
    done
    "$cli" run --keys "$list" --cycles $((cycle + 200000)) --json |
        sed -n 's/.*"segments":"\([01]*\)".*/\1/p'
}
auto_keys=(A 0 0 0 0)
for ((i = 0; i < ${#digits}; i++)); do auto_keys+=("${digits:i:1}"); done
expected=$(runner_segments "${auto_keys[@]}")
xdotool key F2
sleep 1
xdotool type --delay 200 "a0000${digits,,}"
wait_for 40 read_digits || fail "after AUTO and forty digits typed ahead the display reads
  $(sed -n 's/^display //p' <<<"$reading"), not what the headless runner shows"
echo "typed ahead: $(sed -n 's/^display //p' <<<"$reading") after AUTO 0000 and ${#digits} digits"
expected=$(runner_segments "${auto_keys[@]}" RESET E 0 0 1 3)
xdotool key F2
sleep 1
xdotool type --delay 200 "e0013"
wait_for 10 read_digits || fail "EXAM 0013 reads $(sed -n 's/^display //p' <<<"$reading")"
echo "and RAM holds them: EXAM 0013 reads $(sed -n 's/^display //p' <<<"$reading")"

# Full screen: the whole screen, no menu bar, the digits still where the fit puts them.
xdotool key F11
full_screen() { geometry; client; [ "$X,$Y ${WIDTH}x$HEIGHT" = "0,0 $Screen" ] && [ "${client_width}x$client_height" = "$Screen" ]; }
wait_for 10 full_screen || fail "full screen is $X,$Y ${WIDTH}x$HEIGHT with a ${client_width}x$client_height client area, not 0,0 $Screen"
wait_for 5 read_digits || fail "in full screen the display reads $(sed -n 's/^display //p' <<<"$reading")"
check_log_fit
echo "full screen $Screen: the display reads $(sed -n 's/^display //p' <<<"$reading")"

# Back: the same place and size, the menu bar again above the same client area.
xdotool key F11
windowed() { geometry; [ "$X,$Y ${WIDTH}x$HEIGHT" = "$normal" ] && [ "$(tail -n 1 "$log")" = "$first_line" ]; }
wait_for 10 windowed || fail "back from full screen at $X,$Y ${WIDTH}x$HEIGHT ('$(tail -n 1 "$log")'), not $normal ('$first_line')"
wait_for 5 read_digits || fail "back in the window the display reads $(sed -n 's/^display //p' <<<"$reading")"
echo "back to $normal"

# Every line of the log in its format.
if grep -v -E '^client [0-9]+x[0-9]+ factor=[0-9]+\.[0-9]{4} left=-?[0-9]+\.[0-9] top=-?[0-9]+\.[0-9]$' "$log"; then
    fail "resize log lines out of format"
fi

# The close box: the program ends by itself with exit code 0.
"$close_window" "$wid"
ended() { [ ! -e "/proc/$pid/stat" ] || [ "$(cut -d ' ' -f 3 "/proc/$pid/stat")" = Z ]; }
wait_for 15 ended || fail "kobalux still runs 15 s after its window was closed"
set +e
wait "$pid"
code=$?
set -e
[ "$code" -eq 0 ] || fail "kobalux ended with exit code $code"
echo "closed: exit code 0; $(wc -l <"$log") resize log lines"
