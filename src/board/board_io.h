// The trainer's memory-mapped hardware: 48 LED segment latches at C110-C16F and the 16-key
// matrix read at C003, C005 and C006.
//
// Thread affinity: keyDown (with its row values) and segmentLatch are guarded by
// Machine::machineLock (the hooks run inside the instruction's hold; pressKey and releaseDueKeys
// take it around each keyDown change). keyReleaseDeadline, the queue of typed keys and
// keypadFreeAt belong to the window thread alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/machine.h"

namespace kobalux {

class Effects;

inline constexpr uint64_t KeyHoldMs = 500;
// After a key is let go the keypad stays free this long before a queued key goes down, so that
// the monitor, which takes a key when it is released, sees the keypad empty between two keys.
inline constexpr uint64_t KeyGapMs = 40;
// Keys typed ahead: far more than anyone types while the monitor takes one every 540 ms
// (a whole program's bytes pasted as key presses), so a full queue is never the usual case.
inline constexpr std::size_t KeyQueueSize = 256;

// The row of the keypad matrix at C003, C005 or C006 (0, 1, 2) that holds each key, and the
// row's bit for it; a held key reads 0 there.
struct KeyPosition {
    uint8_t row;
    uint8_t bit;
};
inline constexpr std::array<KeyPosition, 16> KeyPositions = {{
    {2, 5}, {2, 4}, {1, 4}, {0, 4}, {2, 3}, {1, 3}, {0, 3}, {2, 2},  // keys 0-7
    {1, 2}, {0, 2}, {2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0},  // keys 8-F
}};

// The page of addresses that holds the keypad rows, C000-C07F: the rows at C003, C005 and C006
// and nothing else (every other address there reads 0x00).
inline constexpr uint16_t KeypadPage = 0xC000;
inline constexpr std::array<uint8_t, 3> KeyRowOffsets = {0x03, 0x05, 0x06};

// The 16 key flags (index = the key's hex value, nonzero while held) with the bytes the keypad's
// page reads kept beside them: every change of a flag updates its row at once, so a read of a
// row is a load. Reads and writes like an array of 16 bytes.
class KeyFlags {
public:
    // One flag, assignable like an array element.
    class Flag {
    public:
        Flag(KeyFlags& flags, std::size_t key) : flags_(flags), key_(key) {}
        operator uint8_t() const { return flags_.down_[key_]; }
        Flag& operator=(uint8_t down) {
            flags_.set(key_, down);
            return *this;
        }
        Flag& operator=(const Flag& other) { return *this = static_cast<uint8_t>(other); }

    private:
        KeyFlags& flags_;
        std::size_t key_;
    };

    Flag operator[](std::size_t key) { return {*this, key}; }
    uint8_t operator[](std::size_t key) const { return down_[key]; }
    const std::array<uint8_t, 16>& flags() const { return down_; }

    // The active-low byte of row 0 (C003), 1 (C005) or 2 (C006).
    uint8_t row(std::size_t row) const { return page_[KeyRowOffsets[row]]; }

    // What C000-C07F read: the three rows, 0x00 everywhere else.
    const std::array<uint8_t, MemoryPages::PageSize>& pageBytes() const { return page_; }

    friend bool operator==(const KeyFlags& flags, const std::array<uint8_t, 16>& down) {
        return flags.down_ == down;
    }

private:
    void set(std::size_t key, uint8_t down) {
        down_[key] = down;
        const KeyPosition at = KeyPositions[key];
        const auto mask = static_cast<uint8_t>(1u << at.bit);
        uint8_t& row = page_[KeyRowOffsets[at.row]];
        row = static_cast<uint8_t>(down != 0 ? row & ~mask : row | mask);
    }

    std::array<uint8_t, 16> down_{};
    std::array<uint8_t, MemoryPages::PageSize> page_ = [] {
        std::array<uint8_t, MemoryPages::PageSize> page{};
        for (uint8_t offset : KeyRowOffsets) page[offset] = 0xFF;  // no key held: every bit 1
        return page;
    }();
};

struct BoardIo {
    KeyFlags keyDown;                        // index = the key's hex value; nonzero while held
    std::array<uint8_t, 48> segmentLatch{};  // index = digit * 8 + segment; each 0 or 1
    std::array<uint64_t, 16> keyReleaseDeadline{};  // ms tick to release at; 0 = none pending

    // Keys typed (or clicked) while another is held or the keypad is not free yet, pressed in
    // turn as soon as it is: typing faster than a key is held loses nothing.
    std::array<uint8_t, KeyQueueSize> keyQueue{};
    std::size_t keyQueueLength = 0;
    uint64_t keypadFreeAt = 0;  // ms tick from which the next key may go down
};

// Points the Machine's three I/O hooks at io, and gives it the keypad's page to read from.
void installIoHooks(Machine& machine, BoardIo& io);

// The active-low row byte the keypad answers at C003, C005 or C006 (0xFF for other addresses).
uint8_t keyRowValue(const BoardIo& io, uint16_t address);

// What became of a key given to pressKey.
enum class KeyPress : uint8_t {
    Pressed,  // down now
    Queued,   // waits its turn
    Dropped,  // the queue already holds KeyQueueSize keys: not pressed (the caller says so)
    Ignored,  // not a key of the keypad
};

// Presses '0'-'9' or 'A'-'F' (upper case) for KeyHoldMs, playing the key's click and asking for
// a repaint; any other character is ignored. While a key is held (or the keypad is not free
// yet) the key is queued instead, up to KeyQueueSize of them, and pressed by releaseDueKeys.
KeyPress pressKey(Machine& machine, BoardIo& io, Effects& effects, char16_t key);

// Releases every key whose deadline is at or before now, then presses the next queued key
// once the keypad is free; asks for a repaint if anything changed.
void releaseDueKeys(Machine& machine, BoardIo& io, Effects& effects, uint64_t now);

// The ms tick at which releaseDueKeys next has something to do, or UINT64_MAX when nothing is
// held or queued: for front ends that run the clock themselves.
uint64_t nextKeyEventMs(const BoardIo& io);

// Releases one key at once (takes machineLock) and clears its deadline.
void releaseKey(Machine& machine, BoardIo& io, int key);

// Segment latch values of one digit packed as a pattern: bit n = segment n (0 g, 1 f, 2 e,
// 3 d, 4 c, 5 b, 6 a, 7 decimal point). Digit 0 is the rightmost.
uint8_t digitPattern(const std::array<uint8_t, 48>& segmentLatch, int digit);

}  // namespace kobalux
