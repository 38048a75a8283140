// libFuzzer target for kobalux-cli's argument parsers (run and disasm): the input is a command
// line, its words separated by NUL bytes as argv has them. No input may crash them; a refusal is
// one line of valid UTF-8 without control characters; whatever run accepts, written back as
// words in either form (--pc 0010, --pc=0010), parses to the same options; the number parsers
// agree with plain definitions of what they accept.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "disasm_options.h"
#include "loading/record_formats.h"
#include "run_options.h"

namespace {

using kobalux::cli::KeyEvent;
using kobalux::cli::RunOptions;

// Unlike assert, this still checks in a build with NDEBUG, and libFuzzer takes the abort as a
// crash and reports the input behind it.
void require(bool condition) {
    if (!condition) std::abort();
}

void requireMessage(const std::string& message) {
    require(!message.empty());
    // Decoding and encoding again must give the same bytes, so a malformed sequence that the
    // lenient decoder replaces shows up as a difference.
    require(kobalux::encodeUtf8(kobalux::decodeUtf8Lenient(message)) == message);
    for (const char c : message) {
        // Bytes of multi-byte characters are 0x80 and up; where char is signed they would be
        // negative and fail the comparison with 0x20.
        const auto byte = static_cast<unsigned char>(c);
        require(byte >= 0x20 && byte != 0x7F);
    }
}

// Fills the text from the right, one nibble a turn, so the zeros it starts with stay as padding:
// hex(0x1E, 4) gives "001E". Digits beyond the width are dropped silently, so callers pass a width
// that fits the value.
std::string hex(uint32_t value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) text[i] = "0123456789ABCDEF"[value & 0xF];
    return text;
}

