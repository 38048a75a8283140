#!/usr/bin/env bash
# Host instructions per emulated instruction, counted by callgrind, and nanoseconds per
# instruction from Google Benchmark, for two programs: the CRC-16 loop of crc16.asm in RAM and
# the monitor idling in ROM (polling the keypad). Each callgrind figure is the count of a 3 M step
# run minus that of a 1 M step run, over the 2 M steps between, so start-up cancels out:
#   kobalux-cli run       as a grading run takes them, in batches under one hold of the lock
#   emulation thread      one hold of the lock per instruction, as the window runs the processor
#                         (kobalux-instruction-cost locked; the thread's pacing not included)
# usage: bench/instructions.sh [BUILD_DIR]     (default build/release; needs valgrind)
set -euo pipefail

build=${1:-build/release}
here=$(cd "$(dirname "$0")" && pwd)
cli=$build/tools/cli/kobalux-cli
cost=$build/bench/kobalux-instruction-cost
bench=$build/bench/kobalux-bench
for program in "$cli" "$cost" "$bench"; do
  [ -x "$program" ] || { echo "$program is missing: build $build first" >&2; exit 2; }
done
command -v valgrind > /dev/null || { echo "valgrind is missing (apt-get install valgrind)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" asm "$here/crc16.asm" -o "$work/crc16.s19" > /dev/null

# The instructions callgrind counts for a command.
count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 > /dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# Per emulated instruction: (count at 3 M steps - count at 1 M steps) / 2 M, two decimals.
per_instruction() {
  local short long
  short=$(count "$@" 1000000)
  long=$(count "$@" 3000000)
  awk -v s="$short" -v l="$long" 'BEGIN { printf "%.1f", (l - s) / 2000000 }'
}

crc_cli=$(per_instruction "$cli" run --ram "$work/crc16.s19" --pc 0000 --sp 00C0 --steps)
monitor_cli=$(per_instruction "$cli" run --steps)
crc_thread=$(per_instruction "$cost" crc16 locked)
monitor_thread=$(per_instruction "$cost" monitor locked)

# Google Benchmark's wall time per instruction: Batch (as kobalux-cli) and StepUnderLock (as the
# emulation thread), programs 2 (CRC-16) and 1 (the monitor).
"$bench" --benchmark_filter='^(Batch|StepUnderLock)/program:[12]$' --benchmark_format=csv \
  2> /dev/null > "$work/bench.csv"
ns() {
  awk -F, -v name="\"$1\"" '
    NR == 1 { for (i = 1; i <= NF; i++) if ($i == "\"ns_per_instruction\"") column = i }
    $1 == name { printf "%.2f", $column }' "$work/bench.csv"
}

printf '%-22s %-16s %-16s %s\n' "host instructions" "CRC-16 in RAM" "monitor idling" ""
printf '%-22s %-16s %-16s %s\n' "kobalux-cli run" "$crc_cli" "$monitor_cli" "per instruction"
printf '%-22s %-16s %-16s %s\n' "emulation thread" "$crc_thread" "$monitor_thread" "per instruction"
printf '%-22s %-16s %-16s %s\n' "ns (Google Benchmark)" "" "" ""
printf '%-22s %-16s %-16s %s\n' "batches" "$(ns Batch/program:2)" "$(ns Batch/program:1)" "per instruction"
printf '%-22s %-16s %-16s %s\n' "one per lock" "$(ns StepUnderLock/program:2)" \
  "$(ns StepUnderLock/program:1)" "per instruction"
