#!/usr/bin/env bash
# Host instructions per emulated instruction through the debugger, counted by callgrind as
# instructions.sh counts them (a 3 M step run minus a 1 M step run, over the 2 M steps between),
# for the CRC-16 loop in RAM and the monitor idling in ROM, against the budgets:
#   nothing set                       25 (the interpreter's own figure)
#   ten breakpoints and a watchpoint  35
#   the same with trace and snapshots 60
# usage: bench/debugger.sh [BUILD_DIR]     (default build/release; needs valgrind)
set -euo pipefail

build=${1:-build/release}
cost=$build/bench/kobalux-debugger-cost
[ -x "$cost" ] || { echo "$cost is missing: build $build first" >&2; exit 2; }
command -v valgrind > /dev/null || { echo "valgrind is missing (apt-get install valgrind)" >&2; exit 2; }

count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 > /dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

per_instruction() {
  local short long
  short=$(count "$cost" "$@" 1000000)
  long=$(count "$cost" "$@" 3000000)
  awk -v s="$short" -v l="$long" 'BEGIN { printf "%.1f", (l - s) / 2000000 }'
}

over=0
printf '%-34s %-14s %-15s %s\n' "host instructions per instruction" "CRC-16 in RAM" "monitor idling" "budget"
for row in "nothing set:nothing:25" "ten breakpoints, a watchpoint:points:35" \
           "the same, trace and snapshots:trace:60"; do
  IFS=: read -r name mode budget <<< "$row"
  crc=$(per_instruction crc16 "$mode")
  monitor=$(per_instruction monitor "$mode")
  printf '%-34s %-14s %-15s %s\n' "$name" "$crc" "$monitor" "$budget"
  for figure in "$crc" "$monitor"; do
    awk -v f="$figure" -v b="$budget" 'BEGIN { exit !(f > b) }' && over=1
  done
done
if [ "$over" -ne 0 ]; then
  echo "over budget" >&2
  exit 1
fi
