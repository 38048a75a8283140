/*
 * Reads the words left to right in one pass, stopping at the first problem or at a help request.
 * The path is stored only once the whole line has been accepted.
 */
#include "disasm_options.h"

#include <optional>

#include "arguments.h"

namespace kobalux::cli {

std::string parseDisasmOptions(const std::vector<std::string>& args, DisasmOptions& options) {
    std::optional<std::string> path;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            // Drops options already read, and later words go unchecked.
            options = DisasmOptions{};
            options.help = true;
            return "";
        }
        if (args[i] == "--org") {
            // A missing value and a malformed one share a message; the four-digit limit keeps org
            // within FFFF.
            const auto value = i + 1 < args.size() ? parseHex(args[i + 1], 4) : std::nullopt;
            if (!value) return "--org expects four hex digits, e.g. FC00";
            options.org = *value;
            ++i;
        } else if (args[i] == "--source") {
            options.source = true;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            // A lone "-" is not an option and counts as the file.
            return "unknown option " + quoted(args[i]);
        } else if (path) {
            return "unexpected argument " + quoted(args[i]) + " (one FILE only)";
        } else {
            path = args[i];
        }
    }
    if (!path) return "no file given";
    options.path = *path;
    return "";
}

}  // namespace kobalux::cli
