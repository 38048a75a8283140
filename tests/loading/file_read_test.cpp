/*
 * Checks how a file is read whole into memory under a size limit, and what is reported when it
 * cannot be. Each test makes its files, links or pipes in the fixture's temporary directory, reads
 * them, and compares the failure kind, the reason text and the bytes. The wording of size limits
 * is checked by itself at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "loading/file_bytes.h"
#include "support/temp_dir.h"

namespace kobalux {
namespace {

namespace fs = std::filesystem;

using ReadFile = testing::TempDirTest;

TEST_F(ReadFile, EachCauseOfFailureWithTheSystemsReason) {
    const fs::path fifo = dir / "pipe.s19";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Also used as if it were a directory: the system calls that "Not a directory", but the
    // expected result is the same as for a missing file.
    const fs::path plain = writeFile("plain.txt", "7E");
    // The link exists and its target does not, so the result must come from following it.
    fs::create_symlink(dir / "gone.s19", dir / "dangling.s19");

    struct Case {
        fs::path path;
        FileReadFailure failure;
        std::string reason;
    };
    // The sparse files have their full length without filling the disk; the second is a single
    // byte over the limit, 16777217.
    const Case cases[] = {
        {dir / "missing.s19", FileReadFailure::Missing, "No such file or directory"},
        {dir / "dangling.s19", FileReadFailure::Missing, "No such file or directory"},
        {plain / "under-a-file.s19", FileReadFailure::Missing, "No such file or directory"},
        {dir, FileReadFailure::NotRegular, "Is a directory"},
        // Neither may be opened: a FIFO without a writer would block, /dev/zero never ends.
        {fifo, FileReadFailure::NotRegular, "Not a regular file"},
        {"/dev/zero", FileReadFailure::NotRegular, "Not a regular file"},
        {writeSparseFile("huge.s19", 3ull << 30), FileReadFailure::TooLarge, "Larger than 16 MiB"},
        {writeSparseFile("over.s19", (16u << 20) + 1), FileReadFailure::TooLarge,
         "Larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileRead read = readFile(c.path, 16u << 20);
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(read.reason, c.reason);
        EXPECT_TRUE(read.bytes.empty());
        // This form returns just the bytes, so its result does not tell a failure from an empty
        // file.
        EXPECT_TRUE(readFileBytes(c.path, 16u << 20).empty());
    }
}

// The limit itself is allowed: 4096 bytes pass and 4097 do not.
TEST_F(ReadFile, ReadsUpToTheLimitAndAnEmptyFileIsNoFailure) {
    const FileRead largest = readFile(writeSparseFile("largest.bin", 4096), 4096);
    EXPECT_TRUE(largest.ok());
    EXPECT_EQ(largest.bytes.size(), 4096u);

    const FileRead over = readFile(writeSparseFile("over.bin", 4097), 4096);
    EXPECT_EQ(over.failure, FileReadFailure::TooLarge);
    EXPECT_EQ(over.reason, "Larger than 4096 bytes");

    const FileRead small = readFile(writeFile("small.s19", "S9\r\n"), 4096);
    EXPECT_TRUE(small.ok());
    EXPECT_EQ(std::string(small.bytes.begin(), small.bytes.end()), "S9\r\n");

    const FileRead empty = readFile(writeFile("empty.s19", ""), 4096);
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.reason.empty());
    EXPECT_TRUE(empty.bytes.empty());
}

// The system refuses the file: run as a user without the right to read it (as nobody, in a
// child process, when the tests run as root, who may read anything). Where there are no child
// processes (WebAssembly under node) there is no such test.
#if GTEST_HAS_DEATH_TEST
TEST_F(ReadFile, AFileWithoutReadPermissionIsUnreadable) {
    const fs::path locked = writeFile("locked.s19", "S9030000FC\n");
    fs::permissions(locked, fs::perms::none);
    // The child gives up its group before its user, since after setuid it could no longer change
    // the group. Exit code 2 means that this failed, 1 a wrong result.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::exit(2);
            const FileRead read = readFile(locked, 4096);
            std::cerr << read.reason;
            std::exit(read.failure == FileReadFailure::Unreadable && read.bytes.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Permission denied");
}
#endif

TEST(SizeLimitText, WholeMebibytesElseBytes) {
    EXPECT_EQ(sizeLimitText(16u << 20), "16 MiB");
    EXPECT_EQ(sizeLimitText(4096), "4096 bytes");
    // One byte over a mebibyte is no whole number of them, so it is given in bytes.
    EXPECT_EQ(sizeLimitText((1u << 20) + 1), "1048577 bytes");
    EXPECT_EQ(sizeLimitText(1), "1 byte");
}

}  // namespace
}  // namespace kobalux
