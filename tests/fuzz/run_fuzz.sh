#!/usr/bin/env bash
# Builds one fuzz target with clang++ and libFuzzer, apart from the main build, and runs it for
# a fixed time from a fixed seed, over a fresh corpus seeded from corpus/NAME (and with
# NAME.dict where there is one). Exits 77 (reported by ctest as skipped) where no clang++ able
# to link libFuzzer exists.
#
# Usage: run_fuzz.sh NAME WORK_DIR SECONDS MAX_LEN INCLUDE_DIR SOURCE...
# FUZZ_LONG_SEEDS, when set, names text files (separated by ':') longer than MAX_LEN that seed
# the run too: each is cut at line ends into pieces of at most MAX_LEN bytes.
set -euo pipefail

name=$1
work=$2
seconds=$3
max_len=$4
include=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)

cxx=""
for candidate in clang++ clang++-14; do
  if command -v "$candidate" >/dev/null 2>&1; then
    cxx=$candidate
    break
  fi
done
if [ -z "$cxx" ]; then
  echo "SKIP: clang++ not found; install clang and libclang-rt-14-dev to run the fuzzer"
  exit 77
fi

mkdir -p "$work"
printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, std::size_t) { return 0; }\n' \
  >"$work/probe.cpp"
if ! "$cxx" -fsanitize=fuzzer "$work/probe.cpp" -o "$work/probe" 2>"$work/probe.log"; then
  echo "SKIP: $cxx cannot link libFuzzer targets (is libclang-rt-14-dev installed?)"
  cat "$work/probe.log"
  exit 77
fi

"$cxx" -std=c++20 -g -O1 -Wall -Wextra -Werror \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer \
  -I "$include" "$@" -o "$work/${name}_fuzz"

dict=()
if [ -f "$here/$name.dict" ]; then
  dict=(-dict="$here/$name.dict")
fi

# A fresh output corpus every run, so that the same seed explores the same way each time.
rm -rf "$work/corpus" "$work/long_seeds"
mkdir "$work/corpus"
corpora=("$work/corpus" "$here/corpus/$name")
if [ -n "${FUZZ_LONG_SEEDS:-}" ]; then
  mkdir "$work/long_seeds"
  IFS=: read -ra long_seeds <<<"$FUZZ_LONG_SEEDS"
  for file in "${long_seeds[@]}"; do
    awk -v max="$max_len" -v out="$work/long_seeds/$(basename "$file")" '
      { line = $0 "\n"
        if (size + length(line) > max && size > 0) { n++; size = 0 }
        printf "%s", line > (out "." n + 0); size += length(line) }' "$file"
  done
  corpora+=("$work/long_seeds")
fi
# libFuzzer's own exit code for a finding is 77, which ctest would take for a skip: a finding
# exits with 1, so it fails the test.
exec "$work/${name}_fuzz" -seed=1 -max_total_time="$seconds" -max_len="$max_len" \
  -error_exitcode=1 -timeout_exitcode=1 \
  "${dict[@]}" -artifact_prefix="$work/" -print_final_stats=1 "${corpora[@]}"
