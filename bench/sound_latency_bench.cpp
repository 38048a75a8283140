// How soon a click is on its way: the time from playSound until OpenAL Soft's mixer has taken
// the sound's first samples (the voice's sample offset moves), over the nineteen sounds in
// turn. Runs on the library's wave-file writer, which hands each mixed period straight to its
// file, unless KOBALUX_SOUND_DEVICE=default asks for the default device; a real device then
// holds the mix for its own buffered latency, given as device_latency_ms. KOBALUX_SOUND_PERIOD
// sets the mixing period in frames for the run (the library reads it once per process).
#include <benchmark/benchmark.h>

#include <al.h>
#include <alc.h>
#include <alext.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "resource_bytes.h"
#include "sound/sound_bank.h"
#include "sound/wave_file_output.h"  // tests/sound

namespace {

using namespace kobalux;
using Clock = std::chrono::steady_clock;

ALint sourceInt(SoundBackend::Voice voice, ALenum what) {
    ALint value = 0;
    alGetSourcei(voice, what, &value);
    return value;
}

double deviceLatencyMs(ALCdevice* device) {
    using GetInteger64 = void(ALC_APIENTRY*)(ALCdevice*, ALCenum, ALCsizei, ALCint64SOFT*);
    if (alcIsExtensionPresent(device, "ALC_SOFT_device_clock") != ALC_TRUE) return -1;
    auto get = reinterpret_cast<GetInteger64>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    ALCint64SOFT ns = 0;
    get(device, ALC_DEVICE_LATENCY_SOFT, 1, &ns);
    return static_cast<double>(ns) / 1e6;
}

void PlayUntilMixed(benchmark::State& state) {
    const char* device = std::getenv("KOBALUX_SOUND_DEVICE");
    const bool waveWriter = device == nullptr || std::string(device) != "default";
    const char* period = std::getenv("KOBALUX_SOUND_PERIOD");
    static const std::unique_ptr<testing::WaveFileOutput> output =
        waveWriter ? std::make_unique<testing::WaveFileOutput>(
                         period != nullptr ? static_cast<unsigned>(std::atoi(period)) : 0)
                   : nullptr;
    SoundBank bank;
    if (!initSoundBank(bank, resourceBytes)) {
        state.SkipWithError("no audio device");
        return;
    }
    ALCdevice* alcDevice = alcGetContextsDevice(alcGetCurrentContext());
    ALCint refresh = 0;
    alcGetIntegerv(alcDevice, ALC_REFRESH, 1, &refresh);

    // Presses come at any moment of a mixing period, not just after one has been mixed.
    std::mt19937 random(1);
    std::uniform_int_distribution<int> phaseUs(0, 30000);
    int n = 0;
    double worst = 0;
    for (auto _ : state) {
        BankSound& sound = bank.sounds[static_cast<size_t>(n)];
        const SoundBackend::Voice voice = sound.voices[static_cast<size_t>(sound.next)];
        while (sourceInt(voice, AL_SOURCE_STATE) == AL_PLAYING) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(phaseUs(random)));
        const Clock::time_point start = Clock::now();
        playSound(bank, static_cast<Sound>(n));
        while (sourceInt(voice, AL_SAMPLE_OFFSET) == 0 &&
               sourceInt(voice, AL_SOURCE_STATE) == AL_PLAYING) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        n = (n + 1) % SoundCount;
    }
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["period_ms"] = refresh > 0 ? 1e3 / refresh : 0;
    state.counters["device_latency_ms"] = deviceLatencyMs(alcDevice);
}

BENCHMARK(PlayUntilMixed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
