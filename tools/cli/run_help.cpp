// The text of `kobalux-cli run --help`: every option, how the stop conditions differ, what the
// JSON holds and the exit codes.
#include "run_options.h"

namespace kobalux::cli {

// Hands back one fixed string literal, so the pointer stays valid for the whole run of the program
// and the caller must not free it. Nothing is substituted into the text: its figures and stop
// names are typed by hand and have to be changed together with the code they describe. The names
// listed under "stop" are those stopName() returns, and the key times follow doKeys(), which puts
// D at one key period and the digits at two to five. With the 400000 cycles given here, the last
// digit falls at cycle 2000000, four seconds of the trainer's time.
const char* runHelpText() {
    // The raw literal keeps quotes, line breaks and leading spaces exactly as typed, so
    // re-indenting the source would shift the printed columns. The text begins right after the
    // opening parenthesis, which avoids a blank first line, and ends with a newline because the
    // closing mark has its own line. The "help" delimiter is needed: the JSON paragraph contains a
    // parenthesis directly followed by a quote, after "acts as SWI", which would end a literal
    // without one. The limit is the last condition StopRule::check() tests, so --steps 100 with
    // --max-steps 100 stops as "steps", not "limit".
    return R"help(usage: kobalux-cli run [OPTION]...

Runs the trainer without a window, as fast as the computer allows, until a stop condition
holds; then prints the display, the registers and the next instruction (or, with --json, one
line of JSON). Nothing is saved: every run starts from a freshly reset trainer with the
built-in monitor in ROM.

What is loaded
  --rom FILE        replaces the ROM: a binary image (.bin, .rom), S-records or hex-byte text
  --ram FILE        loads a program into RAM: S-records at their addresses, hex-byte text from
                    0000 on, an assembler source (.asm, .s, .a68, .src) assembled first and
                    its bytes at their addresses (as File > Load RAM does, confirmed as Enter
                    would; a source's errors are printed as FILE:LINE). Give it again
                    for more files (a program and its test data): they load in order, later
                    bytes over earlier ones, each reported on the error stream.
  --mem HHHH=BYTES  writes BYTES (hex digit pairs, e.g. 0040=0102FF) to RAM from HHHH on, after
                    the files; repeatable, for a grading script's test cases. They must stay
                    within 0000-01FF; those in 0100-01FF fit the optional RAM.
  --optional-ram    fits the optional RAM (0100-01FF); S-records that reach it fit it too

How the program starts (give one of --do and --pc, or neither to watch the monitor)
  --do HHHH         as a learner starts it: the monitor boots, then DO and the four digits
                    of HHHH are typed on the keypad (D at cycle 400000, each digit 400000
                    cycles later, each held 500 ms). The program then starts with the
                    monitor's registers (SP 00C4) and with SWI leading back to the monitor.
                    Everything counts from the program's first instruction: the first time,
                    after its last digit is typed, that an instruction is fetched at HHHH.
                    --steps, --cycles, --max-steps, the cycles of --keys and the reported
                    steps and cycles count from there.
  --pc HHHH         starts at HHHH at once, bypassing the monitor: nothing is set up, so SP
                    is 0000 unless --sp gives it (a JSR or a push then writes to 0000, over
                    a program there), and an SWI finds no handler at 00F4.
  --a HH, --b HH, --ccr HH, --x HHHH, --sp HHHH
                    set the registers before the first instruction; with --do at the
                    program's first instruction, over the values the monitor gave it.

Keys
  --keys LIST       key presses as K@N separated by commas: hex key K (0-F) pressed at cycle
                    N and held for 500 ms (250000 cycles), as a click on the board holds it;
                    RESET@N presses RESET. Repeated --keys lists are joined.

When it stops: at the first instruction boundary where one of these holds
  --steps N         when N instructions have run. Counts instructions, whatever they take.
  --cycles N        when N processor cycles have passed (500000 are one second of the
                    trainer's time): at the first boundary at or past N.
  --until-pc ADDR   when the next instruction is at ADDR; the boundary the run starts at does
                    not count. ADDR is four hex digits or a label (see Labels below).
  --until-swi       before an SWI that is fetched from RAM runs: opcode 3F, or one of the
                    undefined opcodes, which act as SWI (3E, WAI, among them). The registers
                    are then the program's own, PC the address of the SWI. The stop is "swi"
                    for 3F and "undefined" for the others: most often a program that ran off
                    its end into data. SWIs in ROM do not stop the run.
  --max-steps N     a safety limit (default 100000000 instructions) for a program that never
                    stops by itself. Reaching it is not a stop you ask for: the exit code is 3.
  --break ADDR      before the instruction at ADDR runs, but for the program's first
                    instruction (stop "break"). Repeatable. A breakpoint is the runner's own:
                    nothing is written into the program, which runs byte for byte as without.
  --watch SPEC      right after an instruction that reads or writes a watched address (stop
                    "watch"): SPEC is an address or a range (0040, 0040-004F, SUM,
                    TABLE-SUM), then :w (the
                    default), :r or :rw, and =HH to stop only when that byte is the one
                    written or read (0040:w=05). The stack's pushes and pulls count; the
                    fetch of an instruction does not. Repeatable.
  Without --steps, --cycles, --until-pc, --until-swi, --break or --watch only --max-steps ends
  the run.

The trace (the program's instructions, from its first)
  --trace N         the last N instructions before the stop (1-4096): each with its address,
                    bytes, text (a branch with its target), the registers after it and what
                    it wrote (address, old and new byte). Listed before the display, or as
                    "trace" in the JSON.
  --trace-file FILE one line of JSON for every instruction of the run, as it runs (up to
                    --max-steps of them): "step" (0 for the first), "cycle" (the count once it
                    had run), "pc", "bytes", "text", "a", "b", "x", "sp", "ccr", "next" (the PC
                    after it) and "writes" ([{"address","old","new"}]).
  --break, --watch and the trace count from the program's start, as the steps do; they do not
  go with --realtime.

Labels (when the program's symbols are known)
  --symbols FILE    the labels and source lines of a program assembled earlier, from the file
                    kobalux-cli asm --symbols wrote. Without it, those of the file beside
                    the last --ram file (sum.sym for sum.s19), or of the last source given to
                    --ram. The built-in monitor's entry points (REDIS, OUTSTR ...) are known
                    while it is the ROM.
  --break, --watch and --until-pc then take a label for an address (--break LOOP, --watch
  SUM:w, --watch TABLE-SUM:r), in any order with --ram and --symbols. A name of hex digits
  only (ADD, BEEF, C0) is read as hex: give its address instead. A label is exact in case;
  one that is not known is refused, naming it. The plain trace and the stop's words then show
  branch and operand addresses by label, and each instruction's label and source line after
  it ("; LOOP  8: LOOP ADDA 0,X"); the JSON trace keeps "text" in hex and adds "symbolic" (the
  instruction by label), "label", "line" and "source" where known.

Output
  --json            one line of JSON: "a", "b", "x", "sp", "pc", "ccr" (hex), "next" (the
                    instruction at PC, an undefined opcode as "undefined (acts as SWI)"), "steps"
                    and "cycles" (counted as above), "startCycle" (the cycle of the whole run at
                    which that count began: 0 without --do), "stop" ("steps", "cycles",
                    "until-pc", "swi", "undefined", "break", "watch" or "limit"), with
                    "opcode" (the byte at PC, hex) after "swi" and "undefined", "display" (the
                    digits as text, left to
                    right; docs/display.md lists the letters), "digits" (the six segment
                    patterns as hex, left to right, bit 7 the decimal point), "segments" (the
                    48 segment latches as 0 and 1: latch n is segment n mod 8 of digit n div
                    8, digit 0 the rightmost, segments 0-6 g f e d c b a, 7 the point), "ram"
                    and "optionalRam" (256 bytes each, hex) and "optionalRamEnabled"; after
                    "break" and "watch" "hit": {"break": HHHH} or {"watch": SPEC, "address",
                    "access" ("read" or "write"), "old" and "new" (a write) or "value" (a
                    read), "by" (the address of the instruction that did it)}; with --trace
                    "trace", the entries as --trace-file writes them, oldest first.
  --realtime        runs on the emulation thread at the trainer's 500 kHz, as the window does
  --help, -h        prints this text

Exit codes
  0  the run stopped as asked (--steps, --cycles, --until-pc, --until-swi, --break, --watch)
  1  assembly errors in a source given to --ram (or to kobalux-cli asm)
  2  bad input: an unknown option, a malformed value, a file that cannot be read or loaded,
     a --trace-file that cannot be written, or a --do program that the monitor did not start
  3  the --max-steps limit was reached first
)help";
}

}  // namespace kobalux::cli
