// The CLI tests' fixture: runs kobalux-cli in-process (runCli) and reads its one-line JSON, in
// a fresh folder per test for the files a test writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli.h"

namespace kobalux::testing {

namespace fs = std::filesystem;

struct Result {
    int code;
    std::string out, err;
};

inline Result invoke(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

// The value of a string or number field of the runner's one-line JSON object.
inline std::string field(const std::string& json, const std::string& name) {
    const std::regex pattern("\"" + name + "\":(\"([^\"]*)\"|([a-z0-9]+))");
    std::smatch match;
    if (!std::regex_search(json, match, pattern)) return "<missing " + name + ">";
    return match[2].matched ? match[2].str() : match[3].str();
}

// The byte at address in a 512-hex-digit RAM field.
inline std::string ramByte(const std::string& json, unsigned address, const char* name = "ram") {
    return field(json, name).substr(address * 2, 2);
}

struct Cli : ::testing::Test {
    fs::path dir;
    Cli() {
        dir = fs::temp_directory_path() /
              ("kobalux-cli-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    ~Cli() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& contents) {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }
};

}  // namespace kobalux::testing
