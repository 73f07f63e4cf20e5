// ctest-label: hud
// The main menu's parts on the 800-wide stage: the level badge and its XP bar, which maps the strip
// opens, the strip under the pointer (drags dim Play, taps in and out of the tap area, a locked map),
// the difficulty question's locks, and the menu's arrow, developer button and labels.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "brast/game/MapsCatalog.hpp"
#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/GUIMainMenu.hpp"
#include "brast/gui/GUIMapSelector.hpp"
#include "brast/gui/GUIPlayerLevel.hpp"
#include "brast/gui/PopupChooseMode.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "db/SaveContext.hpp"
#include "db/SlotPlayer.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "platform/display/SimpleButton.hpp"
#include "tests/support/GuiScene.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/query/DisplayQuery.hpp"
#include "utils/Rounding.hpp"

using brast::game::MapsCatalog;
using brast::gui::AGUIScreen;
using brast::gui::GUIMainMenu;
using brast::gui::GUIMapSelector;
using brast::gui::GUIPlayerLevel;
using brast::gui::GUITools;
using brast::gui::PopupChooseMode;
using brast::rules::MathGdrValues;
using tools::query::DisplayQuery;

namespace {

const std::string kGui = GUITools::SYMBOL_PATH;

// The fixture builds on GuiScene's stage and adds one player, which each test adjusts before it
// builds a menu or a strip. The strip and play members stay null until makeStrip has run, and
// tapCentre, playActive and thumbText use them unchecked, so makeStrip comes first in a test that
// needs them. The pointer goes through scene->driver, and its effect is read back from the strip,
// from Play's alpha and from the plays counter.
class MenuParts : public test_support::GuiScene {
  protected:
    void SetUp() override {
        GuiScene::SetUp();
        // The context gets a pointer to a member of the fixture, not to a player of its own, so a
        // later change to player in a test is made on the very object registered here.
        db::SaveContext::setCurrentPlayer(&player);
    }
    void TearDown() override {
        // The menus the test launched go.
        for (int i = root->numChildren() - 1; i >= 0; --i)
            if (auto screen = std::dynamic_pointer_cast<AGUIScreen>(root->getChildAt(i))) screen->destroy();
        // A test that never called makeStrip has no strip, hence the check.
        if (strip) strip->destroy();
        strip.reset();
        // The context held the address of the player member, so it is cleared before the fixture,
        // and the player with it, goes away.
        db::SaveContext::reset();
        GuiScene::TearDown();
    }

    // Makes a library symbol and casts it to the class its code should give it. An object of
    // another class makes the cast null. EXPECT only records that and lets the test run on, so
    // callers assert the result before using it.
    template <class T>
    std::shared_ptr<T> make(const std::string& symbol) {
        auto o = std::dynamic_pointer_cast<T>(platform::AssetLibrary::gI().create(kGui + symbol));
        EXPECT_TRUE(o) << symbol << " is not made by its code class";
        return o;
    }

    // A strip where the menu puts it, with a Play button below it.
    void makeStrip(std::vector<GUIMapSelector::Entry> entries, int start = -1, bool ids = false) {
        // The strip member is overwritten here, so a test that wants a second strip must first
        // destroy the one it has.
        strip = make<GUIMapSelector>("GUIMapSelector");
        ASSERT_TRUE(strip);
        strip->setX(290);
        strip->setY(117);
        root->addChild(strip);
        play = WidgetScene::box(160, 50);
        play->setX(320);
        play->setY(310);
        root->addChild(play);
        // The callback is set before init and only counts, so a test can tell a tap that plays
        // from one that does nothing without starting a map.
        strip->onPlay = [this] { ++plays; };
        strip->init(play, std::move(entries), start, ids);
        scene->driver.frames(1);
    }
    // The tap area is in stage coordinates: its centre is handed to the pointer driver as it is,
    // and compared with bounds taken on the stage.
    platform::Point tapCentre() const {
        const auto& a = strip->tapArea();
        return {a.x + a.width / 2, a.y + a.height / 2};
    }
    bool playActive() const { return GUIMapSelector::isPlayActive(*play); }
    // The popup open over the root, if any.
    template <class T = brast::gui::APopup>
    std::shared_ptr<T> openPopup() const {
        // The search goes from the last child, drawn on top, to the first, so the uppermost open
        // popup of type T is found. One that is closed but still a child of root is passed over.
        for (int i = root->numChildren() - 1; i >= 0; --i)
            if (auto p = std::dynamic_pointer_cast<T>(root->getChildAt(i)); p && p->isOpen()) return p;
        return nullptr;
    }
    std::string thumbText(int index, const std::string& path) const {
        auto info = DisplayQuery::info(*strip->thumbs().at(static_cast<std::size_t>(index)), path);
        return info && info->text ? *info->text : "<none>";
    }

