#include "asm/assembler.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <unordered_map>

#include "asm/expression.h"
#include "asm/instruction.h"
#include "asm/message_text.h"
#include "asm/operand.h"
#include "asm/source_line.h"
#include "loading/utf8_text.h"

namespace kobalux {
namespace {

constexpr int64_t AddressSpace = 0x10000;

// Each line read costs some 400 bytes until the assembly is done, so a file of nothing but
// line ends must not be read whole. No 6800 program comes near the limit: all 64 KiB as one
// FCB a line is a quarter of it.
constexpr int MaxSourceLines = 1 << 18;

// Ignored: NAM, TTL, OPT, PAGE and SPC, which only steer a printed listing.
enum class Kind { Empty, Instruction, Org, Equ, Fcb, Fdb, Fcc, Rmb, End, Ignored };

struct Statement {
    int line = 0;
    std::string text;
    std::string label;
    Kind kind = Kind::Empty;
    std::string operation;
    // The operand field; for an instruction everything after the operation, since only the
    // mnemonic tells whether an operand or just a comment follows.
    std::string operand;
    std::vector<std::string> expressions;  // the operands of the directives
    std::string fccText;
    InstructionPlan plan;
    int64_t address = 0;  // the location at the start of the line (ORG: the new one)
    int64_t size = 0;
    bool failed = false;  // an error was reported; later stages leave the line alone
    std::vector<uint8_t> bytes;
};

struct Symbol {
    std::optional<int64_t> value;  // empty while an EQU waits for a later label
    int line;
};

Kind directiveKind(const std::string& operation) {
    static const std::map<std::string, Kind> directives = {
        {"ORG", Kind::Org},     {"EQU", Kind::Equ},     {"=", Kind::Equ},
        {"FCB", Kind::Fcb},     {"FDB", Kind::Fdb},     {"FCC", Kind::Fcc},
        {"RMB", Kind::Rmb},     {"END", Kind::End},     {"NAM", Kind::Ignored},
        {"TTL", Kind::Ignored}, {"OPT", Kind::Ignored}, {"PAGE", Kind::Ignored},
        {"SPC", Kind::Ignored},
    };
    const auto found = directives.find(operation);
    return found == directives.end() ? Kind::Instruction : found->second;
}

std::string upperCase(std::string word) {
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

bool isOperation(const std::string& word) {
    return directiveKind(word) != Kind::Instruction || isInstructionName(word);
}

// A label in the first column followed by what is no operation, where the label ends in one
// (LOOPLDAA #5): the blank between label and operation was surely forgotten. Returns the message
// for it, or "".
std::string joinedLabelMessage(const SourceFields& fields) {
    if (fields.label.empty() || fields.labelHasColon || fields.operation.empty()) return "";
    if (isOperation(fields.operation)) return "";
    const std::string& label = fields.label;
    // Operations have two to four letters (BRA, LDAA, PAGE); the longest one is taken.
    for (size_t length = std::min<size_t>(4, label.size() - 1); length >= 2; --length) {
        const size_t split = label.size() - length;
        if (!isOperation(upperCase(label.substr(split)))) continue;
        return quoted(label) + " is read as one label: a blank seems to be missing between " +
               quoted(label.substr(0, split)) + " and " + quoted(label.substr(split));
    }
    return "";
}

// A word in the first column is a label. When it reads as an instruction and what follows
// it cannot be one (nothing, where the word alone is a whole instruction, or an operation
// field that is not an operation), the instruction was surely meant to be indented.
bool looksLikeUnindentedInstruction(const SourceFields& fields) {
    if (fields.label.empty() || fields.labelHasColon) return false;
    const std::string word = upperCase(fields.label);
    if (fields.operation.empty()) {
        const Kind kind = directiveKind(word);
        return isCompleteInstruction(word) || kind == Kind::End || kind == Kind::Ignored;
    }
    return isOperation(word) && !isOperation(fields.operation);
}

bool isRegisterName(const std::string& name) {
    return name.size() == 1 && std::string("ABXabx").find(name[0]) != std::string::npos;
}

class Assembly {
public:
    AsmResult run(std::string_view bytes) {
        // Read as the loaders read text files: a source saved as UTF-16 is assembled as its
        // UTF-8, and a byte-order mark, as some editors write at the start, is no text.
        const std::string text = textBytesAsUtf8(bytes);
        std::string_view source = text;
        if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
        readStatements(source);
        firstPass();
        indexLabelsByCase();
        resolveEquates();
        secondPass();
        finish();
        return std::move(result_);
    }

private:
    // Messages quote the source, which may hold any byte: they are escaped here, once.
    void report(const Statement& statement, const std::string& message) {
        result_.errors.push_back({statement.line, escapedForMessage(message)});
    }

    void fail(Statement& statement, const std::string& message) {
        report(statement, message);
        statement.failed = true;
    }

    // Splits every line up to END and checks its syntax; values come later.
    void readStatements(std::string_view source) {
        int lineNumber = 0;
        size_t pos = 0;
        while (pos < source.size()) {
            // Lines end at LF, CR LF or CR alone (as old Macintosh editors save them).
            size_t end = source.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) end = source.size();
            const std::string_view line = source.substr(pos, end - pos);
            const size_t next =
                end + (source.compare(std::min(end, source.size()), 2, "\r\n") == 0 ? 2 : 1);
            if (++lineNumber > MaxSourceLines) {
                result_.errors.push_back({lineNumber, "the source has more than " +
                                                          std::to_string(MaxSourceLines) +
                                                          " lines; the rest is not read"});
                break;
            }
            Statement& statement = statements_.emplace_back();
            statement.line = lineNumber;
            statement.text = std::string(line);
            parseStatement(statement);
            if (statement.kind == Kind::End) break;  // the rest of the text is not read
            pos = next;
        }
    }

    void parseStatement(Statement& statement) {
        SourceFields fields = splitSourceLine(statement.text);
        if (!fields.error.empty()) return fail(statement, fields.error);
        statement.label = fields.label;
        statement.operation = fields.operation;
        if (looksLikeUnindentedInstruction(fields)) {
            return fail(statement, quoted(fields.label) +
                                       " in the first column is read as a label: indent "
                                       "instructions (a label of that name needs a colon)");
        }
        if (const std::string joined = joinedLabelMessage(fields); !joined.empty()) {
            return fail(statement, joined);
        }
        if (fields.operation.empty()) return;
        statement.kind = directiveKind(fields.operation);
        if (statement.kind == Kind::Instruction) {
            statement.operand = fields.rest;
        } else if (statement.kind != Kind::Fcc && statement.kind != Kind::Ignored) {
            statement.operand = std::string(operandField(fields.rest));
        }
        const std::string& name = statement.operation;
        std::string error;
        switch (statement.kind) {
            case Kind::Org:
            case Kind::Equ:
            case Kind::Rmb:
                if (statement.operand.empty()) return fail(statement, name + " needs a value");
                error = checkSingleExpression(statement.operand);
                statement.expressions = {statement.operand};
                break;
            case Kind::End:
                if (!statement.operand.empty()) {
                    error = checkSingleExpression(statement.operand);
                    statement.expressions = {statement.operand};
                }
                break;
            case Kind::Fcb:
            case Kind::Fdb:
                if (statement.operand.empty()) return fail(statement, name + " needs a value");
                error = parseExpressionList(statement.operand, statement.expressions);
                break;
            case Kind::Fcc:
                error = stringField(fields.rest, statement.fccText);
                break;
            case Kind::Instruction:
            case Kind::Empty:
            case Kind::Ignored:
                break;
        }
        if (!error.empty()) return fail(statement, error);
        if (statement.kind == Kind::Equ && statement.label.empty()) {
            fail(statement, name + " needs a label");
        }
    }

    // Labels known so far: on the first pass, those defined above the current line.
    ExprContext context(int64_t location) const {
        return ExprContext{[this](const std::string& name) -> std::optional<int64_t> {
                               const auto found = symbols_.find(name);
                               if (found == symbols_.end()) return std::nullopt;
                               return found->second.value;
                           },
                           location,
                           [this](const std::string& name) -> std::string {
                               const auto found = labelsByUpperCase_.find(upperCase(name));
                               return found == labelsByUpperCase_.end() ? "" : found->second;
                           }};
    }

    // Once every label is placed: each label by its upper-cased name, for the messages about a
    // name that differs from one only in case (of several such labels, the first in order).
    void indexLabelsByCase() {
        for (const auto& [name, symbol] : symbols_) {
            auto [found, inserted] = labelsByUpperCase_.try_emplace(upperCase(name), name);
            if (!inserted && name < found->second) found->second = name;
        }
    }

    // Returns whether the label is now this line's.
    bool defineLabel(Statement& statement, std::optional<int64_t> value) {
        const std::string& name = statement.label;
        if (isRegisterName(name)) {
            report(statement, quoted(name) + " is a register name and cannot be a label");
            return false;
        }
        const auto [found, inserted] = symbols_.try_emplace(name, Symbol{value, statement.line});
        if (!inserted) {
            report(statement, "duplicate label " + quoted(name) + " (first defined on line " +
                                  std::to_string(found->second.line) + ")");
        }
        return inserted;
    }

    // A value that decides where later lines go, so it must be known on the first pass. It
    // must lie in 0-$FFFF; what names it in the message otherwise.
    bool earlyValue(Statement& statement, int64_t location, const char* what, int64_t& value) {
        const ExprResult result = parseExpression(statement.expressions[0], 0, context(location));
        if (!result.error.empty()) {
            fail(statement, result.error);
            return false;
        }
        if (!result.value) {
            fail(statement, statement.operation + " needs a value known at this point (" +
                                quoted(result.unknownLabel) + " is not defined above this line)");
            return false;
        }
        if (*result.value < 0 || *result.value > 0xFFFF) {
            fail(statement,
                 rangeError(*result.value, std::string("is not ") + what + " ($0000-$FFFF)"));
            return false;
        }
        value = *result.value;
        return true;
    }

    void firstPass() {
        int64_t location = 0;
        for (Statement& statement : statements_) {
            statement.address = location;
            if (statement.failed) {
                // The line's error is reported; its label still gets a value so that the
                // lines using it do not add errors of their own.
                if (!statement.label.empty()) {
                    defineLabel(statement, statement.kind == Kind::Equ ? 0 : location & 0xFFFF);
                }
                continue;
            }
            switch (statement.kind) {
                case Kind::Org:
                    if (int64_t origin = 0; earlyValue(statement, location, "an address", origin)) {
                        location = statement.address = origin;
                    }
                    break;
                case Kind::Equ: {
                    const ExprResult early =
                        parseExpression(statement.expressions[0], 0, context(location));
                    if (defineLabel(statement, early.value) && !early.value) {
                        pendingEquates_.push_back(&statement);
                    }
                    continue;  // the label is the EQU's own
                }
                case Kind::Rmb:
                    if (int64_t count = 0; earlyValue(statement, location, "a byte count", count)) {
                        statement.size = count;
                    }
                    break;
                case Kind::Fcb:
                    statement.size = static_cast<int64_t>(statement.expressions.size());
                    break;
                case Kind::Fdb:
                    statement.size = 2 * static_cast<int64_t>(statement.expressions.size());
                    break;
                case Kind::Fcc:
                    statement.size = static_cast<int64_t>(statement.fccText.size());
                    break;
                case Kind::Instruction: {
                    std::string error = planInstruction(statement.operation, statement.operand,
                                                        context(location), statement.plan);
                    if (!error.empty()) {
                        fail(statement, error);
                    } else {
                        statement.size = statement.plan.size;
                    }
                    break;
                }
                case Kind::End:
                case Kind::Empty:
                case Kind::Ignored:
                    break;
            }
            if (statement.kind == Kind::Org) endOverrun();
            if (!statement.label.empty()) {
                // Past $FFFF a label wraps, so that only the overrun itself is reported.
                defineLabel(statement, statement.address & 0xFFFF);
            }
            if (statement.address + statement.size > AddressSpace) noteOverrun(statement);
            location = statement.address + statement.size;
        }
        endOverrun();
    }

    // Code that runs past $FFFF is reported once, at its first line, with the number of
    // bytes too many once the section ends (at the next ORG or at the end of the source).
    void noteOverrun(Statement& statement) {
        if (!overrun_) {
            report(statement, "code runs past $FFFF");
            overrun_ = result_.errors.size() - 1;
        }
        overrunEnd_ = statement.address + statement.size;
        statement.failed = true;
    }

    void endOverrun() {
        if (!overrun_) return;
        const int64_t excess = overrunEnd_ - AddressSpace;
        result_.errors[*overrun_].message +=
            " (by " + std::to_string(excess) + (excess == 1 ? " byte)" : " bytes)");
        overrun_.reset();
    }

    // EQUs that named a later label get their values once every label is placed. Each waits
    // for the pending EQUs it names; one is evaluated once all of those have values, so a
    // chain of any length is settled in one sweep along it (a circle never is).
    void resolveEquates() {
        std::unordered_map<std::string, size_t> pendingByLabel;
        for (size_t i = 0; i < pendingEquates_.size(); ++i) {
            pendingByLabel.emplace(pendingEquates_[i]->label, i);
        }
        std::vector<size_t> waitsFor(pendingEquates_.size(), 0);
        std::vector<std::vector<size_t>> waitedOnBy(pendingEquates_.size());
        for (size_t i = 0; i < pendingEquates_.size(); ++i) {
            std::vector<size_t> named;
            ExprContext collect{[&](const std::string& name) -> std::optional<int64_t> {
                                    const auto found = pendingByLabel.find(name);
                                    if (found != pendingByLabel.end())
                                        named.push_back(found->second);
                                    return std::nullopt;
                                },
                                pendingEquates_[i]->address};
            parseExpression(pendingEquates_[i]->expressions[0], 0, collect);
            std::sort(named.begin(), named.end());
            named.erase(std::unique(named.begin(), named.end()), named.end());
            waitsFor[i] = named.size();
            for (size_t other : named) waitedOnBy[other].push_back(i);
        }
        std::vector<size_t> ready;
        for (size_t i = 0; i < pendingEquates_.size(); ++i) {
            if (waitsFor[i] == 0) ready.push_back(i);
        }
        while (!ready.empty()) {
            const size_t i = ready.back();
            ready.pop_back();
            Statement*& statement = pendingEquates_[i];
            const ExprResult result =
                parseExpression(statement->expressions[0], 0, context(statement->address));
            if (!result.value) continue;  // an undefined label: reported below
            symbols_[statement->label].value = result.value;
            statement = nullptr;
            for (size_t waiting : waitedOnBy[i]) {
                if (--waitsFor[waiting] == 0) ready.push_back(waiting);
            }
        }
        std::vector<Statement*> unresolved;
        for (Statement* statement : pendingEquates_) {
            if (statement) unresolved.push_back(statement);
        }
        for (Statement* statement : unresolved) {
            const ExprResult result =
                parseExpression(statement->expressions[0], 0, context(statement->address));
            if (!result.error.empty()) {
                fail(*statement, result.error);
            } else if (symbols_.count(result.unknownLabel)) {
                fail(*statement,
                     quoted(result.unknownLabel) +
                         " has no value (a circular EQU or one with an undefined label)");
            } else {
                fail(*statement, undefinedLabelMessage(result.unknownLabel,
                                                       context(statement->address)));
            }
        }
        // Reported once here, not again at every line that uses them.
        for (Statement* statement : unresolved) symbols_[statement->label].value = 0;
    }

    // Evaluates a directive's expression with every label known.
    bool lateValue(Statement& statement, const std::string& expression, int64_t& value) {
        std::string error = evaluate(expression, context(statement.address), value);
        if (error.empty()) return true;
        fail(statement, error);
        return false;
    }

    void encodeData(Statement& statement, int width) {
        for (const std::string& expression : statement.expressions) {
            int64_t value = 0;
            if (!lateValue(statement, expression, value)) return;
            const int64_t low = width == 1 ? -0x80 : -0x8000;
            const int64_t high = width == 1 ? 0xFF : 0xFFFF;
            if (value < low || value > high) {
                return fail(statement, rangeError(value, width == 1 ? "does not fit in 8 bits"
                                                                    : "does not fit in 16 bits"));
            }
            if (width == 2) statement.bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
            statement.bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        }
    }

    void secondPass() {
        for (Statement& statement : statements_) {
            if (!statement.failed) encodeStatement(statement);
            if (!statement.failed) placeBytes(statement);
            addListingRow(statement);
        }
    }

    void encodeStatement(Statement& statement) {
        switch (statement.kind) {
            case Kind::Instruction: {
                std::string error = encodeInstruction(statement.plan, context(statement.address),
                                                      statement.address, statement.bytes);
                if (!error.empty()) fail(statement, error);
                break;
            }
            case Kind::Fcb:
                encodeData(statement, 1);
                break;
            case Kind::Fdb:
                encodeData(statement, 2);
                break;
            case Kind::Fcc:
                statement.bytes.assign(statement.fccText.begin(), statement.fccText.end());
                break;
            case Kind::End:
                if (!statement.expressions.empty()) {
                    int64_t start = 0;
                    if (!lateValue(statement, statement.expressions[0], start)) break;
                    if (start < 0 || start > 0xFFFF) {
                        fail(statement, rangeError(start, AddressRange));
                    } else {
                        result_.startAddress = static_cast<uint16_t>(start);
                    }
                }
                break;
            case Kind::Org:
            case Kind::Equ:
            case Kind::Rmb:
            case Kind::Empty:
            case Kind::Ignored:
                break;
        }
    }

    // A section that runs into another is reported at its first overlapping line only.
    void placeBytes(Statement& statement) {
        if (statement.bytes.empty()) return;
        bool overlapped = false;
        for (size_t i = 0; i < statement.bytes.size(); ++i) {
            const auto address = static_cast<uint16_t>(statement.address + static_cast<int64_t>(i));
            const auto [found, inserted] =
                result_.bytes.try_emplace(address, AsmByte{statement.bytes[i], statement.line});
            if (!inserted && !overlapped && !lastPlacementOverlapped_) {
                char where[8];
                std::snprintf(where, sizeof where, "$%04X", address);
                report(statement, "overlaps the code of line " +
                                      std::to_string(found->second.line) + " at " + where);
            }
            overlapped = overlapped || !inserted;
        }
        lastPlacementOverlapped_ = overlapped;
    }

    void addListingRow(const Statement& statement) {
        ListingRow row;
        row.line = statement.line;
        row.text = statement.text;
        row.bytes = statement.bytes;
        if (statement.kind == Kind::Equ) {
            const auto found = symbols_.find(statement.label);
            if (found != symbols_.end() && found->second.line == statement.line) {
                row.address = found->second.value;
                row.isValue = true;
            }
        } else if ((statement.kind != Kind::Empty && statement.kind != Kind::Ignored) ||
                   !statement.label.empty()) {
            row.address = statement.address;
        }
        result_.listing.push_back(std::move(row));
    }

    void finish() {
        for (const auto& [name, symbol] : symbols_) {
            if (symbol.value) result_.symbols.push_back({name, *symbol.value});
        }
        std::sort(result_.symbols.begin(), result_.symbols.end(),
                  [](const AsmSymbol& a, const AsmSymbol& b) { return a.name < b.name; });
        std::stable_sort(result_.errors.begin(), result_.errors.end(),
                         [](const AsmError& a, const AsmError& b) { return a.line < b.line; });
    }

    std::vector<Statement> statements_;
    std::unordered_map<std::string, Symbol> symbols_;
    std::unordered_map<std::string, std::string> labelsByUpperCase_;
    std::vector<Statement*> pendingEquates_;
    std::optional<size_t> overrun_;  // the error of the section now running past $FFFF
    int64_t overrunEnd_ = 0;
    bool lastPlacementOverlapped_ = false;
    AsmResult result_;
};

}  // namespace

AsmResult assemble(std::string_view source) {
    return Assembly().run(source);
}

}  // namespace kobalux
