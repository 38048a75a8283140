// What the trainer keeps across a restart of a front end that can store a few bytes (a web
// page's storage): the ROM the user loaded (none while the built-in monitor is in place), the
// standard and optional RAM and whether the optional RAM is fitted. Everything else starts as
// at start-up. Thread affinity: the window thread alone; both calls take machineLock.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kobalux {

struct Trainer;

// The state as bytes: "KBXS", a version byte (1), a flags byte (bit 0: optional RAM fitted),
// the ROM's size as 16-bit little-endian (0: the built-in monitor) and its bytes, then the 256
// bytes of the standard RAM and the 256 of the optional RAM.
std::vector<uint8_t> savedState(Trainer& trainer);

// Puts a saved state back: the ROM (reset, trainer Off), both RAMs and the optional-RAM switch.
// Bytes of any other shape change nothing and return false.
bool restoreState(Trainer& trainer, std::span<const uint8_t> bytes);

}  // namespace kobalux