    db::SlotPlayer player;
    std::shared_ptr<GUIMapSelector> strip;
    std::shared_ptr<platform::Sprite> play;
    int plays = 0;
};

// ---------------------------------------------------------------- level badge

TEST_F(MenuParts, XpAtALevelsThresholdShowsTheNextLevelWithNothingInIt) {
    auto badge = make<GUIPlayerLevel>("GUIPlayerLevel");
    ASSERT_TRUE(badge);
    root->addChild(badge);
    auto mask = GUITools::child(*badge, "mcXp.mcMask");
    auto end = GUITools::child(*badge, "mcXp.mcHighlight");
    // The mask's x stands for the filling: at maskStartX the bar is empty, and it moves towards
    // the x of mcHighlight as XP comes in.
    const double start = badge->maskStartX();
    const std::int64_t t1 = MathGdrValues::xpTotalForLeveling(1);
    const std::int64_t span2 = MathGdrValues::xpForLeveling(2);
    // The total that completes level 1 is also the zero point of level 2, so the label counts from
    // 0 up to span2 and not from the total.
    badge->setLevelAndXp(2, t1);
    EXPECT_EQ(textAt(*badge, "mcLevel.mcLabel"), "2");
    EXPECT_EQ(textAt(*badge, "mcXp.mcLabel"), "0 / " + std::to_string(span2));
    EXPECT_EQ(mask->x(), start);
    // Half way through level 2, then one point short of level 3: the level stays shown as given.
    EXPECT_EQ(badge->showXp(t1 + span2 / 2, false), 2);
    // The mask covers the same share of the way as the XP does of the level, rounded: from 10 to
    // 110, half a level would put it at 60.
    EXPECT_EQ(mask->x(), utils::Rounding::round(start + 0.5 * (end->x() - start)));
    EXPECT_EQ(badge->showXp(t1 + span2 - 1, false), 2);
    EXPECT_EQ(textAt(*badge, "mcXp.mcLabel"), std::to_string(span2 - 1) + " / " + std::to_string(span2));
    // Counting up from the shown level, and taking the new level when asked.
    EXPECT_EQ(badge->showXp(t1 + span2), 3);
    // Without the second argument showXp also takes over the level it counted to. With false, as
    // above, it only returns the level and redraws the bar.
    EXPECT_EQ(badge->shownLevel(), 3);
    EXPECT_EQ(textAt(*badge, "mcLevel.mcLabel"), "3");
    EXPECT_EQ(mask->x(), start);
    // The bar's fill is drawn through the sliding mask.
    EXPECT_EQ(GUITools::child(*badge, "mcXp.mcBar")->mask(), mask);
}

// The level and the total XP come in separately and can disagree. The badge shows both as given,
// and debugLevel decides whether the disagreement also throws.
TEST_F(MenuParts, ALevelThatTheXpDoesNotGiveIsReportedFromDebugLevelFour) {
    auto badge = make<GUIPlayerLevel>("GUIPlayerLevel");
    ASSERT_TRUE(badge);
    // The XP of level 3 given with level 1: both are shown; the mismatch is told from debug level 4.
    const std::int64_t xp = MathGdrValues::xpTotalForLeveling(2);
    const std::string xpText = "0 / " + std::to_string(MathGdrValues::xpForLeveling(3));
    tools::GameConfig::debugLevel = 3;
    EXPECT_NO_THROW(badge->setLevelAndXp(1, xp));
    EXPECT_EQ(textAt(*badge, "mcLevel.mcLabel"), "1");
    EXPECT_EQ(textAt(*badge, "mcXp.mcLabel"), xpText);
    tools::GameConfig::debugLevel = 4;
    EXPECT_THROW(badge->setLevelAndXp(1, xp), tools::AssertionError);
    // The same values were shown by the call at debug level 3, so these checks prove that the
    // throw leaves the badge with them and does not half change it.
    EXPECT_EQ(textAt(*badge, "mcLevel.mcLabel"), "1");
    EXPECT_EQ(badge->shownLevel(), 1);
    EXPECT_EQ(textAt(*badge, "mcXp.mcLabel"), xpText);
}

// ---------------------------------------------------------------- which maps are open

TEST_F(MenuParts, TheMapAfterTheOneReachedOpensWhenThatOneIsWonAlready) {
    const auto& maps = MapsCatalog::MAPS();
    // mapReached is an index into the catalogue, and maps up to and including it are open. One
    // more opens only if the map at that very index has a win: with 3 reached, a win on index 3
    // opens index 4, while a win on index 2 leaves the limit at 3.
    struct Case {
        std::int64_t reached;
        std::optional<std::string> won;  // a map in maps_done, won once
        int lastUnlocked;
    } cases[] = {
        {0, std::nullopt, 0},
        {3, std::nullopt, 3},
        {3, std::string(maps[3].number), 4},
        {3, std::string(maps[2].number), 3},  // an earlier win opens nothing more
    };
    for (const auto& c : cases) {
        // Each case takes a new player, so a win entered for one case cannot open a map in the
        // next.
        db::SlotPlayer p;
        p.mapReached = c.reached;
        // Wins are keyed by "Map_" and the map's number, which is not always its index in the
        // catalogue.
        if (c.won) p.mapsDone["Map_" + *c.won] = 1;
        const auto entries = GUIMainMenu::campaignEntries(&p);
        // Locked maps get an entry too, in catalogue order, so an index in the strip is also an
        // index in MAPS().
        ASSERT_EQ(entries.size(), maps.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].unlocked, static_cast<int>(i) <= c.lastUnlocked)
                << "reached " << c.reached << " map " << i;
            EXPECT_EQ(entries[i].id, maps[i].number);
            EXPECT_EQ(entries[i].name, maps[i].shownName);
        }
    }
    // A win counted 0 times is no win.
    db::SlotPlayer p;
    p.mapReached = 3;
    // The key is present but its count is 0. A look-up that only asked whether the key exists
    // would wrongly open index 4.
    p.mapsDone["Map_" + std::string(maps[3].number)] = 0;
    EXPECT_FALSE(GUIMainMenu::campaignEntries(&p)[4].unlocked);
}

