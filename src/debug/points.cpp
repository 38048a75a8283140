/*
 * Keeps the address sets for stops and watched accesses, and converts watchpoints to and from the
 * text the user types. parseWatchpoint takes its text apart from the right, value, then access,
 * then addresses, and watchpointText writes a form that parses back to the same watchpoint.
 */
#include "debug/points.h"

#include <algorithm>
#include <cstdio>

#include "board/text_format.h"

namespace kobalux::debug {
namespace {

// Refuses empty text, signs, blanks and anything over maxDigits; callers ask for at most 4 digits,
// so value cannot overflow. "1F" gives 1 * 16 + 15 = 31.
std::optional<unsigned> hexValue(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    unsigned value = 0;
    for (char ch : text) {
        const int digit = hexDigitValue(static_cast<unsigned char>(ch));
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

}  // namespace

void AddressSet::set(uint16_t address, bool on) {
    // The bit and the byte must change together, since contains reads the bytes while words()
    // hands out the bits. Address 0045 (69) is bit 5 of word 1.
    const uint64_t bit = uint64_t{1} << (address & 63);
    uint64_t& word = words_[address >> 6];
    word = on ? (word | bit) : (word & ~bit);
    bytes_[address] = on ? 1 : 0;
}

void AddressSet::clear() {
    words_.fill(0);
    std::fill(bytes_.begin(), bytes_.end(), 0);
}

void AddressSet::setRange(uint16_t first, uint16_t last) {
    for (uint16_t address = first;; ++address) {
        set(address, true);
        // Tested after setting, so a range ending at FFFF stops; a condition of address <= last
        // would hold forever there. FFFE to 0001 sets four addresses.
        if (address == last) break;
    }
}

bool Watchpoint::watches(uint16_t address, bool write, uint8_t byte) const {
    const auto wanted = static_cast<uint8_t>(write ? Access::Write : Access::Read);
    // Access values are bit masks: ReadWrite (3) shares a bit with Read (1) and with Write (2).
    // Without a value, any byte matches.
    return covers(address) && (static_cast<uint8_t>(access) & wanted) != 0 &&
           (!value || *value == byte);
}

std::optional<uint16_t> parseAddress(std::string_view text) {
    const std::optional<unsigned> value = hexValue(text, 4);
    if (!value) return std::nullopt;
    return static_cast<uint16_t>(*value);
}

std::optional<Watchpoint> parseWatchpoint(std::string_view text, std::string& problem) {
    Watchpoint watchpoint;
    std::string_view rest = text;
    // The value comes off first, because otherwise "w=05" would be taken as the access and
    // refused.
    if (const std::size_t equals = rest.find('='); equals != std::string_view::npos) {
        const std::optional<unsigned> value = hexValue(rest.substr(equals + 1), 2);
        // hexValue also accepts a single digit, so the length is checked as well: "=5" is refused.
        if (!value || rest.size() - equals - 1 != 2) {
            problem = "a watched value is two hex digits, e.g. 0040:w=05";
            return std::nullopt;
        }
        watchpoint.value = static_cast<uint8_t>(*value);
        rest = rest.substr(0, equals);
    }
    if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        const std::string_view access = rest.substr(colon + 1);
        if (access == "r") {
            watchpoint.access = Access::Read;
        } else if (access == "w") {
            watchpoint.access = Access::Write;
        } else if (access == "rw" || access == "wr") {
            watchpoint.access = Access::ReadWrite;
        } else {
            problem = "the access after ':' is r, w or rw";
            return std::nullopt;
        }
        rest = rest.substr(0, colon);
    }
    const std::size_t dash = rest.find('-');
    const std::optional<uint16_t> first = parseAddress(rest.substr(0, dash));
    // Without a dash, substr above took the whole text, and the range is that one address.
    const std::optional<uint16_t> last =
        dash == std::string_view::npos ? first : parseAddress(rest.substr(dash + 1));
    if (!first || !last) {
        problem = "a watched address is one to four hex digits, or a range such as 0040-004F";
        return std::nullopt;
    }
    // covers needs first <= last, so a range wrapping past FFFF is refused here, unlike in
    // AddressSet::setRange.
    if (*last < *first) {
        problem = "a watched range runs from the lower address to the higher";
        return std::nullopt;
    }
    watchpoint.first = *first;
    watchpoint.last = *last;
    return watchpoint;
}

// The access is always written out, so a watchpoint typed as "0040" comes back as "0040:w".
std::string watchpointText(const Watchpoint& w) {
    char text[24];
    const char* access = w.access == Access::Read ? "r" : w.access == Access::Write ? "w" : "rw";
    if (w.first == w.last) {
        std::snprintf(text, sizeof text, "%04X:%s", w.first, access);
    } else {
        std::snprintf(text, sizeof text, "%04X-%04X:%s", w.first, w.last, access);
    }
    std::string out = text;
    if (w.value) {
        std::snprintf(text, sizeof text, "=%02X", *w.value);
        out += text;
    }
    return out;
}

}  // namespace kobalux::debug
