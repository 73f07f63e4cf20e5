// ctest-label: rewards
// The loot wheel's two draws: the quality of every sector's edges, the cursor that bounces inside its
// row and stops in the frames it should, the same kind and quality for the same seed (hurried or not),
// a free choice that waits for the player, and the won item in the bag after a reload; with a full bag
// the item is kept in the bag without a place until one frees, never lost.
#include <gtest/gtest.h>

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipBag.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/equip/LootWheel.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "db/GlobalSQLDataLocal.hpp"
#include "db/SaveSlotSQL.hpp"
#include "platform/runtime/Random.hpp"
#include "tests/support/DbTestSupport.hpp"

#include <cmath>
#include <set>

using brast::equip::AEquipItem;
using brast::equip::EquipMgr;
using brast::equip::EquipSlot;
using brast::equip::LootWheel;

namespace {

// Positions matter below: the free-choice test refuses index 12, a Choose, and takes index 10, the
// Bow. Two of the fourteen icons are Choose, so it may take several seeds before the cursor stops
// on one.
const std::vector<std::string> kRow{"Head", "Head", "Head",  "Chest", "Chest", "Chest",  "Feet",
                                    "Feet", "Feet", "Sword", "Bow",   "Staff", "Choose", "Choose"};
// No Choose icon here, so the cursor alone settles the kind and runs of one seed can be compared
// without an answer from outside.
const std::vector<std::string> kNoChoice{"Head", "Chest", "Feet", "Sword", "Bow", "Staff"};

struct Outcome {
    std::string kind;
    int quality = -1;
    int target = -1;
    int frames = 0;
    double rotation = 0;
    // Compares all five fields, the rotation as an exact double, so equal runs took the same
    // number of frames and ended at the very same angle.
    bool operator==(const Outcome&) const = default;
};

// Runs a wheel to its end; a free choice is answered with the first icon.
Outcome spin(const std::vector<std::string>& row, std::uint64_t seed, bool hurry = false) {
    LootWheel w(row, seed);
    w.launch();
    if (hurry) w.hurry();
    int cursorFrames = 0;
    // The guard ends the loop after 5000 passes, so a wheel that does not reach Done cannot hang
    // the run.
    for (int guard = 0; guard < 5000 && w.phase() != LootWheel::Phase::Done; ++guard) {
        // Answering takes a pass of its own: continue goes back to read the new phase before the
        // next frame() and its cursor checks.
        if (w.phase() == LootWheel::Phase::Choosing) {
            EXPECT_TRUE(w.choose(0));
            continue;
        }
        const int before = w.cursor();
        w.frame();
        EXPECT_GE(w.cursor(), 0);
        EXPECT_LT(w.cursor(), w.iconCount());
        // Bouncing moves the cursor to a neighbour, while wrapping would jump: from index 5 to 0
        // in a six-icon row is a distance of 5, over the limit of 1 for an unhurried run.
        EXPECT_LE(std::abs(w.cursor() - before), hurry ? LootWheel::HURRIED_STEPS : 1);
        if (w.phase() == LootWheel::Phase::Cursor) ++cursorFrames;
    }
    (void)cursorFrames;
    return {w.kind(), w.quality(), w.targetAngle(), w.frames(), w.rotation()};
}

TEST(LootWheel, EachAngleGivesTheQualityOfItsSector) {
    // First and last degree of each sector, then one angle outside the circle on either side.
    // Quality 0 holds 1 to 108, quality 2 holds 109 to 198, quality 4 only the nine degrees 199 to
    // 207, quality 3 holds 208 to 251, quality 1 holds 252 to 359, and quality 5 the single degree
    // 0.
    const std::vector<std::pair<int, int>> cases{{0, 5},   {1, 0},   {108, 0}, {109, 2}, {198, 2},
                                                 {199, 4}, {207, 4}, {208, 3}, {251, 3}, {252, 1},
                                                 {359, 1}, {-1, -1}, {360, -1}};
    for (const auto& [angle, quality] : cases) EXPECT_EQ(LootWheel::qualityAtAngle(angle), quality) << angle;
    EXPECT_EQ(LootWheel::kindOfIcon("mcHead_1"), "Head");
    EXPECT_EQ(LootWheel::kindOfIcon("mcChoose_0"), "Choose");
    EXPECT_EQ(LootWheel::kindOfIcon("bad"), "");
}

TEST(LootWheel, TheSameSeedDrawsTheSameKindAndQualityHurriedOrNot) {
    std::set<std::string> kinds;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const Outcome a = spin(kNoChoice, seed);
        EXPECT_EQ(spin(kNoChoice, seed), a) << "the same course every time";
        // Hurrying shortens the course, so only kind and quality are compared here, not the whole
        // Outcome as above.
        const Outcome fast = spin(kNoChoice, seed, true);
        EXPECT_EQ(fast.kind, a.kind);
        EXPECT_EQ(fast.quality, a.quality);
        EXPECT_LT(fast.frames, a.frames / 3) << "four steps a frame";
        EXPECT_EQ(a.quality, LootWheel::qualityAtAngle(a.target)) << "the quality shown is the quality given";
        // Adding 360 before fmod brings a slightly negative rotation into the range of the target:
        // -10 becomes 350.
        EXPECT_NEAR(std::fmod(a.rotation + 360, 360), a.target, 0.5) << "the wheel stops on its target";
        kinds.insert(a.kind);
    }
    EXPECT_GE(kinds.size(), 3u) << "the cursor does not always stop on one icon";
}

