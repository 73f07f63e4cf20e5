// ctest-label: quality
// A file kept in two checked copies: each damage of one copy (a flipped byte, a lost file, an older
// copy) is read through and mended; both copies damaged is told as damaged and nothing is rewritten; a
// file of an earlier version (no digest line) is taken when the caller accepts it and then checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/files/CheckedFile.hpp"
#include "tests/support/DbTestSupport.hpp"
#include "tests/support/TempDir.hpp"

namespace fs = std::filesystem;
using platform::CheckedFile;
using State = platform::CheckedFile::Contents::State;

namespace {

void flipByte(const fs::path& f, std::streamoff at) {
    std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
    io.seekg(at);
    char b = 0;
    io.get(b);
    io.seekp(at);
    io.put(static_cast<char>(b ^ 0x01));
}

bool startsWithHello(const std::string& text) {
    return text.rfind("hello", 0) == 0;
}

}  // namespace

TEST(CheckedFile, OneDamagedCopyIsReadThroughAndMendedBothDamagedIsTold) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file, const fs::path& copy)> damage;
        State state;
        bool mended;
    };
    const Case cases[] = {
        {"both whole", [](const fs::path&, const fs::path&) {}, State::Good, false},
        {"a flipped byte in the file", [](const fs::path& f, const fs::path&) { flipByte(f, 2); },
         State::Good, true},
        {"a flipped byte in the digest", [](const fs::path& f, const fs::path&) { flipByte(f, 40); },
         State::Good, true},
        {"a flipped byte in the copy", [](const fs::path&, const fs::path& c) { flipByte(c, 2); },
         State::Good, true},
        {"the file lost", [](const fs::path& f, const fs::path&) { fs::remove(f); }, State::Good, true},
        {"the copy lost", [](const fs::path&, const fs::path& c) { fs::remove(c); }, State::Good, true},
        {"the copy older (a write stopped between the two)",
         [](const fs::path&, const fs::path& c) {
             const fs::path other = c.parent_path() / "other";
             CheckedFile::write(other, "hello, older\n");
             fs::rename(other, c);
         },
         State::Good, true},
        {"both damaged",
         [](const fs::path& f, const fs::path& c) {
             flipByte(f, 2);
             flipByte(c, 3);
         },
         State::Damaged, false},
        {"the file damaged and its copy lost",
         [](const fs::path& f, const fs::path& c) {
             flipByte(f, 2);
             fs::remove(c);
         },
         State::Damaged, false},
        {"both lost",
         [](const fs::path& f, const fs::path& c) {
             fs::remove(f);
             fs::remove(c);
         },
         State::Missing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path() / "key.txt";
        CheckedFile::write(file, "hello, world\n");
        c.damage(file, CheckedFile::copyOf(file));
        const std::string before = fs::exists(file) ? dbtest::readText(file) : std::string();
        const auto read = CheckedFile::read(file, 1024, startsWithHello);
        EXPECT_EQ(read.state, c.state);
        EXPECT_EQ(read.mended.empty(), !c.mended) << read.mended;
        if (c.state == State::Good) {
            EXPECT_EQ(read.text, "hello, world\n");
            // Both copies whole again: the next read mends nothing.
            const auto again = CheckedFile::read(file, 1024, startsWithHello);
            EXPECT_EQ(again.text, "hello, world\n");
            EXPECT_TRUE(again.mended.empty()) << again.mended;
        } else if (fs::exists(file)) {
            EXPECT_TRUE(dbtest::readText(file) == before) << "a damaged file is never rewritten";
        }
    }
}

TEST(CheckedFile, AFileOfAnEarlierVersionIsTakenWhenAcceptedAndThenChecked) {
    TempDir dir;
    const fs::path file = dir.path() / "key.txt";
    std::ofstream(file, std::ios::binary) << "hello, plain\n";
    const auto read = CheckedFile::read(file, 1024, startsWithHello);
    EXPECT_EQ(read.state, State::Good);
    EXPECT_EQ(read.text, "hello, plain\n");
    EXPECT_TRUE(read.mended.empty());
    ASSERT_TRUE(fs::exists(CheckedFile::copyOf(file)));
    flipByte(file, 1);  // now checked: one flipped byte is mended from the copy
    EXPECT_EQ(CheckedFile::read(file, 1024, startsWithHello).text, "hello, plain\n");

    std::ofstream(file, std::ios::binary | std::ios::trunc) << "refused\n";
    fs::remove(CheckedFile::copyOf(file));
    const auto refused = CheckedFile::read(file, 1024, startsWithHello);
    EXPECT_EQ(refused.state, State::Damaged);
    EXPECT_EQ(refused.text, "refused\n");
    EXPECT_FALSE(fs::exists(CheckedFile::copyOf(file)));
    const fs::path aside = CheckedFile::keepAside(file, ".damaged");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(dbtest::readText(aside), "refused\n");
}