// The predicate says which numbers exist. Up to 15 a gap is stepped over; from 16 on the first
// missing number ends the list.
TEST_F(MenuParts, TheDeveloperListTakesEveryExistingMapUpTo15AndThoseThatFollowOn) {
    const auto ids = [](const std::vector<GUIMapSelector::Entry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) {
            // Entries of this list are open whatever the player has reached, and they carry their
            // number as their name.
            EXPECT_TRUE(e.unlocked);
            EXPECT_EQ(e.name, e.id);
            out.push_back(e.id);
        }
        return out;
    };
    // 16 to 21 are missing: the look-up stops at 16 and never sees 22.
    EXPECT_EQ(
        ids(GUIMainMenu::developerEntries([](int n) { return n == 1 || n == 6 || n == 13 || n == 22; })),
        (std::vector<std::string>{"1", "6", "13"}));
    // 14 and 15 are taken from the range that allows gaps, 16 to 18 because they follow without a
    // break, and 19 ends the list.
    EXPECT_EQ(ids(GUIMainMenu::developerEntries([](int n) { return n >= 14 && n <= 18; })),
              (std::vector<std::string>{"14", "15", "16", "17", "18"}));
    // Counting starts at 0, so 0 to 70 makes 71 entries.
    EXPECT_EQ(GUIMainMenu::developerEntries([](int n) { return n <= 70; }).size(), 71u);
}

// ---------------------------------------------------------------- the strip

