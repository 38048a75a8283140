// A small fixed-seed pseudo-random generator, so every texture and sound comes out the same
// on every run and every machine.
#pragma once

#include <cstdint>

namespace kobalux::artgen {

// SplitMix64: tiny, fast and good enough for texture grain and noise bursts.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

    // Uniform in [-1, 1).
    double signedUnit() { return 2.0 * uniform() - 1.0; }

private:
    uint64_t state_;
};

}  // namespace kobalux::artgen
