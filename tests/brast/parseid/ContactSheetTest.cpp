// ctest-label: assets
// A contact sheet of the generated symbols at width 1024, drawn by the renderer: every symbol on it must
// leave pixels of its own in its cell (drawn, not blank). To look at it:
//   galdrun --headless --frames 1 --contact-sheet 1024 --screenshot sheet.png
#include <gtest/gtest.h>
#include <unistd.h>

#include "brast/parseid/ContactSheet.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Renderer.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/GameClasses.hpp"
#include "tests/support/TempDir.hpp"

using brast::parseid::ContactSheet;

TEST(ContactSheet, EverySymbolIsDrawn) {
    auto& lib = platform::AssetLibrary::gI();
    test_support::registerGameClasses();
    lib.unloadAll();
    auto stage = std::make_shared<platform::Stage>(1024, 768);
    stage->setColor(ContactSheet::BACKGROUND);
    std::vector<std::string> errors;
    const auto cells = ContactSheet::build(*stage, assets_test::generatedDir(), 1024, &errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    ASSERT_GT(cells.size(), 60u);

    platform::Renderer renderer;
    renderer.renderStage(*stage);
    const TempDir dir("galdrun-contact-sheet");
    const auto path = dir / "contact_sheet.png";
    ASSERT_TRUE(renderer.writePng(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    const auto bmp = renderer.frameBitmap();
    ASSERT_TRUE(bmp);
    for (const auto& c : cells) {
        int drawn = 0;
        for (int py = static_cast<int>(c.y); py < static_cast<int>(c.y + c.height); ++py)
            for (int px = static_cast<int>(c.x); px < std::min(1024, static_cast<int>(c.x + c.width)); ++px)
                if ((bmp->getPixel32(px, py) & 0xFFFFFFu) != ContactSheet::BACKGROUND) ++drawn;
        EXPECT_GT(drawn, 40) << c.label << " is blank";
    }
    lib.unloadAll();
}