TEST(LootWheel, TheCursorStopsAfterItsPhasesAndAFreeChoiceWaitsForThePlayer) {
    bool sawChoice = false;
    for (std::uint64_t seed = 1; seed <= 80 && !sawChoice; ++seed) {
        LootWheel w(kRow, seed);
        EXPECT_FALSE(w.choose(0)) << "nothing to choose before the launch";
        w.launch();
        int frames = 0;
        while (w.phase() == LootWheel::Phase::Cursor) {
            w.frame();
            ++frames;
        }
        EXPECT_GE(frames, 216);
        // A full bounce through the fourteen icons and back is 2 * 13 = 26 steps, so the cursor
        // phase lasts 216 to 242 frames.
        EXPECT_LE(frames, 216 + 2 * (static_cast<int>(kRow.size()) - 1));
        if (w.phase() != LootWheel::Phase::Choosing) continue;
        sawChoice = true;
        for (int i = 0; i < 10; ++i) w.frame();
        EXPECT_EQ(w.phase(), LootWheel::Phase::Choosing) << "the wheel waits for the choice";
        EXPECT_FALSE(w.choose(12)) << "a free choice is no kind";
        ASSERT_TRUE(w.choose(10));
        EXPECT_EQ(w.kind(), "Bow");
        EXPECT_EQ(w.phase(), LootWheel::Phase::Wheel);
    }
    EXPECT_TRUE(sawChoice);
}

class LootWheelBag : public ::testing::Test {
  protected:
    void SetUp() override {
        dbtest::resetSaveLayer();
        db::EncryptedSqlDatabase::openDatabase(dir / db::SqlDatabase::kFileName, dbtest::schemaScript());
        db::GlobalSQLDataLocal::create();
        db::GlobalSQLData::gI()->init();
        ASSERT_TRUE(load());
    }
    void TearDown() override {
        if (player) player->destroy();
        player.reset();
        dbtest::resetSaveLayer();
    }
    // Puts a new player in place of the old one and loads slot 1 into it, so what a test reads
    // afterwards comes from the database and not from memory. The counter must exist before the
    // load to hear its event; success is exactly one SLOT_LOADED. Items found earlier belong to
    // the former player, so the tests keep the id and look it up again.
    bool load() {
        if (player) player->destroy();
        player = std::make_shared<brast::game::HumanPlayer>();
        db::SaveContext::setCurrentSlot(1);
        db::SaveContext::setCurrentPlayer(player.get());
        dbtest::BusCounter ok(db::ASaveSlotSQL::SLOT_LOADED);
        db::GlobalSQLData::gI()->slots().at(1)->load();
        return ok.count == 1;
    }
    EquipMgr& mgr() { return *player->equipment(); }
    AEquipItem* byId(std::int64_t id) {
        for (auto* i : mgr().equipItems())
            if (i->id == id) return i;
        return nullptr;
    }

    TempDir dir;
    std::shared_ptr<brast::game::HumanPlayer> player;
    platform::Random random{5};
};

TEST_F(LootWheelBag, TheWonItemIsInTheBagAfterAReloadAtTheLevelAndQualityDrawn) {
    const auto given = LootWheel::giveItem(mgr(), "Staff", 7, 4, random);
    ASSERT_TRUE(given.placed);
    const auto id = given.item->id;
    ASSERT_TRUE(load());
    auto* item = byId(id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemLvl(), 7);
    EXPECT_EQ(item->itemQuality(), 4);
    EXPECT_EQ(item->container(), "bag");
    EXPECT_EQ(item->slot(), "Staff");
}

TEST_F(LootWheelBag, AFullBagKeepsTheItemUntilAPlaceFrees) {
    for (int k = 0; k < EquipMgr::BAG_CAPACITY; ++k) {
        auto filler = AEquipItem::make(EquipSlot::Feet, 1);
        filler->create(3, 0, random);
        ASSERT_TRUE(mgr().addItem(filler, true, k + 1 == EquipMgr::BAG_CAPACITY));
    }
    // The rest of the test depends on this: with a place left, the sword could go straight into it
    // and nothing would wait.
    ASSERT_FALSE(mgr().hasRoom());
    const auto given = LootWheel::giveItem(mgr(), "Sword", 9, 2, random);
    ASSERT_FALSE(given.placed);
    ASSERT_TRUE(given.waitsForRoom);
    const auto id = given.item->id;

    ASSERT_TRUE(load()) << "kept in the saved slot";
    auto* kept = byId(id);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->itemQuality(), 2);
    // The player makes room: the kept item takes the freed place.
    AEquipItem* other = nullptr;
    for (auto* i : mgr().equipItems())
        if (i->id != id) other = i;
    ASSERT_NE(other, nullptr);
    mgr().destroyItem(*other);
    // The place is read only after settle(), and any index from 0 to BAG_CAPACITY - 1 counts as
    // placed.
    mgr().bag().settle();
    EXPECT_GE(byId(id)->posInBag, 0);
    EXPECT_LT(byId(id)->posInBag, EquipMgr::BAG_CAPACITY);
}

}  // namespace
