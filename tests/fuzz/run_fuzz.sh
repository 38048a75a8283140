#!/usr/bin/env bash
# Builds the record-format fuzz target with clang++ and libFuzzer, apart from the main build,
# and runs it for a fixed time from a fixed seed and a fresh copy of the seed corpus.
# Exits 77 (reported by ctest as skipped) where no clang++ able to link libFuzzer exists.
#
# Usage: run_fuzz.sh WORK_DIR SECONDS INCLUDE_DIR SOURCE...
set -euo pipefail

work=$1
seconds=$2
include=$3
shift 3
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
  -I "$include" "$@" -o "$work/record_formats_fuzz"

# A fresh output corpus every run, so that the same seed explores the same way each time.
rm -rf "$work/corpus"
mkdir "$work/corpus"
exec "$work/record_formats_fuzz" -seed=1 -max_total_time="$seconds" -max_len=4096 \
  -dict="$here/record_formats.dict" -artifact_prefix="$work/" -print_final_stats=1 \
  "$work/corpus" "$here/corpus"
