#!/usr/bin/env bash
# A monkey at the real window: under openbox, random keys, clicks, menus, pastes, resizes,
# full screen, the About window and loads through the file dialogs (good files and bad: a
# FIFO, a folder's worth of S-records, a file above the size limit, Intel HEX, 4097 bytes of
# ROM), drawn from a fixed seed for a bounded time. Then the program must still be alive and
# right (the monitor loaded again, F5, EXAM FC00 read back from the screen), must have written
# no sanitizer report, and must end with exit code 0 when its window is closed.
#
#   monkey_test.sh KOBALUX KOBALUX_CLI READ_DISPLAY CLOSE_WINDOW MONITOR_ASM
#
# KOBALUX_MONKEY_SECONDS  how long the monkey plays (60)
# KOBALUX_MONKEY_SEED     the seed of its choices (21)
# KOBALUX_MONKEY_RSS      a file to keep the program's resident memory in, one line per ten
#                         seconds: "SECONDS KIB"
# Exits 77 (skipped) only when no X server can be started.
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

if [ "${1:-}" != --inside ] && [ $# -ne 5 ]; then
    echo "usage: $0 KOBALUX KOBALUX_CLI READ_DISPLAY CLOSE_WINDOW MONITOR_ASM" >&2
    exit 2
fi
x_session_enter "$@"
kobalux=${ARGS[0]} cli=${ARGS[1]} read_display=${ARGS[2]} close_window=${ARGS[3]}
monitor_asm=${ARGS[4]}
seconds=${KOBALUX_MONKEY_SECONDS:-60}
RANDOM=${KOBALUX_MONKEY_SEED:-21}
rss_file=${KOBALUX_MONKEY_RSS:-$work/rss}
trap 'status=$?; [ $status -eq 0 ] || { report_failure; tail -n 20 "$work/actions" >&2 || true; }' EXIT
command -v xclip >/dev/null || fail "xclip is missing: run scripts/install-deps.sh"

# The files the monkey loads, good and bad.
files=$work/files
mkdir -p "$files"
"$cli" asm "$monitor_asm" -o "$files/monitor.s19" >/dev/null
"$cli" asm "$monitor_asm" --bin "$files/monitor.bin" --range FC00-FFFF >/dev/null
printf 'S10F0000BDFD8D4E77474F00008020FEB0\nS9030000FC\n' >"$files/cafe.s19"
printf '86 05 97 10 3F\n' >"$files/bytes.txt"
printf 'S1071000AABBCCDD38\nS9030000FC\n' >"$files/far.s19"
for ((i = 0; i < 300; i++)); do printf 'S1041000EEFC\n'; done >"$files/overlapping.s19"
printf ':0300000002000FF9\n:00000001FF\n' >"$files/intel.hex"
printf '\x01\x02\xFC\x00' >"$files/tiny.bin"
head -c 4097 /dev/zero >"$files/over.bin"
truncate -s 17M "$files/huge.s19"
mkfifo "$files/pipe.s19"
mkfifo "$files/pipe.rom"
rom_files=(monitor.s19 monitor.bin tiny.bin over.bin huge.s19 pipe.rom intel.hex missing.bin)
ram_files=(cafe.s19 bytes.txt far.s19 overlapping.s19 intel.hex huge.s19 pipe.s19 missing.s19)
clips=("$(cat "$files/cafe.s19")" "86 01 20 FE" "$(cat "$files/far.s19")" "not a program" "")

run_in=$files
start_window_manager
start_kobalux

pick() { # one of the arguments, at random
    local choices=("$@")
    echo "${choices[RANDOM % ${#choices[@]}]}"
}
act() { echo "$(date +%s) $*" >>"$work/actions"; }
dialog_open() { window_named Open || window_named "About Kobalux" || window_named "Kobalux - Load RAM"; }

# Picks a file in the open-file dialog (when it came up): types its name (the dialog opens in
# the program's working folder, where the files are) and Enter, or cancels. A name the dialog
# will not take leaves it open; Escape then closes it. A warning box that follows is answered.
answer_file_dialog() {
    wait_for 5 window_named Open || return 0
    if ((RANDOM % 5 == 0)); then
        xdotool sleep 0.2 key Escape
        return 0
    fi
    xdotool sleep 0.3 type --delay 20 "$1"
    xdotool sleep 0.2 key Return sleep 0.8
    if window_named Open; then xdotool key Escape sleep 0.3 key Escape; fi
    if window_named "Kobalux - Load RAM"; then xdotool sleep 0.5 key Return; fi
}

keys=(0 1 2 3 4 5 6 7 8 9 a b c d e f F1 F2 F3 F4 F5 F6 F6 F11 Return Escape Left Right Up Down
    ctrl+v v)
monkey_step() {
    geometry
    local roll=$((RANDOM % 100)) key x y
    if ((roll < 30)); then
        key=$(pick "${keys[@]}")
        act key "$key"
        xdotool key "$key"
    elif ((roll < 55)); then
        x=$((RANDOM % WIDTH)) y=$((RANDOM % HEIGHT))
        act click "$x" "$y"
        xdotool mousemove --window "$wid" "$x" "$y" click 1
    elif ((roll < 63)); then
        key=$(pick "m r" "m t" "m p" "v f" "v p" "v d" "v r" "h i" "h a")
        act menu "$key"
        xdotool key "alt+${key% *}" sleep 0.3 key "${key#* }" sleep 0.2 key Return
    elif ((roll < 71)); then
        key=$(pick "${rom_files[@]}")
        act load rom "$key"
        xdotool key alt+f sleep 0.3 key l
        answer_file_dialog "$key"
    elif ((roll < 79)); then
        key=$(pick "${ram_files[@]}")
        act load ram "$key"
        xdotool key alt+f sleep 0.3 key r
        answer_file_dialog "$key"
    elif ((roll < 85)); then
        act paste
        pick "${clips[@]}" | xclip -selection clipboard 2>/dev/null
        xdotool key ctrl+v
    elif ((roll < 93)); then
        act resize
        case $((RANDOM % 3)) in
            0) xdotool windowsize "$wid" $((320 + RANDOM % 900)) $((240 + RANDOM % 700)) ;;
            1) # a drag from the right or bottom edge
                if ((RANDOM % 2)); then x=$((WIDTH - 3)) y=$((HEIGHT / 2)); else x=$((WIDTH / 2)) y=$((HEIGHT - 3)); fi
                xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
                for ((i = 0; i < 6; i++)); do
                    xdotool sleep 0.03 mousemove_relative -- $((RANDOM % 61 - 30)) $((RANDOM % 61 - 30))
                done
                xdotool sleep 0.1 mouseup 1
                ;;
            2) xdotool mousemove --window "$wid" $((WIDTH - 2)) $((HEIGHT - 2)) click 1 ;; # a click in a corner
        esac
    else
        act about
        xdotool key alt+h sleep 0.3 key a
        if wait_for 5 window_named "About Kobalux"; then
            case $((RANDOM % 3)) in
                0) xdotool sleep 0.5 key Escape ;;
                1) xdotool sleep 0.5 key Return ;;
                2) sleep 0.5 && "$close_window" "$found" ;;
            esac
        fi
    fi
    # Whatever a key opened (About from the menu, a dialog the keys did not answer) is closed
    # now and then, as a user would.
    if ((RANDOM % 4 == 0)) && dialog_open; then xdotool key Escape; fi
    running || fail "kobalux ended during the monkey's play (last: $(tail -n 1 "$work/actions"))"
}

