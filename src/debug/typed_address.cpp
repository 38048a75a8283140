/*
 * Typed text is resolved in layers: hex digits first, then the symbols, then an error text that
 * tells a malformed name from an unknown one. The watchpoint parser only swaps labels for their
 * hex digits and leaves the syntax to the overload that takes plain text. Failure is an empty
 * optional with the reason in problem.
 */
#include "debug/typed_address.h"

#include <algorithm>
#include <cstdio>

#include "asm/expression.h"
#include "asm/message_text.h"

namespace kobalux::debug {

bool looksLikeLabel(std::string_view text) {
    if (text.empty() || !isLabelStart(text.front())) return false;
    for (char c : text) {
        if (!isLabelChar(c)) return false;
    }
    return true;
}

std::optional<uint16_t> parseAddressOrLabel(std::string_view text, const SymbolIndex& symbols,
                                            std::string& problem) {
    if (const std::optional<uint16_t> address = parseAddress(text)) return address;
    const std::string name(text);
    if (const std::optional<uint16_t> address = symbols.addressOf(name)) return address;
    // Text that could not be a label gets the message about form; only a plausible name is called
    // unknown and may get a suggestion.
    if (!looksLikeLabel(text)) {
        problem = "an address is one to four hex digits or a label, not " + kobalux::quoted(name);
        return std::nullopt;
    }
    problem = "unknown label " + kobalux::quoted(name);
    const std::string similar = symbols.similarLabel(name);
    if (!similar.empty()) problem += " (did you mean " + kobalux::quoted(similar) + "?)";
    return std::nullopt;
}

std::optional<Watchpoint> parseWatchpoint(std::string_view text, const SymbolIndex& symbols,
                                          std::string& problem) {
    // The addresses end at the access or the value; a label holds neither ':', '=' nor '-'.
    const std::size_t end = std::min(text.find_first_of(":="), text.size());
    const std::string_view range = text.substr(0, end);
    const std::size_t dash = range.find('-');
    // Each label becomes its address in hex; anything else stays for parseWatchpoint to judge.
    bool known = true;
    const auto hexOf = [&](std::string_view part) -> std::string {
        if (parseAddress(part) || !looksLikeLabel(part)) return std::string(part);
        const std::optional<uint16_t> address = parseAddressOrLabel(part, symbols, problem);
        if (!address) {
            known = false;
            return "";
        }
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04X", *address);
        return digits;
    };
    // For "TABLE-SUM:r" with TABLE at 0040 and SUM at 004F, end is 9 and dash is 5, so
    // "0040-004F:r" is handed on.
    std::string hexText = hexOf(range.substr(0, dash));
    // Once the first end has failed the second is not looked up, so problem keeps the first
    // label's reason.
    if (dash != std::string_view::npos && known) hexText += "-" + hexOf(range.substr(dash + 1));
    if (!known) return std::nullopt;
    return parseWatchpoint(hexText + std::string(text.substr(end)), problem);
}

}  // namespace kobalux::debug
