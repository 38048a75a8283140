// A fresh temporary folder per test, removed with everything in it when the test ends, and a
// helper that writes a file into it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include <unistd.h>

namespace kobalux::testing {

struct TempDirTest : ::testing::Test {
    std::filesystem::path dir;

    TempDirTest() {
        static std::atomic<int> counter{0};
        // A random part too: under node every WebAssembly process has the same id.
        static const unsigned run = std::random_device{}();
        dir = std::filesystem::temp_directory_path() /
              ("kobalux-loading-" + std::to_string(::getpid()) + "-" + std::to_string(run) + "-" +
               std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~TempDirTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // Writes bytes to dir/name (creating folders on the way) and returns the full path.
    std::filesystem::path writeFile(const std::filesystem::path& name, std::string_view bytes) {
        const std::filesystem::path path = dir / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << path;
        return path;
    }

    // A file of the given size that holds only zeros and takes no disk space.
    std::filesystem::path writeSparseFile(const std::filesystem::path& name, std::uintmax_t size) {
        const std::filesystem::path path = writeFile(name, {});
        std::filesystem::resize_file(path, size);
        return path;
    }
};

}  // namespace kobalux::testing