// The options as the words that give them, with the value as the next word or after '='.
std::vector<std::string> words(const RunOptions& o, bool attached) {
    std::vector<std::string> out;
    auto add = [&](const std::string& name, const std::string& value) {
        if (attached) {
            // The value may hold a '=' of its own, as in --mem=0010=AB, so the parser has to end
            // the name at the first one.
            out.push_back(name + "=" + value);
        } else {
            out.push_back(name);
            out.push_back(value);
        }
    };
    if (o.romPath) add("--rom", *o.romPath);
    for (const std::string& path : o.ramPaths) add("--ram", path);
    for (const kobalux::cli::MemWrite& mem : o.memWrites) {
        std::string bytes;
        for (const uint8_t byte : mem.bytes) bytes += hex(byte, 2);
        add("--mem", hex(mem.address, 4) + "=" + bytes);
    }
    if (o.optionalRam) out.push_back("--optional-ram");
    if (o.a) add("--a", hex(*o.a, 2));
    if (o.b) add("--b", hex(*o.b, 2));
    if (o.ccr) add("--ccr", hex(*o.ccr, 2));
    if (o.x) add("--x", hex(*o.x, 4));
    if (o.sp) add("--sp", hex(*o.sp, 4));
    if (o.pc) add("--pc", hex(*o.pc, 4));
    if (o.doAddress) add("--do", hex(*o.doAddress, 4));
    if (o.steps) add("--steps", std::to_string(*o.steps));
    if (o.cycles) add("--cycles", std::to_string(*o.cycles));
    if (o.untilPc) add("--until-pc", hex(*o.untilPc, 4));
    if (o.untilPcLabel) add("--until-pc", *o.untilPcLabel);
    if (o.untilSwi) out.push_back("--until-swi");
    // Not optional in RunOptions, so it is written even when the command line never gave it.
    add("--max-steps", std::to_string(o.maxSteps));
    if (!o.keys.empty()) {
        std::string list;
        for (const KeyEvent& key : o.keys) {
            if (!list.empty()) list += ',';
            // A negative key stands for RESET, others are one hex digit: key 10 at cycle 500
            // becomes "A@500".
            list += (key.key < 0 ? std::string("RESET") : hex(static_cast<uint32_t>(key.key), 1)) +
                    "@" + std::to_string(key.cycle);
        }
        add("--keys", list);
    }
    for (const uint16_t address : o.breakpoints) add("--break", hex(address, 4));
    for (const std::string& label : o.breakLabels) add("--break", label);
    // The watches in the order given: a labelled one keeps its place among the others.
    std::size_t plain = 0;
    // A label's index counts places in the combined list, while plain watchpoints hold only their
    // order. With two plain ones and a label at index 1, the turns write plain 0, the label, then
    // plain 1.
    for (std::size_t at = 0; at < o.watchpoints.size() + o.watchLabels.size(); ++at) {
        const auto labelled = std::find_if(o.watchLabels.begin(), o.watchLabels.end(),
                                           [&](const auto& watch) { return watch.index == at; });
        if (labelled != o.watchLabels.end()) {
            add("--watch", labelled->text);
        } else if (plain < o.watchpoints.size()) {
            add("--watch", kobalux::debug::watchpointText(o.watchpoints[plain++]));
        }
    }
    if (o.symbolsPath) add("--symbols", *o.symbolsPath);
    if (o.trace) add("--trace", std::to_string(*o.trace));
    if (o.traceFile) add("--trace-file", *o.traceFile);
    if (o.json) out.push_back("--json");
    if (o.realtime) out.push_back("--realtime");
    return out;
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What parseHex and parseCount must accept, said the plain way.
void checkNumberParsers(std::string_view word) {
    for (int digits = 1; digits <= 4; ++digits) {
        bool valid = !word.empty() && word.size() <= static_cast<std::size_t>(digits);
        uint32_t value = 0;
        for (const char c : word) {
            // Once false, valid stays false and value stops growing, so at most four digits are
            // ever added up and 32 bits are enough.
            valid = valid && isHexDigit(c);
            if (valid)
                value =
                    value * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        const auto parsed = kobalux::cli::parseHex(word, digits);
        require(parsed.has_value() == valid);
        if (valid) require(*parsed == value);
    }
    bool valid = !word.empty();
    uint64_t value = 0;
    for (const char c : word) {
        valid = valid && c >= '0' && c <= '9';
        if (!valid) break;
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, since the sum could wrap unnoticed. After 1844674407370955161
        // a 5 still fits, giving UINT64_MAX; for a 6 the bound is one lower and the word is
        // refused. The value wrapped on the next line is then never compared.
        valid = value <= (UINT64_MAX - digit) / 10;
        value = value * 10 + digit;
    }
    const auto parsed = kobalux::cli::parseCount(word);
    require(parsed.has_value() == valid);
    if (valid) require(*parsed == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    // With <=, an empty input still gives one empty word and a NUL at the end gives an empty last
    // word. Without a further NUL, find returns npos, which min cuts to the size, and the next
    // start lies past the end.
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        args.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    if (args.size() > 64) return 0;  // longer command lines teach nothing new

    RunOptions options;
    const std::string problem = kobalux::cli::parseRunOptions(args, options);
    if (!problem.empty()) {
        // Help is left out because words() has no way to write it back.
        requireMessage(problem);
    } else if (!options.help) {
        require(!(options.doAddress && options.pc));
        for (const bool attached : {false, true}) {
            // Fresh for each form, so nothing left from the first parse can hide an option the
            // second one loses.
            RunOptions again;
            require(kobalux::cli::parseRunOptions(words(options, attached), again).empty());
            require(again == options);
        }
    }

    kobalux::cli::DisasmOptions disasm;
    const std::string disasmProblem = kobalux::cli::parseDisasmOptions(args, disasm);
    if (!disasmProblem.empty()) requireMessage(disasmProblem);

    for (const std::string& word : args) {
        checkNumberParsers(word);
        // Holds for any word, even an empty one or raw bytes, as refusals may quote what was
        // typed.
        requireMessage(kobalux::cli::quoted(word));
    }
    return 0;
}
