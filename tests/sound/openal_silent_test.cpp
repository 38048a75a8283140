// The real sound bank where OpenAL Soft finds no device: init fails, every play is a silent
// no-op, and neither OpenAL nor ALSA prints anything while the bank looks for a device. Built
// twice: with a driver list naming no backend at all, and with ALSA asked for a PCM that no
// machine has (ALSA's own error messages are the noisy case).
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "sound/sound_bank.h"
#include "wave_builder.h"

namespace kobalux {
namespace {

// Before main, so before any OpenAL call of the process: the user's own log level and driver
// choice are put aside, and ALSA (where chosen) gets a device name it cannot open.
struct NoDevice {
    std::filesystem::path conf;
    NoDevice() {
        unsetenv("ALSOFT_LOGLEVEL");
        setenv("ALSOFT_DRIVERS", KOBALUX_SILENT_DRIVERS, 1);
        conf = std::filesystem::temp_directory_path() /
               ("kobalux-no-device-" + std::to_string(getpid()) + ".conf");
        std::ofstream(conf) << "[alsa]\ndevice = kobalux_no_such_pcm\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
    ~NoDevice() { std::filesystem::remove(conf); }
};
const NoDevice noDevice;

TEST(KOBALUX_SILENT_SUITE, InitFailsQuietlyAndEveryPlayIsASilentNoOp) {
    int asked = 0;
    const ReadResource reader = [&asked](int) {
        ++asked;
        return testing::monoWave({1000, -1000});
    };
    SoundBank bank;
    ::testing::internal::CaptureStderr();
    const bool opened = initSoundBank(bank, reader);
    std::fflush(stderr);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(bank.backend, nullptr);
    for (int n = 0; n < SoundCount; ++n) playSound(bank, static_cast<Sound>(n));
    releaseSoundBank(bank);
    EXPECT_FALSE(initSoundBank(bank, reader)) << "a second attempt fails the same way";
}

}  // namespace
}  // namespace kobalux
