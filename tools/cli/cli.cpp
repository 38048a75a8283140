#include "cli.h"

#include <ostream>

#include "asm/asm_command.h"
#include "disasm_command.h"
#include "run_command.h"

namespace kobalux {
namespace {

constexpr const char* Usage =
    "usage: kobalux-cli run [--rom FILE] [--ram FILE] [--optional-ram] [--a HH] [--b HH]\n"
    "                       [--x HHHH] [--sp HHHH] [--ccr HH] [--pc HHHH] [--steps N]\n"
    "                       [--cycles N] [--until-pc HHHH] [--max-steps N] [--keys LIST]\n"
    "                       [--json] [--realtime]\n"
    "       kobalux-cli disasm FILE [--org HHHH]\n"
    "       kobalux-cli asm SOURCE [-o OUT.s19 | --bin OUT --range HHHH-HHHH] [--listing FILE]\n"
    "\n"
    "--keys is a comma-separated list of K@N (hex key K pressed at cycle N and held for\n"
    "500 ms, counted as cycles / 500 in whole milliseconds) and RESET@N.\n"
    "--realtime runs on the emulation thread at 500 kHz, as the window does.\n";

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        (args.empty() ? err : out) << Usage;
        return args.empty() ? 2 : 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "run") return cli::runCommand(rest, out, err);
    if (args[0] == "disasm") return cli::disasmCommand(rest, out, err);
    if (args[0] == "asm") return runAsmCommand(rest, out, err);
    err << "kobalux-cli: unknown command " << args[0] << "\n" << Usage;
    return 2;
}

}  // namespace kobalux