TEST_F(MenuParts, TheStripOpensOnTheLastUnlockedMapWithItsPictureAndLock) {
    // No start is passed to makeStrip, so the default of -1 leaves the choice to the strip, which
    // takes the last unlocked entry: index 2 here, as no win is recorded.
    player.mapReached = 2;
    makeStrip(GUIMainMenu::campaignEntries(&player));
    const auto& maps = MapsCatalog::MAPS();
    ASSERT_EQ(strip->thumbs().size(), maps.size());
    EXPECT_TRUE(strip->isFilled());
    EXPECT_EQ(strip->selectedIndex(), 2);
    EXPECT_EQ(strip->selectedThumb()->name(), "mcMap" + std::string(maps[2].number));
    EXPECT_TRUE(playActive());
    // Names shown, picture frame = map number, the lock only on locked maps, the note on none.
    EXPECT_EQ(thumbText(0, "mcLabel.txt"), maps[0].shownName);
    for (int i : {0, 2, 3, 20}) {
        auto gfx = DisplayQuery::info(*strip->thumbs()[static_cast<std::size_t>(i)], "mcMapGfx");
        ASSERT_TRUE(gfx);
        // The frame follows the map's number and not its index. The two drift apart in the
        // catalogue: index 5, for one, is map 7.
        EXPECT_EQ(gfx->frame, std::stoi(maps[static_cast<std::size_t>(i)].number));
        EXPECT_EQ(DisplayQuery::exists(*strip->thumbs()[static_cast<std::size_t>(i)], "mcLock"), i > 2);
        EXPECT_FALSE(DisplayQuery::exists(*strip->thumbs()[static_cast<std::size_t>(i)], "mcNote"));
    }
    // The template and the tap area are gone; the thumbnails are flattened into one bitmap each.
    EXPECT_EQ(GUITools::childAs<platform::DisplayObjectContainer>(*strip, "mcStrip")->numChildren(),
              static_cast<int>(maps.size()));
    EXPECT_FALSE(GUITools::child(*strip, "mcTapArea"));
    EXPECT_FALSE(GUITools::child(*strip, "mcScrollMask"));
    // Flattening leaves a single child, so the parts of a thumbnail can no longer be reached as
    // its children. The checks above ask DisplayQuery instead, which still answers for them by
    // name.
    EXPECT_EQ(strip->thumbs()[0]->numChildren(), 1);
    // The selected thumbnail stands in the window where the tap area was.
    const auto b = strip->selectedThumb()->getBounds(scene->stage.get());
    EXPECT_TRUE(b.containsPoint(tapCentre()));
}

// The start is an index into the entries. With 0 to 70 all present, index and number are the same,
// so index 57 shows "57"; in a list of only 1 and 6 the start is held to the last index, 1, which
// is map 6.
TEST_F(MenuParts, TheDeveloperStripOpensOnItsFiftyEighthEntryShowingIds) {
    makeStrip(GUIMainMenu::developerEntries([](int n) { return n <= 70; }), GUIMainMenu::DEV_START_NUMBER,
              true);
    EXPECT_EQ(strip->selectedIndex(), 57);
    EXPECT_EQ(strip->selectedThumb()->name(), "mcMap57");
    EXPECT_EQ(thumbText(57, "mcLabel.txt"), "57");
    EXPECT_TRUE(playActive());
    // A start past the end of a shorter list stays inside it.
    strip->destroy();
    // makeStrip is about to replace the strip member, and TearDown destroys only the strip held
    // there, so this one is taken off the stage first.
    root->removeChild(strip);
    makeStrip(GUIMainMenu::developerEntries([](int n) { return n == 1 || n == 6; }),
              GUIMainMenu::DEV_START_NUMBER, true);
    EXPECT_EQ(strip->selectedIndex(), 1);
    EXPECT_EQ(strip->selectedThumb()->name(), "mcMap6");
}

TEST_F(MenuParts, ADragDimsPlayWhichComesBackOnlyOnAnUnlockedMap) {
    // Index 1 is the last open map, with a locked one a page further on, so a single drag crosses
    // the border between them.
    player.mapReached = 1;
    makeStrip(GUIMainMenu::campaignEntries(&player));
    ASSERT_EQ(strip->selectedIndex(), 1);
    const auto c = tapCentre();
    const int page = strip->scroller()->pageWidth;
    // With a page wider than 100, the 40 pixels pulled below stay under half a page, and the strip
    // has no reason to change maps.
    ASSERT_GT(page, 100);
    // Held in the middle of a drag: Play is dimmed and does not answer.
    scene->driver.press(c.x, c.y);
    scene->driver.moveTo(c.x - 40, c.y, 4, 1);
    EXPECT_EQ(play->alpha(), GUIMapSelector::DIMMED_ALPHA);
    EXPECT_FALSE(std::static_pointer_cast<platform::InteractiveObject>(play)->mouseEnabled());
    // Released near where it was: the strip settles back on the unlocked map.
    scene->driver.moveTo(c.x - 5, c.y, 2, 1);
    scene->driver.release(c.x - 5, c.y);
    // The strip settles over the frames after the release, so the index is read only once they
    // have run.
    scene->driver.frames(3);
    EXPECT_EQ(strip->selectedIndex(), 1);
    EXPECT_TRUE(playActive());
    // The pointer came up 5 pixels from where it went down, inside the tap area of an open map,
    // and still nothing is played: having moved away in between makes it a drag.
    EXPECT_EQ(plays, 0);
    // One page to the left: the locked map; Play stays dimmed.
    scene->driver.drag(c, {c.x - page, c.y}, 6, 1);
    scene->driver.frames(3);
    EXPECT_EQ(strip->selectedIndex(), 2);
    // Pulling the pointer left brings in the map after the current one, and the end of the drag
    // restores Play only if that map is open.
    EXPECT_FALSE(playActive());
    EXPECT_EQ(play->alpha(), GUIMapSelector::DIMMED_ALPHA);
    // And back to the right: the unlocked map again.
    scene->driver.drag(c, {c.x + page, c.y}, 6, 1);
    scene->driver.frames(3);
    EXPECT_EQ(strip->selectedIndex(), 1);
    EXPECT_TRUE(playActive());
    EXPECT_EQ(plays, 0);
}

