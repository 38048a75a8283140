// Sound synthesis: a key click is a short noise burst exciting a few damped resonances (the
// plastic cap and the contact), a low thump as the key bottoms out and a fainter release click;
// the power switch is a sharper metallic snap followed by a transformer hum whose pitch and
// level rise (on) or fall (off). Every sound fades in and out so it starts and ends silent.
#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "rng.h"

namespace kobalux::artgen {

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Resonance {
    double frequency;
    double decay;  // seconds to fall to 1/e
    double level;
};

// Adds a burst of filtered noise and the ringing it excites, starting at time start.
void addStrike(std::vector<double>& out, double start, double level, double noiseDecay,
               const std::vector<Resonance>& modes, Rng& rng) {
    const size_t first = static_cast<size_t>(start * SampleRate);
    const size_t span = static_cast<size_t>(0.12 * SampleRate);
    double low = 0.0;
    for (size_t i = 0; i < span && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double attack = 1.0 - std::exp(-t / 0.00025);
        // High-passed noise: white noise minus its slow average.
        const double white = rng.signedUnit();
        low += 0.18 * (white - low);
        double v = (white - low) * std::exp(-t / noiseDecay) * 0.6;
        for (const Resonance& m : modes) {
            v += m.level * std::sin(2 * Pi * m.frequency * t) * std::exp(-t / m.decay);
        }
        out[first + i] += level * attack * v;
    }
}

// Scales to the given peak (dBFS), then shapes the ends: a short raised-cosine fade in and a
// longer fade out, so the first and last samples are zero.
std::vector<int16_t> finish(std::vector<double> s, double peakDb, double fadeOut) {
    const size_t fadeInLen = static_cast<size_t>(0.0015 * SampleRate);
    const size_t fadeOutLen = static_cast<size_t>(fadeOut * SampleRate);
    for (size_t i = 0; i < fadeInLen; ++i) {
        s[i] *= 0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / fadeInLen);
    }
    for (size_t i = 0; i < fadeOutLen; ++i) {
        s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / fadeOutLen);
    }
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? std::pow(10.0, peakDb / 20.0) * 32767.0 / peak : 0.0;
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i] * gain, -32767.0, 32767.0)));
    }
    out.front() = 0;
    out.back() = 0;
    return out;
}

std::vector<int16_t> keyClick(int key, bool reset) {
    Rng rng(0x4B455900ull + static_cast<uint64_t>(key) * 7919u);
    const double pitch = reset ? 0.68 : 1.0 + 0.09 * rng.signedUnit();
    const double damping = reset ? 1.5 : 1.0 + 0.15 * rng.signedUnit();
    const double seconds = reset ? 0.36 : 0.31 + 0.03 * rng.uniform();
    std::vector<double> s(static_cast<size_t>(seconds * SampleRate), 0.0);

    const double press = 0.004;
    const std::vector<Resonance> cap = {
        {2350 * pitch, 0.010 * damping, 0.55},
        {4150 * pitch * (1 + 0.02 * rng.signedUnit()), 0.005 * damping, 0.35},
        {860 * pitch, 0.018 * damping, 0.35},
    };
    addStrike(s, press, 1.0, 0.0022 * damping, cap, rng);
    // The key bottoming out: a duller knock a few milliseconds later.
    const std::vector<Resonance> thump = {{(reset ? 150 : 210) * pitch, 0.016 * damping, 0.9},
                                          {520 * pitch, 0.010 * damping, 0.3}};
    addStrike(s, press + 0.009 + 0.002 * rng.uniform(), reset ? 0.9 : 0.55, 0.0015, thump, rng);
    // The spring lets the key go again, more quietly.
    const std::vector<Resonance> release = {{2700 * pitch, 0.007 * damping, 0.5},
                                            {1100 * pitch, 0.012 * damping, 0.3}};
    addStrike(s, press + 0.115 + 0.02 * rng.uniform(), 0.35, 0.0015, release, rng);
    return finish(std::move(s), reset ? -3.8 : -7.0 - 0.8 * rng.uniform(), 0.03);
}

std::vector<int16_t> powerSwitch(bool on) {
    Rng rng(on ? 0x504F574552ull : 0x4F4646ull);
    const double seconds = 0.43;
    std::vector<double> s(static_cast<size_t>(seconds * SampleRate), 0.0);
    const std::vector<Resonance> snap = {
        {3300, 0.012, 0.6}, {5600, 0.006, 0.35}, {1450, 0.020, 0.45}, {380, 0.025, 0.5}};
    addStrike(s, 0.004, 1.0, 0.003, snap, rng);
    // The hum: a mains-like tone with harmonics; its pitch glides and its level follows.
    const double humStart = 0.025;
    double phase = 0.0;
    for (size_t i = static_cast<size_t>(humStart * SampleRate); i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate - humStart;
        const double u = std::clamp(t / (seconds - humStart), 0.0, 1.0);
        const double f = on ? 70.0 + 50.0 * std::sqrt(u) : 120.0 - 55.0 * u;
        const double level = on ? 0.30 * (1.0 - std::exp(-t / 0.09)) : 0.30 * std::exp(-t / 0.14);
        const double onset = 1.0 - std::exp(-t / 0.004);
        phase += 2 * Pi * f / SampleRate;
        const double tone = std::sin(phase) + 0.5 * std::sin(2 * phase) +
                            0.28 * std::sin(3 * phase) + 0.12 * std::sin(5 * phase);
        s[i] += onset * level * tone;
    }
    return finish(std::move(s), -3.5, 0.06);
}

void put16(QByteArray& b, uint16_t v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}

void put32(QByteArray& b, uint32_t v) {
    put16(b, static_cast<uint16_t>(v & 0xFFFF));
    put16(b, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::vector<int16_t> synthesiseSound(Sound sound) {
    if (sound == Sound::PowerOn || sound == Sound::PowerOff) {
        return powerSwitch(sound == Sound::PowerOn);
    }
    return keyClick(soundNumber(sound), sound == Sound::ResetKey);
}

QByteArray encodeWav(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    QByteArray b;
    b.reserve(static_cast<qsizetype>(44 + dataBytes));
    b.append("RIFF", 4);
    put32(b, 36 + dataBytes);
    b.append("WAVE", 4);
    b.append("fmt ", 4);
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, SampleRate);
    put32(b, SampleRate * 2);
    put16(b, 2);
    put16(b, 16);
    b.append("data", 4);
    put32(b, dataBytes);
    for (int16_t v : samples) put16(b, static_cast<uint16_t>(v));
    return b;
}

}  // namespace kobalux::artgen
