// ctest-label: loader
#include "platform/files/AsyncFileReader.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Runtime.hpp"
#include "tests/support/LoopbackServer.hpp"
#include "tests/support/TempDir.hpp"

using platform::AsyncFileReader;

namespace {

TEST(AsyncFileReader, ReadsInOrderAndAnswersBetweenFramesOnly) {
    TempDir dir("galdrun-async");
    const std::string bytes("\0\1pkg\xff", 6);
    auto a = dir.write("a.bin", bytes);
    auto b = dir.write("b.txt", "second");
    std::filesystem::create_directories(dir / "folder");
    struct Case {
        std::filesystem::path file;
        std::size_t maxBytes;
        bool ok;
        std::string bytes;
        std::string errorStart;
    } cases[] = {
        {a, 100, true, bytes, ""},
        {b, 6, true, "second", ""},
        {dir / "none.bin", 100, false, "", "no such file"},
        {b, 5, false, "", b.string() + " is larger than 5 bytes"},
        {dir / "folder", 100, false, "", "cannot read"},
    };
    AsyncFileReader reader;
    std::vector<AsyncFileReader::Result> got;
    for (const auto& c : cases)
        reader.read(c.file, c.maxBytes, [&](const AsyncFileReader::Result& r) { got.push_back(r); });
    EXPECT_TRUE(got.empty());
    ASSERT_TRUE(pumpUntil([&] { return reader.idle(); }, [&] { reader.pump(); }));
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(cases[i].file.string());
        EXPECT_EQ(got[i].file, cases[i].file);
        EXPECT_EQ(got[i].ok, cases[i].ok);
        EXPECT_EQ(got[i].bytes, cases[i].bytes);
        EXPECT_EQ(got[i].errorText.rfind(cases[i].errorStart, 0), 0u) << got[i].errorText;
    }
}

TEST(AsyncFileReader, CancelledReadsAreNotAnsweredAndTheFrameLoopPumps) {
    TempDir dir("galdrun-async");
    auto file = dir.write("p.bin", "data");
    platform::Runtime runtime;
    AsyncFileReader reader;
    int answered = 0;
    auto dropped = reader.read(file, 10, [&](const AsyncFileReader::Result&) { answered += 10; });
    reader.read(file, 10, [&](const AsyncFileReader::Result& r) { answered += r.ok ? 1 : 100; });
    EXPECT_TRUE(reader.cancel(dropped));
    ASSERT_TRUE(pumpUntil([&] { return reader.idle(); }, [&] { runtime.runFrame(); }));
    EXPECT_EQ(answered, 1);
}

}  // namespace
