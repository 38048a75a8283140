// The two ways `kobalux-cli run` executes a trainer: unthrottled on the calling thread, or in
// real time on the emulation thread; both start a --do program by typing on the keypad, press
// the --keys, and stop at the first instruction boundary where a stop condition holds.
// Thread affinity: everything here runs on the calling thread, except that runRealtime's stop
// watch runs on the emulation thread inside its machineLock hold (see run_loop.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/effects.h"
#include "debug/debugger.h"
#include "debug/listing.h"
#include "run_options.h"

namespace kobalux {
struct Machine;
struct Trainer;
}  // namespace kobalux

namespace kobalux::cli {

inline constexpr uint64_t CyclesPerMs = 500;  // the trainer's 500 kHz
// --do: D is typed at this cycle and each digit of the address this many cycles later.
inline constexpr uint64_t DoKeyPeriod = 400'000;
// --do: how long after the last digit the monitor may take to start the program.
inline constexpr uint64_t DoStartLimit = 1'000'000;

// The headless runner's outside world: no sound and no window; warnings go to the error
// stream, and the clock is the emulated cycle count (500 cycles a millisecond), so that key
// timing is the same on every run.
class RunEffects : public Effects {
public:
    explicit RunEffects(std::ostream& err) : err_(err) {}
    void playSound(Sound) override {}
    void requestRepaint() override {}
    uint64_t nowMs() override { return cycles / CyclesPerMs; }
    void showWarning(std::u16string_view text, std::u16string_view) override;

    uint64_t cycles = 0;  // since the trainer was built

private:
    std::ostream& err_;
};

// Why a run ended; NotStarted ends a --do run whose program the monitor never started. Swi and
// Undefined are the stops of --until-swi: opcode 3F, or one of the undefined opcodes, which act
// as SWI (a program that ran off its end into data, most often).
enum class Stop : uint8_t {
    Steps,
    Cycles,
    UntilPc,
    Swi,
    Undefined,
    Break,  // before the instruction at a --break address
    Watch,  // right after an instruction that touched a --watch address
    Limit,
    NotStarted
};

// The name a report gives the stop: "steps", "cycles", "until-pc", "swi", "undefined", "break",
// "watch", "limit".
const char* stopName(Stop stop);

struct RunResult {
    uint64_t steps = 0;       // instructions since the program's start
    uint64_t cycles = 0;      // cycles since the program's start
    uint64_t startCycle = 0;  // the cycle of the whole run the program started at
    Stop stop = Stop::Limit;
    debug::StopInfo hit;                  // Break and Watch: what was hit
    std::vector<debug::TraceEntry> trace;  // --trace: the last instructions, oldest first
};

// True when the instruction at the PC is fetched from RAM (0000-00FF, the mirror at 0100-017F,
// the optional RAM 0100-01FF while fitted) and acts as SWI: 3F or an undefined opcode.
// machineLock held.
bool swiFromRamLocked(const Machine& machine);
// The same for the instruction at pc.
bool swiFromRamLocked(const Machine& machine, uint16_t pc);

// Sets the registers the options give (--pc included). machineLock held.
void applyRegistersLocked(Machine& machine, const RunOptions& options);

// The keys a learner types to start the program at address: D, then its four digits.
std::vector<KeyEvent> doKeys(uint16_t address);

// Runs to a stop condition. Without --do the registers of the options must already be set.
// With the debugger's options the program's instructions run through a debugger (from its
// start on); traceFile, when not null, takes one JSON line for each of them, with the labels
// and source lines of symbols when it is not null.
RunResult runHeadless(Trainer& trainer, RunEffects& effects, const RunOptions& options,
                      std::ostream* traceFile = nullptr,
                      const debug::SymbolIndex* symbols = nullptr);
RunResult runRealtime(Trainer& trainer, RunEffects& effects, const RunOptions& options);

}  // namespace kobalux::cli
