# The real-window tests' common ground, sourced by each of them: a fresh X server for the
# calling script (optionally with the openbox window manager), kobalux started in it with its
# window found, and the six digits read off a screenshot.
#
# A script sets Screen (WIDTHxHEIGHT) if it wants another than 1280x1024, then calls
#   x_session_enter "$@"
# first. Outside an X server this runs the script again under xvfb-run and exits with its code
# (77, skipped, when no X server can be started); inside one it returns, with $work the script's
# scratch folder and the script's own arguments in ARGS.

Screen=${Screen:-1280x1024}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

x_session_enter() {
    if [ "${1:-}" != --inside ]; then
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
        local code=$?
        set -e
        if [ ! -e "$work/x-started" ]; then
            echo "SKIP: no X server could be started; Xvfb said: $(sort -u "$work/xvfb-errors" 2>/dev/null | tr '\n' ' ')"
            exit 77
        fi
        exit $code
    fi
    work=$2
    shift 2
    ARGS=("$@")
    if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
        echo "the X server on display ${DISPLAY:-(none)} does not answer" >&2
        exit 1
    fi
    touch "$work/x-started"
    mkdir -m 700 -p "$work/runtime" "$work/bin"
    # A click on one of the guide's links opens it with xdg-open: here it is only noted down,
    # so no browser starts in the test's X server.
    printf '#!/bin/sh\necho "$@" >>"%s/links"\n' "$work" >"$work/bin/xdg-open"
    chmod +x "$work/bin/xdg-open"
}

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

# openbox, as the window manager; it has taken over once it names itself on the root window.
start_window_manager() {
    for tool in openbox xprop; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
    done
    wm_named() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    local attempt
    for attempt in 1 2 3; do
        openbox --sm-disable >"$work/openbox.out" 2>&1 &
        wm_pid=$!
        if wait_for 10 wm_named; then return 0; fi
        kill "$wm_pid" 2>/dev/null || true
        echo "openbox did not start (attempt $attempt): $(cat "$work/openbox.out")" >&2
        sleep 1
    done
    xdpyinfo >/dev/null 2>&1 || echo "the X server on $DISPLAY no longer answers" >&2
    fail "openbox did not start: $(cat "$work/openbox.out")"
}

# Starts kobalux (path in $kobalux) with arguments "$@" in a folder of its own ($run: the
# temporary folder with its resize log $log and the debugger's log $dlog, and the working folder
# unless $run_in is set), waits for its window ($wid, process $pid) and gives it the keyboard.
runs=0
start_kobalux() {
    runs=$((runs + 1))
    run=$work/run$runs
    log=$run/kobalux_resize.log
    dlog=$run/kobalux_debugger.log
    mkdir -p "$run"
    local program
    program=$(realpath "$kobalux")
    (cd "${run_in:-$run}" && exec env QT_QPA_PLATFORM=xcb KOBALUX_RESIZE_LOG=1 TMPDIR="$run" \
        XDG_RUNTIME_DIR="$work/runtime" PATH="$work/bin:$PATH" "$program" "$@" \
        >"$run/kobalux.out" 2>&1) &
    pid=$!
    wait_for 30 find_window || { running || fail "kobalux ended before its window showed"; fail "no kobalux window"; }
    wait_for 10 test -s "$log" || fail "no resize log line: KOBALUX_RESIZE_LOG=1 should write one"
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
}

find_window() {
    wid=$(xdotool search --onlyvisible --name '^Kobalux - Heathkit ET-3400 emulator$' 2>/dev/null | head -n 1)
    [ -n "$wid" ]
}
running() { kill -0 "$pid" 2>/dev/null; }
ended() { [ ! -e "/proc/$pid/stat" ] || [ "$(cut -d ' ' -f 3 "/proc/$pid/stat")" = Z ]; }

# Waits up to $1 seconds for kobalux to end; its exit code in $code.
wait_exit() {
    wait_for "$1" ended || return 1
    set +e
    wait "$pid"
    code=$?
    set -e
}

# The debugger's window, in $dbg.
debugger_window() {
    dbg=$(xdotool search --onlyvisible --name '^Kobalux - Debugger' 2>/dev/null | head -n 1)
    [ -n "$dbg" ]
}
# The debugger's title as it last logged it (KOBALUX_DEBUGGER_LOG=1): where it stopped and why.
debugger_title() { sed -n 's/^title //p' "$dlog" 2>/dev/null; }

# The visible window named exactly $1, in $found.
window_named() {
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$found" ]
}

# The window's place and size in X, Y, WIDTH, HEIGHT.
geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; }
# The board view's size from the last resize log line; it fills the window below the menu bar.
client() {
    read -r client_width client_height < <(tail -n 1 "$log" | sed -n 's/^client \([0-9]*\)x\([0-9]*\) .*/\1 \2/p')
}
# Takes a screenshot of the window (PPM: quick to write) and reads its display into $reading,
# with the digits as text in $display and the 48 segments in $segments.
read_display() {
    geometry
    client
    import -window "$wid" "$work/shot.ppm"
    reading=$("$read_display" "$work/shot.ppm" 0 $((HEIGHT - client_height)) "$client_width" "$client_height")
    display=$(sed -n 's/^display //p' <<<"$reading")
    segments=$(sed -n 's/^segments //p' <<<"$reading")
}

# What the display shows after the keys "$@" typed 800 ms apart from power-on, as the headless
# runner says (kobalux-cli in $cli).
expected_segments() {
    local key_list= cycle=400000 k
    for k in "$@"; do
        key_list+="${key_list:+,}${k^^}@$cycle"
        cycle=$((cycle + 400000))
    done
    "$cli" run --keys "$key_list" --cycles $((cycle + 200000)) --json |
        sed -n 's/.*"segments":"\([01]*\)".*/\1/p'
}

# Prints kobalux's output and keeps the last screenshot when the script fails.
report_failure() {
    echo "--- kobalux output:" >&2
    cat "${run:-$work}/kobalux.out" >&2 2>/dev/null || true
    if [ -e "$work/shot.ppm" ]; then
        cp "$work/shot.ppm" "$(basename "$0" .sh)_failure.ppm"
        echo "--- last screenshot: $PWD/$(basename "$0" .sh)_failure.ppm" >&2
    fi
    [ -z "${pid:-}" ] || kill "$pid" 2>/dev/null || true
}