TEST_F(MenuParts, ATapCountsAsPlayOnlyInsideTheTapAreaAndALockedMapSaysWhy) {
    // Only index 0 is open, so the test has a map that plays and, one page on, a map that refuses.
    player.mapReached = 0;
    makeStrip(GUIMainMenu::campaignEntries(&player));
    const auto c = tapCentre();
    const auto& area = strip->tapArea();
    // On the strip but outside the tap area (the next thumbnail, in sight), and off the strip.
    scene->driver.click(area.right() + 12, c.y);
    scene->driver.frames(2);
    scene->driver.click(c.x, area.bottom() + 30);
    scene->driver.frames(2);
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(strip->selectedIndex(), 0);
    // Inside it on the unlocked map: Play.
    scene->driver.click(c.x, c.y);
    scene->driver.frames(1);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(openPopup());
    // On the locked map, a tap tells why and plays nothing.
    scene->driver.drag(c, {c.x - strip->scroller()->pageWidth, c.y}, 6, 1);
    scene->driver.frames(3);
    ASSERT_EQ(strip->selectedIndex(), 1);
    EXPECT_FALSE(openPopup()) << "a drag's release is no tap";
    scene->driver.click(c.x, c.y);
    scene->driver.frames(1);
    // The count is still 1 from the tap on the open map, so the tap on the locked one never
    // reached onPlay.
    EXPECT_EQ(plays, 1);
    auto notice = openPopup<brast::gui::PopupYesNo>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(textAt(*notice, "mcText"), "\n" + i18n::I18n::tr("_MAP_LOCKED"));
    // This notice has no Yes button to answer it; a tap on the popup itself closes it.
    EXPECT_FALSE(GUITools::child(*notice, "btnYes"));
    tap(notice);
    EXPECT_FALSE(openPopup());
}

// ---------------------------------------------------------------- difficulty question

