/*
 * Connects the processor's memory accesses and the user's key presses through one BoardIo. The
 * machine calls the hooks to read keypad rows and to set segment latches. On the other side
 * pressKey puts a key down or queues it, and releaseDueKeys, called again and again with the
 * current time, lets keys go and feeds the queue. Deadlines, queue and keypadFreeAt together keep
 * typed keys one at a time and in order.
 */
#include "board/board_io.h"

#include <algorithm>
#include <mutex>

#include "board/effects.h"
#include "board/machine.h"

namespace kobalux {
namespace {

constexpr uint16_t RowC003 = KeypadPage + KeyRowOffsets[0];
constexpr uint16_t RowC005 = KeypadPage + KeyRowOffsets[1];
constexpr uint16_t RowC006 = KeypadPage + KeyRowOffsets[2];
constexpr uint16_t FirstLatch = 0xC110;
constexpr uint16_t LatchSpan = 0x5F;  // C110-C16F

bool isIo(void*, uint16_t address) {
    // Dropping the low four bits lets one range test cover six blocks of 16 addresses: C16F
    // becomes C160.
    const uint16_t digitBase = address & 0xFFF0;
    return (digitBase >= 0xC110 && digitBase <= 0xC160) || address == RowC003 ||
           address == RowC005 || address == RowC006;
}

uint8_t ioReadHook(void* context, uint16_t address) {
    return (address == RowC003 || address == RowC005 || address == RowC006)
               ? keyRowValue(*static_cast<const BoardIo*>(context), address)
               : 0x00;
}

void ioWriteHook(void* context, uint16_t address, uint8_t value) {
    // The subtraction wraps for addresses below C110, so one comparison rejects both sides: C003
    // gives FEF3. Writes to the keypad rows are therefore ignored.
    const auto offset = static_cast<uint16_t>(address - FirstLatch);
    if (offset > LatchSpan) return;
    const int digit = offset >> 4;
    const int segment = offset & 7;
    // Only bit 0 of the value counts, and address bit 3 is ignored, so C118 sets the same latch as
    // C110. C125 has offset 15 hex: digit 1, segment 5, latch 13.
    static_cast<BoardIo*>(context)->segmentLatch[digit * 8 + segment] = value & 1;
}

int keyIndex(char16_t key) {
    if (key >= u'0' && key <= u'9') return key - u'0';
    if (key >= u'A' && key <= u'F') return key - u'A' + 10;
    return -1;
}

}  // namespace

// The machine keeps plain pointers to io and to the page inside it, so io must outlive their use
// and must not move.
void installIoHooks(Machine& machine, BoardIo& io) {
    machine.ioContext = &io;
    machine.isIoAddress = &isIo;
    machine.ioRead = &ioReadHook;
    machine.ioWrite = &ioWriteHook;
    machine.ioReadPage = io.keyDown.pageBytes().data();
    machine.ioReadPageAddress = KeypadPage;
}

uint8_t keyRowValue(const BoardIo& io, uint16_t address) {
    switch (address) {
        case RowC003:
            return io.keyDown.row(0);
        case RowC005:
            return io.keyDown.row(1);
        case RowC006:
            return io.keyDown.row(2);
        default:
            return 0xFF;
    }
}

namespace {

// A deadline of 0 means not held, so this needs no lock: it reads the deadlines and not keyDown.
bool anyKeyHeld(const BoardIo& io) {
    for (uint64_t deadline : io.keyReleaseDeadline) {
        if (deadline != 0) return true;
    }
    return false;
}

// Puts key k down now for KeyHoldMs.
void putKeyDown(Machine& machine, BoardIo& io, Effects& effects, int k, uint64_t now) {
    {
        // The inner block ends the hold before the effects are called.
        std::lock_guard<std::mutex> hold(machine.machineLock);
        io.keyDown[static_cast<std::size_t>(k)] = 1;
    }
    io.keyReleaseDeadline[static_cast<std::size_t>(k)] = now + KeyHoldMs;
    effects.playSound(keySound(k));
    effects.requestRepaint();
}

}  // namespace

KeyPress pressKey(Machine& machine, BoardIo& io, Effects& effects, char16_t key) {
    const int k = keyIndex(key);
    if (k < 0) return KeyPress::Ignored;
    const uint64_t now = effects.nowMs();
    // A waiting queue also holds back a new key, even when the keypad is free; otherwise it would
    // overtake those typed earlier.
    if (anyKeyHeld(io) || io.keyQueueLength > 0 || now < io.keypadFreeAt) {
        // A full queue is left as it is, and the new key is the one lost.
        if (io.keyQueueLength == KeyQueueSize) return KeyPress::Dropped;
        io.keyQueue[io.keyQueueLength++] = static_cast<uint8_t>(k);
        return KeyPress::Queued;
    }
    putKeyDown(machine, io, effects, k, now);
    return KeyPress::Pressed;
}

// key must be 0-15 and is not checked. The caller must not hold machineLock, since a std::mutex
// cannot be locked twice by one thread. keypadFreeAt is left alone; only releaseDueKeys starts the
// gap.
void releaseKey(Machine& machine, BoardIo& io, int key) {
    io.keyReleaseDeadline[static_cast<std::size_t>(key)] = 0;
    std::lock_guard<std::mutex> hold(machine.machineLock);
    io.keyDown[static_cast<std::size_t>(key)] = 0;
}

void releaseDueKeys(Machine& machine, BoardIo& io, Effects& effects, uint64_t now) {
    bool released = false;
    for (int k = 0; k < 16; ++k) {
        const uint64_t deadline = io.keyReleaseDeadline[static_cast<std::size_t>(k)];
        if (deadline != 0 && now >= deadline) {
            releaseKey(machine, io, k);
            released = true;
        }
    }
    if (released) {
        // A key pressed at 1000 is released at 1500 and the keypad is free from 1540. As this lies
        // after now, the test below cannot press a queued key in the same call.
        io.keypadFreeAt = now + KeyGapMs;
        effects.requestRepaint();
    }
    if (io.keyQueueLength > 0 && !anyKeyHeld(io) && now >= io.keypadFreeAt) {
        const int next = io.keyQueue[0];
        // Moves the rest one place forward; std::copy allows this overlap because the destination
        // starts before the source.
        std::copy(io.keyQueue.begin() + 1, io.keyQueue.begin() + io.keyQueueLength,
                  io.keyQueue.begin());
        --io.keyQueueLength;
        putKeyDown(machine, io, effects, next, now);
    }
}

uint64_t nextKeyEventMs(const BoardIo& io) {
    uint64_t next = UINT64_MAX;
    for (uint64_t deadline : io.keyReleaseDeadline) {
        if (deadline != 0) next = std::min(next, deadline);
    }
    // The queue matters only when no key is held. The tick may already have passed, which means
    // the next key is due at once.
    if (next == UINT64_MAX && io.keyQueueLength > 0) next = io.keypadFreeAt;
    return next;
}

// digit must be 0-5. If only latches 8 and 10 are set, digit 1 gives 05.
uint8_t digitPattern(const std::array<uint8_t, 48>& segmentLatch, int digit) {
    uint8_t pattern = 0;
    for (int segment = 0; segment < 8; ++segment) {
        if (segmentLatch[digit * 8 + segment] != 0) pattern |= static_cast<uint8_t>(1u << segment);
    }
    return pattern;
}

}  // namespace kobalux
