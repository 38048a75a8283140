/*
 * Parsing is driven by one table: parseRunOptions looks each word up by name, parseValue checks
 * the value's text by the option's kind and fills one member of a Value, and the option's setter
 * carries that member into the RunOptions. Checks that span several options, and the sorting of
 * the key presses, wait until the words have all been read. Labels have no address at that point,
 * so they are kept as text; resolveLabels must run afterwards, once a symbol index exists, to turn
 * them into addresses. Errors travel as returned text, with an empty string for success.
 */
#include "run_options.h"

#include <algorithm>
#include <string_view>

#include "arguments.h"
#include "debug/trace.h"
#include "debug/typed_address.h"

namespace kobalux::cli {
namespace {

// A new kind needs a case in expected for its message and one in parseValue for its check, and its
// setters must read the member that case fills.
enum class Kind { Flag, Path, Byte, Word, Place, Count, Keys, Mem, Watch, TraceCount };

// What a value of each kind must look like, as the messages say it.
const char* expected(Kind kind) {
    switch (kind) {
        case Kind::Flag:
            return "no value";
        case Kind::Path:
            return "a file name";
        case Kind::Byte:
            return "two hex digits, e.g. 3F";
        case Kind::Word:
            return "four hex digits, e.g. 0010";
        case Kind::Place:
            return "four hex digits, e.g. 0010, or a label of the program, e.g. LOOP";
        case Kind::Count:
            return "a whole number, e.g. 500000";
        case Kind::Keys:
            return "a list of key presses, e.g. E@400000,RESET@900000 (key 0-F or RESET, '@', "
                   "the cycle)";
        case Kind::Mem:
            return "an address, '=' and bytes as hex digit pairs, e.g. 0040=0102FF, that stay "
                   "within RAM (0000-01FF)";
        case Kind::Watch:
            return "an address or a range (hex or labels), then :r, :w or :rw and =HH for one "
                   "value only, e.g. 0040, 0040-004F:rw, SUM:w or 0040:w=05";
        case Kind::TraceCount:
            // These bounds must agree with debug::TraceCapacity, which parseValue tests against.
            return "a number of instructions from 1 to 4096, e.g. 20";
    }
    return "";
}

// A parsed value; the setter takes the member its kind fills.
struct Value {
    uint64_t number = 0;
    // A file name, or the label form of a Place or Watch. It stays empty when those were read as
    // plain hex, which is how the setters of --until-pc, --break and --watch tell the two forms
    // apart.
    std::string text;
    std::vector<KeyEvent> keys;
    MemWrite mem{};
    debug::Watchpoint watch{};
};

struct Option {
    std::string_view name;
    Kind kind;
    void (*set)(RunOptions&, Value&);
};

// The narrowing casts rely on parseValue having limited the hex digits to two for Byte and four
// for Word and Place. runOptionNames returns the names in this order.
const Option Options[] = {
    {"--rom", Kind::Path, [](RunOptions& o, Value& v) { o.romPath = std::move(v.text); }},
    {"--ram", Kind::Path, [](RunOptions& o, Value& v) { o.ramPaths.push_back(std::move(v.text)); }},
    {"--mem", Kind::Mem, [](RunOptions& o, Value& v) { o.memWrites.push_back(std::move(v.mem)); }},
    {"--optional-ram", Kind::Flag, [](RunOptions& o, Value&) { o.optionalRam = true; }},
    {"--a", Kind::Byte, [](RunOptions& o, Value& v) { o.a = static_cast<uint8_t>(v.number); }},
    {"--b", Kind::Byte, [](RunOptions& o, Value& v) { o.b = static_cast<uint8_t>(v.number); }},
    {"--ccr", Kind::Byte, [](RunOptions& o, Value& v) { o.ccr = static_cast<uint8_t>(v.number); }},
    {"--x", Kind::Word, [](RunOptions& o, Value& v) { o.x = static_cast<uint16_t>(v.number); }},
    {"--sp", Kind::Word, [](RunOptions& o, Value& v) { o.sp = static_cast<uint16_t>(v.number); }},
    {"--pc", Kind::Word, [](RunOptions& o, Value& v) { o.pc = static_cast<uint16_t>(v.number); }},
    {"--do", Kind::Word,
     [](RunOptions& o, Value& v) { o.doAddress = static_cast<uint16_t>(v.number); }},
    {"--steps", Kind::Count, [](RunOptions& o, Value& v) { o.steps = v.number; }},
    {"--cycles", Kind::Count, [](RunOptions& o, Value& v) { o.cycles = v.number; }},
    {"--until-pc", Kind::Place,
     [](RunOptions& o, Value& v) {
         // Both forms are cleared so that the last --until-pc wins whichever way it was written.
         // With "--until-pc DONE --until-pc 0010", a DONE left behind would overwrite 0010 in
         // resolveLabels.
         o.untilPc.reset();
         o.untilPcLabel.reset();
         if (v.text.empty()) {
             o.untilPc = static_cast<uint16_t>(v.number);
         } else {
             o.untilPcLabel = std::move(v.text);
         }
     }},
    {"--until-swi", Kind::Flag, [](RunOptions& o, Value&) { o.untilSwi = true; }},
    {"--max-steps", Kind::Count, [](RunOptions& o, Value& v) { o.maxSteps = v.number; }},
    {"--keys", Kind::Keys,
     [](RunOptions& o, Value& v) { o.keys.insert(o.keys.end(), v.keys.begin(), v.keys.end()); }},
    {"--break", Kind::Place,
     [](RunOptions& o, Value& v) {
         if (v.text.empty()) {
             o.breakpoints.push_back(static_cast<uint16_t>(v.number));
         } else {
             o.breakLabels.push_back(std::move(v.text));
         }
     }},
    {"--watch", Kind::Watch,
     [](RunOptions& o, Value& v) {
         if (v.text.empty()) {
             o.watchpoints.push_back(v.watch);
         } else {
             // The index counts hex and labelled watches alike, so it is the place in the final
             // list. For --watch 0040 --watch SUM:w --watch 0050, SUM:w gets 1 + 0 = 1, and
             // resolveLabels later puts it between the other two.
             o.watchLabels.push_back(
                 {o.watchpoints.size() + o.watchLabels.size(), std::move(v.text)});
         }
     }},
    {"--symbols", Kind::Path, [](RunOptions& o, Value& v) { o.symbolsPath = std::move(v.text); }},
    {"--trace", Kind::TraceCount,
     [](RunOptions& o, Value& v) { o.trace = static_cast<std::size_t>(v.number); }},
    {"--trace-file", Kind::Path, [](RunOptions& o, Value& v) { o.traceFile = std::move(v.text); }},
    {"--json", Kind::Flag, [](RunOptions& o, Value&) { o.json = true; }},
    {"--realtime", Kind::Flag, [](RunOptions& o, Value&) { o.realtime = true; }},
};

// Only text is folded, and only A-Z, so lower must already be in lower case. Texts of different
// lengths compare unequal.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

// "K@N,K@N,...": returns false at the first item that is not one.
bool parseKeys(std::string_view list, std::vector<KeyEvent>& keys) {
    while (true) {
        // Without a comma the item is the whole rest of the list. An empty list or a trailing
        // comma, as in "E@400000,", leaves an empty item without '@' and is refused. Keys read
        // before a bad item stay in the vector; the caller drops the whole Value then.
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const std::size_t at = item.find('@');
        if (at == std::string_view::npos) return false;
        const std::string_view name = item.substr(0, at);
        const std::optional<uint64_t> cycle = parseCount(item.substr(at + 1));
        if (!cycle) return false;
        if (equalsIgnoringCase(name, "reset")) {
            keys.push_back({*cycle, ResetKey});
        } else if (const std::optional<uint32_t> key = parseHex(name, 1)) {
            keys.push_back({*cycle, static_cast<int>(*key)});
        } else {
            return false;
        }
        if (comma == std::string_view::npos) return true;
        list.remove_prefix(comma + 1);
    }
}

// "HHHH=HH..." with the bytes inside 0000-01FF.
bool parseMem(std::string_view text, MemWrite& mem) {
    // The length test comes first so that text[4] exists; it also fixes the address at exactly
    // four characters.
    if (text.size() < 5 || text[4] != '=') return false;
    const std::optional<uint32_t> address = parseHex(text.substr(0, 4), 4);
    const std::string_view digits = text.substr(5);
    // Refusing an empty list here is what keeps MemWrite::bytes from ever being empty.
    if (!address || digits.empty() || digits.size() % 2 != 0) return false;
    mem.address = static_cast<uint16_t>(*address);
    mem.bytes.clear();
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const std::optional<uint32_t> byte = parseHex(digits.substr(i, 2), 2);
        if (!byte) return false;
        mem.bytes.push_back(static_cast<uint8_t>(*byte));
    }
    // The sum is one past the last byte: 01FE with two bytes gives 0200 and passes, 01FF with two
    // gives 0201 and fails. It is computed as size_t, so a high address cannot wrap round to a
    // small one.
    return mem.address + mem.bytes.size() <= 0x0200;
}

// Symbols in which every name of a watch's address or range is a label at 0000.
debug::SymbolIndex labelsAsZero(std::string_view watch) {
    ProgramSymbols symbols;
    // The access and value suffixes are cut off first, so "TABLE-SUM:r" yields the names TABLE and
    // SUM. With both at 0000, neither end of the range lies above the other.
    const std::string_view range = watch.substr(0, watch.find_first_of(":="));
    const std::size_t dash = range.find('-');
    symbols.labels[std::string(range.substr(0, dash))] = 0;
    if (dash != std::string_view::npos) symbols.labels[std::string(range.substr(dash + 1))] = 0;
    return debug::SymbolIndex(symbols, false);
}

// Byte, Word and a hex Place leave the switch and share the check at the end; the other kinds
// return from their case. After false, value may be partly filled and must not be used.
bool parseValue(Kind kind, std::string_view text, Value& value) {
    std::optional<uint32_t> hex;
    switch (kind) {
        case Kind::Flag:
            // parseRunOptions handles flags before it gets here.
            return false;
        case Kind::Path:
            value.text = std::string(text);
            return !text.empty();
        case Kind::Byte:
            hex = parseHex(text, 2);
            break;
        case Kind::Word:
            hex = parseHex(text, 4);
            break;
        case Kind::Place:
            hex = parseHex(text, 4);
            // Hex is tried first, so a label spelled as four hex digits, such as FADE, is taken as
            // an address.
            if (!hex && debug::looksLikeLabel(text)) {
                value.text = std::string(text);
                return true;
            }
            break;
        case Kind::Count: {
            const std::optional<uint64_t> count = parseCount(text);
            if (count) value.number = *count;
            return count.has_value();
        }
        case Kind::Keys:
            return parseKeys(text, value.keys);
        case Kind::Mem:
            return parseMem(text, value.mem);
        case Kind::Watch: {
            std::string problem;
            const std::optional<debug::Watchpoint> watch = debug::parseWatchpoint(text, problem);
            if (watch) value.watch = *watch;
            if (watch) return true;
            // With labels it is read once the symbols are known; until then its hex form is
            // checked with every label as 0000.
            const std::optional<debug::Watchpoint> labelled =
                debug::parseWatchpoint(text, labelsAsZero(text), problem);
            if (labelled) value.text = std::string(text);
            return labelled.has_value();
        }
        case Kind::TraceCount: {
            const std::optional<uint64_t> count = parseCount(text);
            // Zero is refused here, whereas a plain Count accepts it.
            if (!count || *count < 1 || *count > debug::TraceCapacity) return false;
            value.number = *count;
            return true;
        }
    }
    if (hex) value.number = *hex;
    return hex.has_value();
}

const Option* findOption(std::string_view name) {
    for (const Option& option : Options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

}  // namespace

bool debugging(const RunOptions& o) {
    // The label lists count too, because parseRunOptions asks before they are resolved; the answer
    // is then the same before and after resolveLabels.
    return !o.breakpoints.empty() || !o.watchpoints.empty() || !o.breakLabels.empty() ||
           !o.watchLabels.empty() || o.trace || o.traceFile;
}

// A failure returns at once with the labels still in place and some addresses perhaps already
// added, so the options should not be used or resolved again after an error.
std::string resolveLabels(RunOptions& o, const debug::SymbolIndex& symbols) {
    std::string problem;
    for (const std::string& label : o.breakLabels) {
        const std::optional<uint16_t> address = debug::parseAddressOrLabel(label, symbols, problem);
        if (!address) return "--break " + label + ": " + problem;
        o.breakpoints.push_back(*address);
    }
    for (const RunOptions::LabelledWatch& watch : o.watchLabels) {
        const std::optional<debug::Watchpoint> parsed =
            debug::parseWatchpoint(watch.text, symbols, problem);
        if (!parsed) return "--watch " + watch.text + ": " + problem;
        // Watches are inserted in rising index order, so whatever belongs in front of each one is
        // already there and its index is a valid position.
        o.watchpoints.insert(o.watchpoints.begin() + static_cast<std::ptrdiff_t>(watch.index),
                             *parsed);
    }
    if (o.untilPcLabel) {
        const std::optional<uint16_t> address =
            debug::parseAddressOrLabel(*o.untilPcLabel, symbols, problem);
        if (!address) return "--until-pc " + *o.untilPcLabel + ": " + problem;
        o.untilPc = address;
    }
    // With the labels gone, a second call adds nothing twice.
    o.breakLabels.clear();
    o.watchLabels.clear();
    o.untilPcLabel.reset();
    return "";
}

std::vector<std::string_view> runOptionNames() {
    std::vector<std::string_view> names;
    for (const Option& option : Options) names.push_back(option.name);
    return names;
}

std::string parseRunOptions(const std::vector<std::string>& args, RunOptions& options) {
    // Nothing the caller had in options survives, not even when parsing fails.
    options = RunOptions{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        // Help discards what was read so far and skips the remaining words, but a mistake in an
        // earlier word has already been reported. After an option that still needs its value, as
        // in "--rom --help", the word is taken as that value.
        if (word == "--help" || word == "-h") {
            options = RunOptions{};
            options.help = true;
            return "";
        }
        // The length test protects word[0] from an empty word and also turns away a lone "-".
        if (word.size() < 2 || word[0] != '-') {
            return "unexpected argument " + quoted(word) +
                   ": a program for RAM is given with --ram FILE, a ROM with --rom FILE";
        }
        // The cut is at the first '=', so "--mem=0040=0102FF" splits into --mem and 0040=0102FF.
        const std::size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        const Option* option = findOption(name);
        if (option == nullptr) {
            return "unknown option " + quoted(name) + " (kobalux-cli run --help lists them)";
        }
        const std::string label(option->name);
        // A fresh Value for each option matters: text left from an earlier label would make a
        // later hex --break look like a label.
        Value value;
        if (option->kind == Kind::Flag) {
            if (equals != std::string_view::npos) return label + " takes no value";
            option->set(options, value);
            continue;
        }
        std::string_view text;
        if (equals != std::string_view::npos) {
            text = word.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next word is consumed whatever it looks like, so "--steps --json" is reported as
            // a bad count.
            text = args[++i];
        } else {
            return label + " needs a value: " + expected(option->kind);
        }
        if (!parseValue(option->kind, text, value)) {
            return label + " expects " + expected(option->kind) + ", not " + quoted(text);
        }
        option->set(options, value);
    }
    // Conflicts are tested after the loop so that the order of the options does not matter.
    if (options.doAddress && options.pc) {
        return "--do and --pc both say where the program starts: give one of them";
    }
    if (options.realtime && debugging(options)) {
        return "--break, --watch, --trace and --trace-file run without --realtime";
    }
    // Joined --keys lists may be out of order: E@900000,RESET@400000 becomes RESET, then E.
    // Presses at the same cycle keep the order they were given in.
    std::stable_sort(options.keys.begin(), options.keys.end(),
                     [](const KeyEvent& l, const KeyEvent& r) { return l.cycle < r.cycle; });
    return "";
}

}  // namespace kobalux::cli