TEST_F(MenuParts, HardcoreOpensOnAWonMapAtItsLevelAndAlwaysInTheDevSlot) {
    // The level needed is read from the code under test, so the cases follow it if the rule's
    // numbers change.
    const int min6 = PopupChooseMode::hardcoreMinLevel("6");
    // Above 1, min6 - 1 is still a real level for the case just short of it, and the developer's
    // case at level 1 really is below what the map asks.
    ASSERT_GT(min6, 1);
    const int index6 = MapsCatalog::indexOfNumber("6");
    // A map counts as won once mapReached has gone past its index: index6 means reached but not
    // won, index6 + 1 means won. The win is asked for before the level, so level 40 does not help
    // in the first case. shownMin is read only where hardcore is enabled; the locked cases leave
    // it at 0.
    struct Case {
        const char* map;
        std::int64_t reached, level;
        bool dev;
        std::optional<std::string> lockText;  // none: enabled
        int shownMin;
    } cases[] = {
        {"6", index6, 40, false, i18n::I18n::tr("_NEED_WIN_MAP"), 0},  // not won yet, however high the level
        {"6", index6 + 1, min6 - 1, false,
         i18n::I18n::replaceFirst(i18n::I18n::tr("_NEED_MIN_LEVEL"), "$X", std::to_string(min6)), 0},
        {"6", index6 + 1, min6, false, std::nullopt, min6},
        {"6", 0, 1, true, std::nullopt, min6},  // the developer's slot
        {"99", 0, 1, false, std::nullopt, 1},   // outside the campaign: level 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " reached " + std::to_string(c.reached) + " level " +
                     std::to_string(c.level));
        player.mapReached = c.reached;
        player.level = c.level;
        // The callback gets true for Normal and false for Hardcore. Backing out calls nothing, so
        // an empty list means that no choice was made.
        std::vector<std::optional<bool>> answers;
        auto popup = PopupChooseMode::create();
        popup->init(
            std::nullopt, [&](std::optional<bool> a) { answers.push_back(a); }, nullptr,
            i18n::I18n::tr("_CHOOSE_DIFFICULTY"));
        // setMap comes after init because it may answer at once, as it does for the tutorials, and
        // the callback must be in place by then.
        popup->setMap(c.map, c.dev);
        ASSERT_TRUE(popup->isOpen());
        EXPECT_EQ(popup->shadeAlpha, PopupChooseMode::SHADE_ALPHA);
        EXPECT_EQ(textAt(*popup, "btnYes.mcText"), i18n::I18n::tr("_MODE_NORMAL"));
        auto hard = GUITools::childAs<platform::InteractiveObject>(*popup, "btnNo");
        EXPECT_EQ(popup->hardcoreEnabled(), !c.lockText);
        EXPECT_EQ(hard->mouseEnabled(), !c.lockText);
        if (c.lockText) {
            EXPECT_EQ(textAt(*popup, "mcLockMsg.mcText"), *c.lockText);
            EXPECT_EQ(textAt(*popup, "btnNo.mcText"), i18n::I18n::tr("_MODE_HARDCORE"));
            // The greyed look is a colour multiplier below 1 on the button, apart from
            // mouseEnabled, which is what makes it deaf. Both are checked, since either could be
            // lost without the other.
            EXPECT_LT(hard->colorTransform().redMultiplier, 1);
            tap(hard);  // greyed: nothing
            EXPECT_TRUE(answers.empty());
            EXPECT_TRUE(popup->isOpen());
        } else {
            // With hardcore open the lock message is taken out of the popup, not merely hidden.
            EXPECT_FALSE(GUITools::child(*popup, "mcLockMsg"));
            EXPECT_EQ(textAt(*popup, "btnNo.mcText"),
                      i18n::I18n::replaceFirst(i18n::I18n::tr("_MODE_HARDCORE_WITH_LEVEL"), "$X",
                                               std::to_string(c.shownMin)));
            EXPECT_EQ(hard->colorTransform().redMultiplier, 1);
            tap(hard);
            EXPECT_EQ(answers, (std::vector<std::optional<bool>>{false}));
            EXPECT_FALSE(popup->isOpen());
        }
        // The locked cases end with the popup still open, since the tap on Hardcore did nothing.
        // It is dismissed so that the next case starts without it.
        if (popup->isOpen()) popup->dismiss();
    }
}

// The three ways the popup can end: closed without calling back, answered by a button, or answered
// by setMap itself.
TEST_F(MenuParts, BackAnswersNothingNormalAnswersTrueAndTutorialsAnswerNormalAtOnce) {
    std::vector<std::optional<bool>> answers;
    auto record = [&](std::optional<bool> a) { answers.push_back(a); };
    auto popup = PopupChooseMode::create();
    popup->init(std::nullopt, record);
    // Back: closed, no answer.
    tap(GUITools::child(*popup, "mcBack.btn"));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(answers.empty());
    // Normal answers true.
    popup = PopupChooseMode::create();
    popup->init(std::nullopt, record);
    popup->setMap("6", false);
    tap(GUITools::child(*popup, "btnYes"));
    // The list is still the one used for Back, so exactly one entry also confirms that Back added
    // nothing.
    EXPECT_EQ(answers, (std::vector<std::optional<bool>>{true}));
    // Both tutorials have no hardcore: Normal without a tap, and the popup is gone.
    for (int i : {0, 1}) {
        answers.clear();
        const std::string tutorial = MapsCatalog::MAPS()[static_cast<std::size_t>(i)].number;
        // A negative minimum level marks a map that has no hardcore mode.
        ASSERT_LT(PopupChooseMode::hardcoreMinLevel(tutorial), 0);
        popup = PopupChooseMode::create();
        popup->init(std::nullopt, record);
        // The developer flag is set here, and even that does not bring up a question for a
        // tutorial.
        popup->setMap(tutorial, true);
        EXPECT_EQ(answers, (std::vector<std::optional<bool>>{true}));
        EXPECT_FALSE(popup->isOpen());
    }
}

