// ctest-label: assets
// A font file is handed to fontconfig once, however many names list it and however often its folder
// is read: a second registration would add its faces again and make every cached text layout rebuild.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/text/FontRegistry.hpp"

namespace fs = std::filesystem;

namespace {

int applicationFaces() {
    FcFontSet* set = FcConfigGetFonts(FcConfigGetCurrent(), FcSetApplication);
    return set ? set->nfont : 0;
}

TEST(FontRegistry, AFontFileIsRegisteredOnce) {
    const fs::path dir = fs::temp_directory_path() / ("galdrun_fonts_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(GALDRUN_SOURCE_DIR) / "assets" / "fonts" / "DejaVuSansCondensed-Bold.ttf",
                  dir / "Face.ttf", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "fonts.txt") << "Test Title | DejaVu Sans Condensed | Face.ttf | bold\n"
                                        "Test Title Big | DejaVu Sans Condensed | Face.ttf | bold\n";
    auto& fonts = platform::FontRegistry::gI();
    const int before = applicationFaces();
    ASSERT_TRUE(fonts.loadFontDir(dir.string()));
    const int once = applicationFaces();
    EXPECT_EQ(once, before + 1);
    const unsigned generation = fonts.generation();

    // The same folder again, also spelt another way: nothing new is registered, layouts stay valid.
    ASSERT_TRUE(fonts.loadFontDir(dir.string()));
    ASSERT_TRUE(fonts.loadFontDir((dir / ".").string() + "/"));
    EXPECT_EQ(applicationFaces(), once);
    EXPECT_EQ(fonts.generation(), generation);
    EXPECT_EQ(fonts.resolve("Test Title Big").family, "DejaVu Sans Condensed");
    EXPECT_TRUE(fonts.resolve("Test Title").bold);
    fs::remove_all(dir);
}

}  // namespace
