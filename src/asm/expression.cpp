/*
 * Parses and evaluates an expression in one pass over the text. Control goes down from the loosest
 * operator, parseOr, to parsePrimary, and each level combines the values that come back from the
 * tighter level below. The levels share the read position, the first error and the first label
 * without a value. An empty value with no error therefore means an unknown label, and callers have
 * to check the error first.
 */
#include "asm/expression.h"

#include <cctype>
#include <cstdio>

#include "asm/message_text.h"

namespace kobalux {

bool isLabelStart(char c) {
    // The cast matters because std::isalpha is undefined for negative char values, which bytes
    // above 127 can be.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

bool isLabelChar(char c) {
    return isLabelStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

std::string formatValue(int64_t value) {
    char text[24];
    if (value < 0) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    } else {
        // At least two digits up to $FF and at least four above: 5 gives $05 and 256 gives $0100.
        std::snprintf(text, sizeof text, value > 0xFF ? "$%04llX" : "$%02llX",
                      static_cast<unsigned long long>(value));
    }
    return text;
}

std::string undefinedLabelMessage(const std::string& name, const ExprContext& context) {
    std::string message = "undefined label " + quoted(name);
    // The callback is optional, and calling an empty std::function would throw.
    const std::string similar = context.similarLabel ? context.similarLabel(name) : "";
    if (!similar.empty()) message += " (did you mean " + quoted(similar) + "?)";
    return message;
}

namespace {

// Literals above 32 bits are surely a typing mistake.
constexpr uint64_t LiteralLimit = 0xFFFFFFFFu;

// Parentheses and unary operators nest by recursion; deeper nesting is refused so that no
// source can exhaust the stack: each level takes about 1.3 KiB of it in a release build and
// 4 KiB with the sanitizers, so the limit needs at most 1 MiB.
constexpr int MaxNesting = 256;

// Recursive descent, one function per precedence level. Evaluation happens while parsing; a
// label without a value makes the result unknown but parsing goes on, so syntax errors are
// found on every pass.
class Parser {
public:
    // The text and the context are referenced, not copied, so both must outlive the parser.
    Parser(std::string_view text, size_t pos, const ExprContext& context)
        : text_(text), pos_(pos), context_(context) {}

    ExprResult run() {
        ExprResult result;
        skipBlanks();
        std::optional<int64_t> value = parseOr();
        result.end = pos_;
        result.textEnd = textEnd_;
        result.unknownLabel = unknownLabel_;
        result.error = error_;
        // After an error a level can still hand back a partial value: "1/0" leaves the loop with
        // 1. It is dropped here so that a result never has both a value and an error.
        if (error_.empty()) result.value = value;
        return result;
    }

private:
    using Value = std::optional<int64_t>;

    static Value combine(Value a, Value b, int64_t (*op)(int64_t, int64_t)) {
        // One unknown operand makes the whole result unknown, yet both sides have been parsed by
        // now, so the position and the syntax checks stay right.
        if (!a || !b) return std::nullopt;
        return op(*a, *b);
    }

    // Signed overflow is undefined in C++, while unsigned arithmetic wraps modulo 2^64, so these
    // helpers compute unsigned and convert back.
    static int64_t wrapAdd(int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
    }
    static int64_t wrapSub(int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
    }
    static int64_t wrapMul(int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
    }

    Value parseOr() {
        Value value = parseXor();
        // The loop makes the operator group from the left. Testing the error first stops each
        // level as soon as one below it has failed, as in the loops that follow.
        while (error_.empty() && accept("|")) {
            value = combine(value, parseXor(), [](int64_t a, int64_t b) { return a | b; });
        }
        return value;
    }

    Value parseXor() {
        Value value = parseAnd();
        while (error_.empty() && accept("^")) {
            value = combine(value, parseAnd(), [](int64_t a, int64_t b) { return a ^ b; });
        }
        return value;
    }

    Value parseAnd() {
        Value value = parseShift();
        while (error_.empty() && accept("&")) {
            value = combine(value, parseShift(), [](int64_t a, int64_t b) { return a & b; });
        }
        return value;
    }

    Value parseShift() {
        Value value = parseSum();
        while (error_.empty()) {
            bool left;
            if (accept("<<")) {
                left = true;
            } else if (accept(">>")) {
                left = false;
            } else {
                break;
            }
            Value count = parseSum();
            // With an unknown side the count cannot be judged, so the range check waits for a pass
            // on which both values are known.
            if (!value || !count) {
                value = std::nullopt;
                continue;
            }
            // C++ leaves shifts of a 64-bit value by a negative count or by 64 and more undefined,
            // so they must be refused before the shift.
            if (*count < 0 || *count > 63) {
                fail("shift count " + std::to_string(*count) + " is not 0-63");
                break;
            }
            // The left shift goes through unsigned to avoid signed overflow; the right shift stays
            // signed and keeps the sign, so -4 >> 1 is -2.
            value = left ? static_cast<int64_t>(static_cast<uint64_t>(*value) << *count)
                         : *value >> *count;
        }
        return value;
    }

    Value parseSum() {
        Value value = parseProduct();
        while (error_.empty()) {
            if (accept("+")) {
                value = combine(value, parseProduct(), wrapAdd);
            } else if (accept("-")) {
                value = combine(value, parseProduct(), wrapSub);
            } else {
                break;
            }
        }
        return value;
    }

    Value parseProduct() {
        Value value = parseUnary();
        while (error_.empty()) {
            if (accept("*")) {
                value = combine(value, parseUnary(), wrapMul);
            } else if (accept("/")) {
                Value divisor = parseUnary();
                // A known zero divisor is an error even if the dividend is unknown. An unknown
                // divisor is not taken for zero; it only makes the result unknown.
                if (divisor && *divisor == 0) {
                    fail("division by zero");
                    break;
                }
                // INT64_MIN / -1 is the one quotient that overflows; it wraps like the rest.
                value = combine(value, divisor, [](int64_t a, int64_t b) {
                    return b == -1 ? wrapSub(0, a) : a / b;
                });
            } else {
                break;
            }
        }
        return value;
    }

    // One level of nesting for as long as it lives; refused (with the error set) past the limit.
    class Nested {
    public:
        // The depth is raised even when the level is refused, because the destructor lowers it in
        // either case. Callers must test refused() before they recurse, or the limit would not
        // stop anything.
        explicit Nested(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > MaxNesting) parser_.fail("expression nested too deeply");
        }
        ~Nested() { --parser_.depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;
        bool refused() const { return parser_.depth_ > MaxNesting; }

    private:
        Parser& parser_;
    };

    // Calls itself for the operand, so signs can be stacked and bind tighter than any binary
    // operator: -2*3 is (-2)*3. The complement covers all 64 bits, so ~$0F is -16, whose low byte
    // is F0.
    Value parseUnary() {
        for (const char* op : {"-", "+", "~"}) {
            if (!accept(op)) continue;
            const Nested nested(*this);
            if (nested.refused()) return std::nullopt;
            const Value value = parseUnary();
            if (!value || *op == '+') return value;
            return *op == '-' ? wrapSub(0, *value) : ~*value;
        }
        return parsePrimary();
    }

    Value parsePrimary() {
        if (!error_.empty()) return std::nullopt;
        if (pos_ >= text_.size()) {
            fail("missing value");
            return std::nullopt;
        }
        const char c = text_[pos_];
        if (c == '(') {
            ++pos_;
            skipBlanks();
            const Nested nested(*this);
            if (nested.refused()) return std::nullopt;
            Value value = parseOr();
            if (error_.empty() && !accept(")")) fail("missing ')'");
            return value;
        }
        // A '*' is the current address only where a value is expected; after a value parseProduct
        // takes it as multiplication. At location $0100, "**2" is therefore $0100 times 2, or
        // $0200.
        if (c == '*') {
            ++pos_;
            skipBlanks();
            return context_.location;
        }
        if (c == '$') return parseDigits(16, "hex");
        if (c == '%') return parseDigits(2, "binary");
        if (c == '@') return parseDigits(8, "octal");
        if (std::isdigit(static_cast<unsigned char>(c))) return parseDigits(10, "decimal");
        if (c == '\'') return parseCharacter();
        if (isLabelStart(c)) return parseLabel();
        fail("unexpected '" + std::string(characterAt(text_, pos_)) + "' where a value should be");
        return std::nullopt;
    }

    Value parseDigits(int base, const char* kind) {
        const size_t start = pos_;
        if (base != 10) ++pos_;  // the radix mark
        uint64_t value = 0;
        size_t digits = 0;
        bool tooLarge = false;
        // Scans all label characters rather than just valid digits, so that "12AB" is reported
        // whole as a bad decimal number instead of ending quietly after 12.
        while (pos_ < text_.size() && isLabelChar(text_[pos_])) {
            const int digit = digitValue(text_[pos_]);
            if (digit < 0 || digit >= base) {
                while (pos_ < text_.size() && isLabelChar(text_[pos_])) ++pos_;
                fail("bad " + std::string(kind) + " number " +
                     quoted(text_.substr(start, pos_ - start)));
                return std::nullopt;
            }
            value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
            // The loop goes on after the cap so that the message can quote the whole literal; the
            // flag remembers that the value is no longer the real one.
            if (value > LiteralLimit) {
                tooLarge = true;
                value = LiteralLimit;  // keeps the multiplication from overflowing
            }
            ++digits;
            ++pos_;
        }
        const std::string literal(text_.substr(start, pos_ - start));
        // Reached by a lone radix mark such as "$". A decimal literal has at least one digit,
        // since parsePrimary saw it before calling.
        if (digits == 0) {
            fail(quoted(literal) + " needs " + kind + " digits");
            return std::nullopt;
        }
        if (tooLarge) {
            fail("number " + quoted(literal) + " is too large");
            return std::nullopt;
        }
        skipBlanks();
        return static_cast<int64_t>(value);
    }

    static int digitValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // 'c' or, as older Motorola sources write it, 'c without the closing quote.
    Value parseCharacter() {
        ++pos_;
        if (pos_ >= text_.size()) {
            fail("missing character after '");
            return std::nullopt;
        }
        // Takes the next character whatever it is, a blank or a quote included, and gives 0 to 255
        // because of the unsigned type. The closing quote is skipped only when it follows
        // directly.
        const auto value = static_cast<unsigned char>(text_[pos_++]);
        if (pos_ < text_.size() && text_[pos_] == '\'') ++pos_;
        skipBlanks();
        return value;
    }

    Value parseLabel() {
        const size_t start = pos_;
        while (pos_ < text_.size() && isLabelChar(text_[pos_])) ++pos_;
        const std::string name(text_.substr(start, pos_ - start));
        skipBlanks();
        Value value = context_.lookup ? context_.lookup(name) : std::nullopt;
        // Only the first label without a value is kept, as evaluate names a single label in its
        // message.
        if (!value && unknownLabel_.empty()) unknownLabel_ = name;
        return value;
    }

    // Compares just the start of the remaining text and moves on only when it matches, so a failed
    // try costs nothing and the caller can test the next token. The substr call throws if the
    // position is beyond the end; exactly at the end it gives an empty view.
    bool accept(std::string_view token) {
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        skipBlanks();
        return true;
    }

    // Called after every token, so textEnd_ ends up just past the last one.
    void skipBlanks() {
        textEnd_ = pos_;
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    // The first error wins, so a later consequence such as a missing ')' cannot replace the cause.
    void fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

    std::string_view text_;
    size_t pos_;
    size_t textEnd_ = 0;
    const ExprContext& context_;
    std::string unknownLabel_;
    std::string error_;
    int depth_ = 0;  // parentheses and unary operators open around the current position
};

}  // namespace

// The start position must not exceed the length of the text. The result owns its strings, so the
// text is needed only during the call.
ExprResult parseExpression(std::string_view text, size_t pos, const ExprContext& context) {
    return Parser(text, pos, context).run();
}

}  // namespace kobalux