// ---------------------------------------------------------------- the menu itself

TEST_F(MenuParts, TheSkillsArrowShowsOnlyWithPointsLeft) {
    for (int points : {0, 1}) {
        // The points are set before the launch, and each pass builds a new menu, so what is
        // checked is how the menu comes up and not how it reacts to a later change.
        player.skills().pointsLeft = points;
        auto menu = GUIMainMenu::launch(0, root);
        auto arrow = GUITools::child(*menu, "mcSkillsArrow");
        if (points == 0) {
            EXPECT_FALSE(arrow);
        } else {
            ASSERT_TRUE(arrow);
            EXPECT_EQ(textAt(*arrow, "mcContent.mcLabel"), i18n::I18n::tr("_MENU_ARROW_SKILLS"));
            // The arrow is only a hint and takes no pointer input itself.
            EXPECT_FALSE(std::static_pointer_cast<platform::InteractiveObject>(arrow)->mouseEnabled());
        }
        menu->destroy();
    }
}

TEST_F(MenuParts, TheDeveloperButtonNeedsDebugLevelFour) {
    // 3 and 4 lie on either side of the limit, so a change of the comparison by one makes a pass
    // fail.
    for (int debug : {3, 4}) {
        tools::GameConfig::debugLevel = debug;
        auto menu = GUIMainMenu::launch(0, root);
        auto dev = GUITools::child(*menu, "btnDevTests");
        EXPECT_EQ(dev != nullptr, debug == 4);
        if (dev) {
            EXPECT_EQ(labelOf(dev), "tests serveur");
        }
        menu->destroy();
    }
}

// The menu is launched twice, first without a banner to record where the parts stand, so the test
// checks shifts and does not depend on the layout's own positions.
TEST_F(MenuParts, ABannerMovesTheLowerButtonsDownAndTheMiddleALittle) {
    std::map<std::string, double> plain;
    const char* parts[] = {"mcMultiplayer", "mcBack", "mcPlayerLevel", "mcPlay", "mapSelector", "btnShop"};
    auto menu = GUIMainMenu::launch(0, root);
    for (const char* p : parts) plain[p] = GUITools::child(*menu, p)->y();
    menu->destroy();
    // The fourth argument is the banner's height. Multiplayer and Back move by all 64, the level
    // badge by half of it, Play and the strip by 6, and the shop button stays.
    menu = GUIMainMenu::launch(0, root, nullptr, 64);
    const std::map<std::string, double> moved = {{"mcMultiplayer", 64}, {"mcBack", 64},
                                                 {"mcPlayerLevel", 32}, {"mcPlay", 6},
                                                 {"mapSelector", 6},    {"btnShop", 0}};
    for (const auto& [name, dy] : moved)
        EXPECT_EQ(GUITools::child(*menu, name)->y(), plain[name] + dy) << name;
}

TEST_F(MenuParts, OnAWideScreenTheLowerButtonsMoveUpByTheHeightItLacks) {
    const char* lower[] = {"btnInventory", "btnSkills", "btnShop", "mcDecoBottom"};
    // Positions on the default screen are the reference; the second launch is measured against
    // them.
    std::map<std::string, double> plain;
    player.skills().pointsLeft = 1;  // the arrow moves with them
    auto menu = GUIMainMenu::launch(0, root);
    for (const char* p : lower) plain[p] = GUITools::child(*menu, p)->y();
    plain["mcSkillsArrow"] = GUITools::child(*menu, "mcSkillsArrow")->y();
    plain["mcPlay"] = GUITools::child(*menu, "mcPlay")->y();
    menu->destroy();
    // The screen's values are static and are changed before the second launch, as the menu places
    // its parts while it is built.
    tools::system::ScreenInfo::aspect = 16.0 / 9.0;
    tools::system::ScreenInfo::visibleBottomRight = tools::system::ScreenInfo::Point{800, 450};
    menu = GUIMainMenu::launch(0, root);
    // 800 / WIDE_RATIO is the height an 800-wide screen would have at that ratio, and what 450
    // falls short of it is the shift. A ratio of 1.6, say, would give 500 - 450 = 50.
    const double up = utils::Rounding::round(800 / GUIMainMenu::WIDE_RATIO - 450);
    for (const char* p : lower) EXPECT_EQ(GUITools::child(*menu, p)->y(), plain[p] - up) << p;
    EXPECT_EQ(GUITools::child(*menu, "mcSkillsArrow")->y(), plain["mcSkillsArrow"] - up);
    // Play belongs to the middle of the menu and keeps its place on the wide screen.
    EXPECT_EQ(GUITools::child(*menu, "mcPlay")->y(), plain["mcPlay"]);
}

