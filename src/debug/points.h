// Breakpoints and watchpoints as the debugger keeps them: sets of addresses with one bit each,
// which the watched batch tests, beside the lists the user sees. They live in the debugger only:
// nothing is ever planted in the program's memory.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobalux::debug {

// A set of addresses, kept twice over for the two ways the watched batch tests one: 65 536
// bits (bit n of word n / 64: a batch's stop addresses, scanned a word at a time) and 65 536
// bytes (nonzero where set: DataAccessLog's watched reads and writes, one load a test).
class AddressSet {
public:
    AddressSet() : bytes_(0x10000, 0) {}
    bool contains(uint16_t address) const { return bytes_[address] != 0; }
    void set(uint16_t address, bool on);
    void setRange(uint16_t first, uint16_t last);  // first..last, wrapping past FFFF
    void clear();
    const uint64_t* words() const { return words_.data(); }
    const uint8_t* bytes() const { return bytes_.data(); }

private:
    std::array<uint64_t, 1024> words_{};
    std::vector<uint8_t> bytes_;
};

enum class Access : uint8_t { Read = 1, Write = 2, ReadWrite = 3 };

// Stops the program right after an instruction that reads or writes (as access says) an address
// from first to last; with value, only when that byte is the one read or written.
struct Watchpoint {
    uint16_t first = 0;
    uint16_t last = 0;  // first <= last
    Access access = Access::Write;
    std::optional<uint8_t> value;

    bool covers(uint16_t address) const { return address >= first && address <= last; }
    bool watches(uint16_t address, bool write, uint8_t byte) const;

    friend bool operator==(const Watchpoint&, const Watchpoint&) = default;
};

// "0040", "0040-004F", "0040:r", "0040-004F:rw", "0040:w=05" (hex addresses of one to four
// digits, the access r, w or rw, write when none is given, an optional value of two hex digits).
// Returns nothing and says why in problem when the text is none of these.
std::optional<Watchpoint> parseWatchpoint(std::string_view text, std::string& problem);

// The same text, in its full form: "0040-004F:rw", "0040:w=05".
std::string watchpointText(const Watchpoint& watchpoint);

// An address of one to four hex digits ("12", "00FF"), nothing for anything else.
std::optional<uint16_t> parseAddress(std::string_view text);

}  // namespace kobalux::debug
