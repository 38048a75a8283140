// The trainer's memory-mapped hardware: 48 LED segment latches at C110-C16F and the 16-key
// matrix read at C003, C005 and C006.
//
// Thread affinity: keyDown and segmentLatch are guarded by Machine::machineLock (the hooks run
// inside the instruction's hold; pressKey and releaseDueKeys take it around each keyDown
// change). keyReleaseDeadline, the queue of typed keys and keypadFreeAt belong to the window
// thread alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kobalux {

struct Machine;
class Effects;

inline constexpr uint64_t KeyHoldMs = 500;
// After a key is let go the keypad stays free this long before a queued key goes down, so that
// the monitor, which takes a key when it is released, sees the keypad empty between two keys.
inline constexpr uint64_t KeyGapMs = 40;
inline constexpr std::size_t KeyQueueSize = 16;

struct BoardIo {
    std::array<uint8_t, 16> keyDown{};       // index = the key's hex value; nonzero while held
    std::array<uint8_t, 48> segmentLatch{};  // index = digit * 8 + segment; each 0 or 1
    std::array<uint64_t, 16> keyReleaseDeadline{};  // ms tick to release at; 0 = none pending

    // Keys typed (or clicked) while another is held or the keypad is not free yet, pressed in
    // turn as soon as it is: typing faster than a key is held loses nothing.
    std::array<uint8_t, KeyQueueSize> keyQueue{};
    std::size_t keyQueueLength = 0;
    uint64_t keypadFreeAt = 0;  // ms tick from which the next key may go down
};

// Points the Machine's three I/O hooks at io.
void installIoHooks(Machine& machine, BoardIo& io);

// The active-low row byte the keypad answers at C003, C005 or C006 (0xFF for other addresses).
uint8_t keyRowValue(const BoardIo& io, uint16_t address);

// Presses '0'-'9' or 'A'-'F' (upper case) for KeyHoldMs, playing the key's click and asking for
// a repaint; any other character is ignored. While a key is held (or the keypad is not free
// yet) the key is queued instead, up to KeyQueueSize of them, and pressed by releaseDueKeys.
void pressKey(Machine& machine, BoardIo& io, Effects& effects, char16_t key);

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
