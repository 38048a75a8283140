// The real sound bank on OpenAL Soft, mixing into the library's wave-file writer instead of a
// sound card: what reaches the file is the sounds played, each as long as its resource, and
// four quick presses of one key share its three voices.
#include <gtest/gtest.h>

#include <al.h>
#include <alc.h>
#include <alext.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "loading/file_bytes.h"
#include "resource_bytes.h"
#include "sound/sound_bank.h"
#include "sound/wave_resource.h"
#include "wave_file_output.h"

namespace kobalux {
namespace {

// Before main, so before any OpenAL call of the process.
const testing::WaveFileOutput output;

constexpr double Rate = 44100.0;
constexpr int Threshold = 100;     // about -50 dBFS: louder counts as sound
constexpr size_t MergeGap = 4410;  // quieter stretches under 0.1 s stay inside a burst
constexpr double MixPeriod = 1024 / Rate;  // what OpenAL Soft mixes at a time, by default

struct Burst {
    size_t start = 0;
    size_t end = 0;  // one past the last loud sample
    int peak = 0;
    double seconds() const { return static_cast<double>(end - start) / Rate; }
};

std::vector<int16_t> pcm16(const WaveSound& wave) {
    std::vector<int16_t> samples(wave.samples.size() / 2);
    std::memcpy(samples.data(), wave.samples.data(), samples.size() * 2);
    return samples;
}

// Runs of loud samples, joined where they are less than MergeGap apart.
std::vector<Burst> bursts(const std::vector<int16_t>& s) {
    std::vector<Burst> found;
    for (size_t i = 0; i < s.size(); ++i) {
        const int level = std::abs(int{s[i]});
        if (level <= Threshold) continue;
        if (found.empty() || i - found.back().end > MergeGap) found.push_back({i, i, 0});
        found.back().end = i + 1;
        found.back().peak = std::max(found.back().peak, level);
    }
    return found;
}

std::vector<int16_t> resourceSamples(Sound sound) {
    const std::optional<WaveSound> wave = parseWaveResource(resourceBytes(soundResourceId(sound)));
    EXPECT_TRUE(wave.has_value());
    return wave ? pcm16(*wave) : std::vector<int16_t>{};
}

// The one burst a sound's own samples make.
Burst resourceBurst(Sound sound) {
    const std::vector<Burst> b = bursts(resourceSamples(sound));
    EXPECT_EQ(b.size(), 1u);
    return b.empty() ? Burst{} : b.front();
}

// The mix the device wrote, read once the device is closed.
std::vector<int16_t> mixSamples() {
    const std::optional<WaveSound> wave = parseWaveResource(readFileBytes(output.mix, 64u << 20));
    EXPECT_TRUE(wave.has_value()) << output.mix;
    if (!wave) return {};
    EXPECT_EQ(wave->format.channels, 1);
    EXPECT_EQ(wave->format.bitsPerSample, 16);
    EXPECT_EQ(wave->format.samplesPerSecond, 44100u);
    return pcm16(*wave);
}

void initOnTheWaveWriter(SoundBank& bank) {
    ASSERT_TRUE(initSoundBank(bank, resourceBytes));
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    ASSERT_NE(device, nullptr);
    ASSERT_STREQ(alcGetString(device, ALC_ALL_DEVICES_SPECIFIER), "Wave File Writer");
    ASSERT_TRUE(alcIsExtensionPresent(device, "ALC_SOFT_device_clock"));
}

// How much the device has mixed so far, in seconds. A sound played now starts in the device's
// next mix, so the time between two plays by this clock is the time between them in the file,
// however late the test or the mixing thread was scheduled on a busy machine.
double deviceSeconds() {
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    const auto clock = reinterpret_cast<LPALCGETINTEGER64VSOFT>(
        alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    ALCint64SOFT nanoseconds = 0;
    clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    return static_cast<double>(nanoseconds) / 1e9;
}

ALint sourceInt(SoundBackend::Voice voice, ALenum what) {
    ALint value = 0;
    alGetSourcei(voice, what, &value);
    return value;
}

using namespace std::chrono_literals;

// A test whose sounds must be played at a set pace runs its plays through this: each try on a
// fresh bank and device (which writes the file anew), until one returns true, having found
// that the device clock saw the pace it needs. A loaded machine may hold up the test's thread
// or the mixing thread past that pace; the caller skips after the last late try, saying so,
// rather than failing on what the machine did.
constexpr int Tries = 5;
template <typename Plays>
bool playedOnTime(Plays plays) {
    for (int attempt = 0; attempt < Tries; ++attempt) {
        SoundBank bank;
        initOnTheWaveWriter(bank);
        if (::testing::Test::HasFatalFailure()) return false;
        if (plays(bank)) return true;
    }
    return false;
}

TEST(OpenAlWaveOutput, KeyResetAndPowerOnGiveThreeBurstsOfTheirOwnLength) {
    const std::vector<Sound> played{keySound(5), Sound::ResetKey, Sound::PowerOn};
    std::vector<double> at;  // when each sound was played, by the device clock
    const bool onTime = playedOnTime([&](SoundBank& bank) {
        at.clear();
        for (Sound s : played) {
            at.push_back(deviceSeconds());
            playSound(bank, s);
            std::this_thread::sleep_for(600ms);
        }
        // Half a second apart keeps each burst apart from the next.
        for (size_t i = 1; i < at.size(); ++i) {
            if (at[i] - at[i - 1] < 0.5) return false;
        }
        return true;
    });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (!onTime) {
        GTEST_SKIP() << "the machine held up the plays in each of " << Tries << " tries";
    }
    const std::vector<Burst> heard = bursts(mixSamples());
    ASSERT_EQ(heard.size(), played.size());
    // Where each sound's samples began in the file: the burst less the sound's own quiet lead.
    std::vector<double> began;
    for (size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(soundNumber(played[i]));
        const Burst own = resourceBurst(played[i]);
        EXPECT_NEAR(heard[i].seconds(), own.seconds(), 0.01);
        EXPECT_NEAR(heard[i].peak, own.peak, own.peak / 10);
        began.push_back(static_cast<double>(heard[i].start - own.start) / Rate);
        // Started in the device's next mix after the clock was read: the same sample, or a
        // mixing period later where the device mixed between the reading and the play.
        if (i > 0) {
            EXPECT_NEAR(began[i] - began[0], at[i] - at[0], MixPeriod + 0.001);
        }
    }
}

// RESET four times, 75 ms apart: the presses take the voices in turn, and the fourth finds the
// first voice still busy with the first press. It is halted there, the new sound queued behind
// the rest of the old one, and it plays on: the burst lasts one whole RESET sound and then
// another, not the 0.225 s of presses plus one sound that a restart would give.
TEST(OpenAlWaveOutput, FourQuickResetPressesCycleThroughTheThreeVoices) {
    const std::vector<int16_t> reset = resourceSamples(Sound::ResetKey);
    const Burst own = resourceBurst(Sound::ResetKey);
    const bool onTime = playedOnTime([&](SoundBank& bank) {
        const std::vector<SoundBackend::Voice>& voices = bank.sounds[16].voices;
        EXPECT_EQ(voices.size(), 3u);
        if (voices.size() != 3) return true;  // fails as it is, late or not
        std::vector<ALint> states;
        const double first = deviceSeconds();
        for (int press = 0; press < 4; ++press) {
            if (press > 0) std::this_thread::sleep_for(75ms);
            playSound(bank, Sound::ResetKey);
            states.push_back(sourceInt(voices[static_cast<size_t>(press % 3)], AL_SOURCE_STATE));
        }
        // The first voice is busy for the RESET sound's 0.36 s from the first press; 0.3 s
        // leaves the fourth press well inside it.
        if (deviceSeconds() - first >= 0.3) return false;
        for (size_t press = 0; press < states.size(); ++press) {
            EXPECT_EQ(states[press], AL_PLAYING) << press;
        }
        EXPECT_EQ(sourceInt(voices[0], AL_BUFFERS_QUEUED), 2);
        EXPECT_EQ(sourceInt(voices[1], AL_BUFFERS_QUEUED), 1);
        EXPECT_EQ(sourceInt(voices[2], AL_BUFFERS_QUEUED), 1);
        // Two RESET sounds take 0.72 s of mixing; waited for by the state, not by a time.
        const auto stopped = [&] {
            for (SoundBackend::Voice v : voices) {
                if (sourceInt(v, AL_SOURCE_STATE) != AL_STOPPED) return false;
            }
            return true;
        };
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (!stopped() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(stopped()) << "the voices still play 10 s after the presses";
        return true;
    });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (!onTime) {
        GTEST_SKIP() << "the machine held up the presses in each of " << Tries << " tries";
    }
    const std::vector<Burst> heard = bursts(mixSamples());
    ASSERT_EQ(heard.size(), 1u);
    const double expected = static_cast<double>(reset.size() + own.end - own.start) / Rate;
    EXPECT_NEAR(heard[0].seconds(), expected, 0.03);
}

}  // namespace
}  // namespace kobalux
