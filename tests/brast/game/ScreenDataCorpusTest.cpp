// ctest-label: campaign
// The seed corpus of the saved-game reader's fuzz target, run under every compiler: each seed keeps the
// reader's invariants, the seeds named "refused_" are refused and the others accepted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/SavedGameInvariants.hpp"

TEST(ScreenDataCorpus, EverySeedKeepsTheReadersInvariants) {
    namespace fs = std::filesystem;
    const fs::path corpus = fs::path(GALDRUN_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / "fuzz_saved_game";
    int seeds = 0;
    for (const auto& e : fs::directory_iterator(corpus)) {
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = e.path().filename().string();
        EXPECT_EQ(fuzz::savedGameFinding(text), "") << name;
        std::string error;
        const bool accepted = brast::game::ScreenData::parse(text, error).has_value();
        EXPECT_EQ(accepted, name.rfind("refused_", 0) != 0) << name << ": " << error;
        ++seeds;
    }
    EXPECT_GE(seeds, 6);
}
