// Points OpenAL Soft at its wave-file writer for this process: a configuration file that
// selects the "wave" backend with mono 16-bit output at 44.1 kHz into a file, named through
// ALSOFT_CONF, and ALSOFT_DRIVERS set to match. Must run before the first OpenAL call.
#pragma once

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kobalux::testing {

struct WaveFileOutput {
    std::filesystem::path folder;
    std::filesystem::path mix;  // the file the device writes; complete once it is closed

    // periodSize 0 keeps the library's own mixing period.
    explicit WaveFileOutput(unsigned periodSize = 0) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kobalux-sound-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        mix = folder / "mix.wav";
        const std::filesystem::path conf = folder / "alsoft.conf";
        std::ofstream out(conf);
        out << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
            << "frequency = 44100\n";
        if (periodSize != 0) out << "period_size = " << periodSize << "\n";
        out << "[wave]\nfile = " << mix.string() << "\n";
        out.close();
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    WaveFileOutput(const WaveFileOutput&) = delete;
    WaveFileOutput& operator=(const WaveFileOutput&) = delete;
    ~WaveFileOutput() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

}  // namespace kobalux::testing
