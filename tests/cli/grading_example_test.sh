#!/usr/bin/env bash
# Runs the README's grading example on a small class: Alice's program and the table from the
# README, a wrong answer, one that does not assemble, one that never stops and one that runs off
# its end into data. Exits 77 (skipped) where jq is missing.
#
# Usage: grading_example_test.sh CLI_DIR README
set -euo pipefail

cli_dir=$1
readme=$2
if ! command -v jq >/dev/null 2>&1; then
  echo "SKIP: jq not found; scripts/install-deps.sh installs it"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The fenced block that follows the marker line <!-- grading example: NAME -->.
block() {
  awk -v marker="<!-- grading example: $1 -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$readme"
}

block "a student's program" >"$work/alice.asm"
block "the table" >"$work/table.s19"
block "the script" >"$work/grade.sh"
cat >"$work/bob.asm" <<'ASM'
* Adds four bytes, whatever the count says.
        ORG     $0000
START   LDAA    $41
        ADDA    $42
        ADDA    $43
        ADDA    $44
        SWI
        END     START
ASM
printf '        ORG     $0000\n        LDAB    TABLE\n        ADDX    #1\n' >"$work/carol.asm"
printf '        ORG     $0000\nHERE    BRA     HERE\n' >"$work/dave.asm"
# Forgets the SWI: runs on into the zero bytes after the program.
printf '        ORG     $0000\n        LDAA    $41\n        ADDA    $42\n' >"$work/erin.asm"

actual=$(cd "$work" && PATH="$cli_dir:$PATH" bash grade.sh)
expected="alice: right in every case
bob: A is 0A for count 02, not 03
carol: does not assemble (see carol.log)
dave: no SWI within 100000 instructions (count 04)
erin: ran into data at 0004 (count 04)"
if [ "$actual" != "$expected" ]; then
  echo "grade.sh printed:"
  echo "$actual"
  echo "expected:"
  echo "$expected"
  exit 1
fi
# The README quotes Alice's line as it is.
grep -qF "\`alice: right in every case\`" "$readme" || {
  echo "README does not quote Alice's result as grade.sh prints it"
  exit 1
}
echo "grading example: as the README says"