rss() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status"; }
start=$SECONDS
next_sample=0
: >"$rss_file"
while ((SECONDS - start < seconds)); do
    if ((SECONDS - start >= next_sample)); then
        echo "$((SECONDS - start)) $(rss)" >>"$rss_file"
        next_sample=$((next_sample + 10))
    fi
    monkey_step
    sleep 0.$((RANDOM % 3))
done
echo "$((SECONDS - start)) $(rss)" >>"$rss_file"
echo "the monkey played $((SECONDS - start)) s: $(wc -l <"$work/actions") actions," \
    "$(grep -c ' load ' "$work/actions" || true) loads through the dialogs;" \
    "resident memory $(head -n 1 "$rss_file" | cut -d ' ' -f 2) KiB at the start," \
    "$(cut -d ' ' -f 2 "$rss_file" | sort -n | tail -n 1) KiB at most," \
    "$(tail -n 1 "$rss_file" | cut -d ' ' -f 2) KiB at the end"

# Alive and right: every dialog closed, out of full screen, the monitor loaded again (the
# trainer is then Off), the guide opened and closed; F5 switches the trainer on, and the
# board shows what the headless runner shows for EXAM FC00.
for ((i = 0; i < 4; i++)); do
    xdotool key Escape sleep 0.4
    if window_named "About Kobalux" || window_named Open || window_named "Kobalux - Load RAM"; then
        "$close_window" "$found"
        sleep 0.5
    fi
done
xdotool windowactivate --sync "$wid" 2>/dev/null || true
geometry
if [ "${WIDTH}x$HEIGHT" = "$Screen" ]; then xdotool key F11 sleep 1; fi
xdotool windowsize "$wid" 1000 860 sleep 1
xdotool key alt+f sleep 0.3 key l
wait_for 10 window_named Open || fail "File > Load ROM opened no dialog after the monkey"
xdotool sleep 0.3 type --delay 20 "$files/monitor.bin"
xdotool sleep 0.2 key Return
wait_for 10 eval '! window_named Open' || fail "the monitor could not be loaded again"
xdotool key alt+h sleep 0.3 key i
sleep 9 # keys the monkey typed ahead go down and up, half a second each
geometry
client
xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT - client_height / 2)) click 1
xdotool sleep 0.5 key F5
on_board() { read_display; [ "$display" = "CPU UP" ]; }
if ! wait_for 5 on_board; then
    xdotool key F3 # the processor screen was in front of the board
    wait_for 5 on_board || fail "after the monkey, F5 does not show CPU UP: the display reads '$display'"
fi
expected=$(expected_segments e f c 0 0)
for k in e f c 0 0; do
    xdotool key "$k"
    sleep 1
done
right() { read_display; [ "$segments" = "$expected" ]; }
wait_for 10 right || fail "after the monkey, EXAM FC00 shows '$display', segments $segments, not $expected"
echo "alive: the display reads $display"

"$close_window" "$wid"
wait_exit 30 || fail "kobalux still runs 30 s after its window was closed"
[ "$code" -eq 0 ] || fail "kobalux ended with exit code $code"
if grep -E 'ERROR: (Address|Leak)Sanitizer|WARNING: ThreadSanitizer|runtime error:' "$run/kobalux.out"; then
    fail "a sanitizer reported a fault"
fi
echo "closed: exit code 0, no sanitizer report"
