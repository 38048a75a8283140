/*
 * Chooses a subcommand by the first word and passes it the remaining words and both streams; its
 * result becomes the exit code. Help requests and unknown commands are answered here with the
 * usage text.
 */
#include "cli.h"

#include <ostream>

#include "asm/asm_command.h"
#include "disasm_command.h"
#include "run_command.h"

namespace kobalux {
namespace {

constexpr const char* Usage =
    "usage: kobalux-cli run [--rom FILE] [--ram FILE]... [--mem HHHH=BYTES]... [--optional-ram]\n"
    "                       [--do HHHH | --pc HHHH] [--a HH] [--b HH] [--x HHHH] [--sp HHHH]\n"
    "                       [--ccr HH] [--keys LIST]\n"
    "                       [--steps N] [--cycles N] [--until-pc HHHH] [--until-swi]\n"
    "                       [--max-steps N] [--json] [--realtime]\n"
    "       kobalux-cli disasm FILE [--org HHHH] [--source]\n"
    "       kobalux-cli asm SOURCE [-o OUT.s19 | --bin OUT --range HHHH-HHHH] [--listing FILE]\n"
    "\n"
    "kobalux-cli run --help describes every option of run, its stop conditions and the exit\n"
    "codes: 0 done, 1 assembly errors (asm, or a source for --ram), 2 bad input, 3 the --max-steps\n"
    "limit reached.\n";

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The empty test must come first, as args[0] needs at least one word. A bare call is bad
    // input, with usage on err and code 2, while requested help goes to out with code 0.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        (args.empty() ? err : out) << Usage;
        return args.empty() ? 2 : 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "run") return cli::runCommand(rest, out, err);
    if (args[0] == "disasm") return cli::disasmCommand(rest, out, err);
    // The same entry point serves the standalone kobalux-asm.
    if (args[0] == "asm") return runAsmCommand(rest, out, err);
    err << "kobalux-cli: unknown command " << args[0] << "\n" << Usage;
    return 2;
}

}  // namespace kobalux
