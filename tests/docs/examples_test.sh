#!/usr/bin/env bash
# The README's example program: the source in docs/examples/ is the one the README shows, it
# assembles to the S-records printed there, and started with DO 0000 it shows CAFE.
#
#   examples_test.sh KOBALUX_CLI SOURCE_DIR
set -euo pipefail
cli=$1 source_dir=$2
readme=$source_dir/README.md
example=$source_dir/docs/examples/cafe.asm

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[[ "$(cat "$readme")" == *"$(cat "$example")"* ]] || fail "README.md does not show $example as it is"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" asm "$example" -o "$work/cafe.s19" >/dev/null
while read -r record; do
    grep -q -x -F "# $record" "$readme" || fail "README.md does not list the S-record $record"
done <"$work/cafe.s19"

shown=$("$cli" run --ram "$work/cafe.s19" --keys D@400000,0@800000,0@1200000,0@1600000,0@2000000 \
    --cycles 2600000 --json | sed -n 's/.*"display":"\([^"]*\)".*/\1/p')
[ "$shown" = "CAFE  " ] || fail "DO 0000 shows '$shown', not 'CAFE  '"
echo "docs/examples/cafe.asm: as in the README, shows CAFE"
