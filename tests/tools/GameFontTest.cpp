// ctest-label: flow
// The game's font on every text of a display tree, the looks of its buttons included.
#include <gtest/gtest.h>

#include "platform/display/SimpleButton.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/text/TextField.hpp"
#include "tools/TextTools.hpp"

using platform::TextField;
using tools::TextTools;

namespace {

// Builds a small display tree of text fields, runs the font pass over its root once and checks
// which font each field ends with. One field sits on the root, one in a nested sprite and two
// inside the states of a button. Bold fields end with the title font and the others with the
// ordinary game font, while size, colour, bold flag and text stay as they were.
std::shared_ptr<TextField> field(bool bold, double size) {
    auto tf = std::make_shared<TextField>();
    platform::TextFormat f;
    f.font = "DejaVu Serif";
    f.bold = bold;
    f.size = size;
    f.color = 0x123456;
    tf->setDefaultTextFormat(f);
    tf->setText("text");
    return tf;
}

TEST(GameFont, EveryTextTakesTheGameFontAndKeepsItsLook) {
    auto screen = std::make_shared<platform::Sprite>();
    auto title = field(true, 50), body = field(false, 30);
    auto inner = std::make_shared<platform::Sprite>();
    inner->addChild(body);
    screen->addChild(title);
    screen->addChild(inner);
    auto up = std::make_shared<platform::Sprite>(), over = std::make_shared<platform::Sprite>();
    auto upLabel = field(true, 40), overLabel = field(false, 40);
    up->addChild(upLabel);
    over->addChild(overLabel);
    // Each sprite fills two of the four button states, so the result must hold for a label that is
    // reachable more than once.
    auto button = std::make_shared<platform::SimpleButton>(up, over, over, up);
    screen->addChild(button);

    TextTools::applyGameFont(*screen);
    EXPECT_EQ(title->getTextFormat().font, TextTools::GAME_TITLE_FONT);
    EXPECT_EQ(body->getTextFormat().font, TextTools::GAME_FONT);
    EXPECT_EQ(upLabel->getTextFormat().font, TextTools::GAME_TITLE_FONT);
    EXPECT_EQ(overLabel->getTextFormat().font, TextTools::GAME_FONT);
    EXPECT_EQ(body->getTextFormat().size, 30);
    EXPECT_EQ(body->getTextFormat().color, 0x123456u);
    EXPECT_EQ(title->getTextFormat().bold, true);
    EXPECT_EQ(body->text(), "text");
}

}  // namespace