TEST_F(MenuParts, TheMenuShowsThePlayersLevelAndLabelsInItsLanguage) {
    player.level = 2;
    // 40 points past the total that completes level 1 agree with level 2, so the bar reads 40 out
    // of level 2's need.
    player.xpTotal = MathGdrValues::xpTotalForLeveling(1) + 40;
    player.mapReached = 3;
    player.mapsDone["Map_" + std::string(MapsCatalog::MAPS()[3].number)] = 2;
    // The language is chosen before the launch, so the menu is built with French labels from the
    // start.
    useLanguage("fr");
    auto menu = GUIMainMenu::launch(0, root);
    EXPECT_EQ(textAt(*menu, "mcPlayerLevel.mcLevel.mcLabel"), "2");
    EXPECT_EQ(textAt(*menu, "mcPlayerLevel.mcXp.mcLabel"),
              "40 / " + std::to_string(MathGdrValues::xpForLeveling(2)));
    EXPECT_EQ(labelOf(GUITools::child(*menu, "mcPlay.btn")), "Jouer");
    EXPECT_EQ(labelOf(GUITools::child(*menu, "mcMultiplayer.btn")), "Multijoueur");
    EXPECT_EQ(labelOf(GUITools::child(*menu, "btnShop")), "Boutique");
    EXPECT_EQ(labelOf(GUITools::child(*menu, "btnSkills")), "Compétences");
    EXPECT_EQ(labelOf(GUITools::child(*menu, "btnInventory")), "Inventaire");
    EXPECT_EQ(labelOf(GUITools::child(*menu, "mcBack.btn")), "Retour");
    // The strip rests on the map after the one reached, which is won.
    ASSERT_TRUE(menu->mapSelector());
    EXPECT_EQ(menu->mapSelector()->selectedIndex(), 4);
    EXPECT_EQ(GUITools::child(*menu, "mcPlay.btn")->alpha(), 1);
    // Play on it opens the difficulty question, once.
    menu->onPlay();
    ASSERT_TRUE(menu->modePopup());
    // The popup's address is kept to show that a second onPlay finds the question already open and
    // does not put another over it.
    auto* first = menu->modePopup();
    menu->onPlay();
    EXPECT_EQ(menu->modePopup(), first);
    EXPECT_EQ(DisplayQuery::info(*openPopup(), "mcTitle.txt")->text, "Choisissez la difficulté");
}

}  // namespace

namespace {

// Every campaign map is there to play: the one after the sixth (map 7) starts like the first ones, the
// menu going away for it.
TEST_F(MenuParts, EveryCampaignMapStartsFromTheMenu) {
    const auto& maps = MapsCatalog::MAPS();
    // Playability is asked by map number, the same key the strip's entries use as their id.
    for (const auto& m : maps) EXPECT_TRUE(MapsCatalog::isPlayable(m.number)) << m.number;
    // 5 is an index and not a map number: the strip comes to rest on the sixth entry, whose number
    // is 7.
    player.mapReached = 5;
    auto menu = GUIMainMenu::launch(0, root);
    ASSERT_EQ(menu->mapSelector()->selectedIndex(), 5);
    ASSERT_TRUE(menu->mapSelector()->selectedThumb());
    EXPECT_EQ(menu->mapSelector()->selectedThumb()->name(),
              std::string(brast::gui::GUIMapSelector::THUMB_PREFIX) + "7");
    // onPlay is called directly, without the pointer, since the taps on the strip and on Play have
    // tests of their own.
    menu->onPlay();
    auto question = openPopup<PopupChooseMode>();
    ASSERT_TRUE(question);
    tap(GUITools::child(*question, "btnYes"));
    EXPECT_TRUE(menu->isDestroyed()) << "the menu goes for the map it starts";
}

}  // namespace
