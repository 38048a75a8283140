// A fixture for tests of the asm command: a fresh temporary directory for each test, files
// written and read in it, and the command run with its output and error text captured.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "asm/asm_command.h"

namespace kobalux::testing {

namespace fs = std::filesystem;

class AsmCommandFiles : public ::testing::Test {
public:
    void SetUp() override {
        // Unique per run: other builds may run these tests at the same time.
        dir_ = fs::temp_directory_path() /
               ("kobalux-asm-test-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(std::random_device{}()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    void writeFile(const char* name, const std::string& contents) const {
        std::ofstream(path(name), std::ios::binary) << contents;
    }

    std::string readFile(const char* name) const {
        std::ifstream file(path(name), std::ios::binary);
        std::ostringstream contents;
        contents << file.rdbuf();
        return contents.str();
    }

    int run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return runAsmCommand(args, out_, err_);
    }

    // Only these names are left in the directory.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

protected:
    fs::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

}  // namespace kobalux::testing
