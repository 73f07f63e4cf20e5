// ctest-label: lobby
// The developer saves' chooser: from empty saves to the newest (btn0 the newest, the lower index the
// older on equal times), "Empty" taking no tap, a filled save starting its map and closing, Cancel.
#include <gtest/gtest.h>

#include "brast/gui/ChooseLoadGameDev.hpp"
#include "tests/support/GuiScene.hpp"

using brast::gui::ChooseLoadGameDev;

namespace {

// A saved-game text of map `map`, wave `wave`, saved at `seconds`.
std::string save(const std::string& map, int wave, long seconds) {
    return "v$" + map + "$" + std::to_string(wave) + "$a$b$c$d$e$f$" + std::to_string(seconds) +
           "\xC2\xA3rest";
}

class DevSaves : public test_support::GuiScene {};

TEST_F(DevSaves, NewestFirstEmptyTakesNoTapAndAFilledOneStartsItsMap) {
    EXPECT_EQ(ChooseLoadGameDev::order({std::nullopt, std::nullopt, std::nullopt}),
              (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(ChooseLoadGameDev::order({save("Map_5", 3, 200), std::nullopt, save("Map_6", 1, 100)}),
              (std::array<int, 3>{1, 2, 0}));
    // Equal times: the lower index is the older.
    EXPECT_EQ(ChooseLoadGameDev::order({save("Map_5", 3, 100), save("Map_6", 1, 100), save("Map_1", 2, 50)}),
              (std::array<int, 3>{2, 0, 1}));

    std::vector<std::string> started;
    auto chooser = std::make_shared<ChooseLoadGameDev>([&](const std::string& t) { started.push_back(t); });
    chooser->init({save("Map_5", 3, 200), std::nullopt, save("Map_6", 1, 100)}, root);
    EXPECT_NE(chooser->buttonText(0).find("\nMap_5\nWave 3"), std::string::npos) << chooser->buttonText(0);
    EXPECT_NE(chooser->buttonText(1).find("\nMap_6\nWave 1"), std::string::npos) << chooser->buttonText(1);
    EXPECT_EQ(chooser->buttonText(2), "\nEmpty");
    chooser->press(2);
    EXPECT_TRUE(chooser->isOpen()) << "an empty save takes no tap";
    chooser->press(1);
    EXPECT_FALSE(chooser->isOpen());
    EXPECT_EQ(started, std::vector<std::string>{save("Map_6", 1, 100)});
    EXPECT_FALSE(chooser->parent());

    auto again = std::make_shared<ChooseLoadGameDev>([&](const std::string& t) { started.push_back(t); });
    again->init({std::nullopt, std::nullopt, std::nullopt}, root);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(again->buttonText(k), "\nEmpty");
    again->press(3);
    EXPECT_FALSE(again->isOpen());
    EXPECT_EQ(started.size(), 1u);
}

}  // namespace
