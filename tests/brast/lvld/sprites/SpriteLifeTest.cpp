// ctest-label: battle
// The life of a map sprite: ids, ticks in the order of set-up, fakes that never act, the five ways to
// end, and no cell left holding a sprite that has gone, whatever road it took out.
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/BattleScene.hpp"
#include "tests/support/TestBuildings.hpp"

#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/ACellSprite.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/ASpriteEvent.hpp"

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/Sprite.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using brast::lvld::AMapContainer;
using brast::lvld::APlayer;
using brast::lvld::CellOccupant;
using brast::lvld::MapCell;
using brast::lvld::sprites::ABuilding;
using brast::lvld::sprites::ACellSprite;
using brast::lvld::sprites::ASprite;
using brast::lvld::sprites::ASpriteEvent;
using brast::lvld::sprites::DestroyReason;
using tools::events::LvlDEvent;

namespace {

std::vector<int>* tickLog = nullptr;

// A sprite that notes its id on every tick; its content is a plain sprite.
class Ticker : public ASprite {
  public:
    explicit Ticker(bool fake = false, std::string content = "platform::Sprite")
        : ASprite(std::move(content), 0, 0, nullptr, fake) {}
    void stateDefault() override {
        if (tickLog) tickLog->push_back(id());
        if (onTick) onTick(*this);
    }
    std::function<void(Ticker&)> onTick;
    using ASprite::followTicks;
};

// A walker standing in the middle of one cell.
class Walker : public ACellSprite {
  public:
    Walker(int column, int row) : ACellSprite("platform::Sprite", column, row, nullptr, false, Kind::Mobile) {
        offsetInCase_ = 0.5;
    }
};

class SpriteLife : public ::testing::Test {
  protected:
    void SetUp() override {
        test_buildings::registerAll();
        lib.unloadAll();
        for (const auto& e : lib.loadAll(assets_test::widthDir(1024), test_buildings::magePackages()))
            ADD_FAILURE() << e.what();
        scene = std::make_unique<BattleScene>("BBBBB\nBBBBB\nBBBBB\nBBBBB\n");
        player = std::make_shared<APlayer>("tester", 1);
        scene->clock->init(player);
        tickLog = &ticks;
    }
    void TearDown() override {
        tickLog = nullptr;
        player->destroyAllASprites();
        scene.reset();
        lib.unloadAll();
    }
    template <class T, class... A>
    std::shared_ptr<T> live(A&&... args) {
        auto s = ASprite::make<T>(std::forward<A>(args)...);
        s->init();
        return s;
    }

    // Every occupant that a cell of the map lists.
    std::multiset<const CellOccupant*> occupants() const {
        std::multiset<const CellOccupant*> out;
        const auto size = scene->map->gridSize();
        for (int i = 0; i < size.x; ++i) {
            for (int j = 0; j < size.y; ++j) {
                const MapCell* c = scene->map->cellAt(i, j);
                for (const auto* o : c->placeables()) out.insert(o);
                for (const auto* o : c->getMobiles()) out.insert(o);
            }
        }
        return out;
    }

    platform::AssetLibrary& lib = platform::AssetLibrary::gI();
    std::unique_ptr<BattleScene> scene;
    std::shared_ptr<APlayer> player;
    std::vector<int> ticks;
};

}  // namespace

TEST_F(SpriteLife, IdsAreConsecutiveAndFakesTakeNone) {
    auto a = ASprite::make<Ticker>();
    auto b = ASprite::make<Ticker>();
    EXPECT_EQ(b->id(), a->id() + 1);
    EXPECT_EQ(ASprite::lastId(), b->id());
    auto ghost = ASprite::make<Ticker>(true);
    EXPECT_EQ(ghost->id(), -1);
    EXPECT_EQ(ASprite::lastId(), b->id());
    b->setId(ASprite::lastId() + 40);
    auto c = ASprite::make<Ticker>();
    EXPECT_EQ(c->id(), b->id() + 1);
    // A content without a centre marker has its centre at its own origin.
    a->init();
    EXPECT_EQ(a->getCenterXY()->x, 0);
    EXPECT_EQ(a->getCenterXY()->y, 0);
    EXPECT_EQ(a->depthOffset, 0);
    // A fake is made before its content only.
    c->init();
    EXPECT_THROW(c->makeFake(), std::logic_error);
    // A content class that the loaded art does not have.
    auto lost = ASprite::make<Ticker>(false, "com.quorl.brast.parseid.NoSuchSymbol");
    try {
        lost->init();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "pas trouvé com.quorl.brast.parseid.NoSuchSymbol");
    }
    EXPECT_EQ(lost->content(), nullptr);
    EXPECT_THROW(c->toScreenData(), std::logic_error);
    for (auto* s : {a.get(), b.get(), ghost.get(), c.get(), lost.get()}) s->destroy(DestroyReason::Cleared);
}

TEST_F(SpriteLife, SpritesTickInTheOrderOfTheirInitAndFakesNever) {
    auto second = ASprite::make<Ticker>();
    auto first = ASprite::make<Ticker>();
    auto ghost = ASprite::make<Ticker>(true);
    first->init();
    ghost->init();
    second->init();
    scene->clock->startGame();
    scene->clock->ticksPerFrame = 2;
    scene->frame();
    EXPECT_EQ(ticks, (std::vector<int>{first->id(), second->id(), first->id(), second->id()}));

    // One destroyed during a tick does nothing more in it; one made during a tick acts from the next.
    ticks.clear();
    scene->clock->ticksPerFrame = 1;
    std::shared_ptr<Ticker> late;
    first->onTick = [&](Ticker&) {
        if (!late) {
            second->destroy(DestroyReason::Died);
            late = ASprite::make<Ticker>();
            late->init();
        }
    };
    scene->frame();
    EXPECT_EQ(ticks, (std::vector<int>{first->id()}));
    scene->frame();
    EXPECT_EQ(ticks, (std::vector<int>{first->id(), first->id(), late->id()}));

    // Paused: no ticks; the state function stays.
    ticks.clear();
    scene->clock->switchPause(true);
    scene->frames(3);
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(first->isStateFunction(static_cast<ASprite::StateFn>(&ASprite::stateDefault)));
    scene->clock->switchPause(false);
    first->pause();
    scene->frame();
    EXPECT_EQ(ticks, (std::vector<int>{late->id()}));

    // Destroying all sprites of the level reaches the fake too.
    std::vector<std::string> reasons;
    auto onEnd =
        platform::makeListenerFor<ASpriteEvent>([&](ASpriteEvent& e) { reasons.push_back(e.destroyReason); });
    for (auto* s : {first.get(), ghost.get(), late.get()})
        s->addEventListener(ASpriteEvent::DESTROYED, onEnd);
    scene->clock->destroyGame();
    EXPECT_EQ(reasons, std::vector<std::string>(3, ASpriteEvent::REASON_CLEARED));
    EXPECT_EQ(ghost->destroyReason, DestroyReason::Cleared);
    EXPECT_FALSE(first->isAlive());
    first->destroy(DestroyReason::Died);  // ended already: not announced again
    EXPECT_EQ(reasons.size(), 3u);
    EXPECT_EQ(first->destroyReason, DestroyReason::Cleared);
}

TEST_F(SpriteLife, ACrowdsTickCallsEachLiveSpriteWhileSpritesJustAheadAreFreed) {
    // A crowd big enough for the tick list to fetch the sprites ahead of the one it calls.
    constexpr int kCrowd = 700;
    std::vector<std::shared_ptr<Ticker>> crowd;
    for (int k = 0; k < kCrowd; ++k) crowd.push_back(live<Ticker>());
    scene->clock->startGame();
    // Every tenth frees the sprite five places behind it, inside the stretch fetched ahead.
    int freed = 0;
    for (int k = 0; k + 5 < kCrowd; k += 10) {
        crowd[k]->onTick = [&crowd, &freed, k](Ticker&) {
            if (!crowd[k + 5]) return;
            crowd[k + 5]->destroy(DestroyReason::Died);
            std::weak_ptr<Ticker> gone = crowd[k + 5];
            crowd[k + 5].reset();
            if (gone.expired()) ++freed;
        };
    }
    std::vector<int> alive;
    for (int k = 0; k < kCrowd; ++k)
        if (k % 10 != 5) alive.push_back(crowd[k]->id());
    scene->frame();
    EXPECT_EQ(ticks, alive);
    EXPECT_EQ(freed, kCrowd / 10);
    ticks.clear();
    scene->frame();
    EXPECT_EQ(ticks, alive);
}

TEST_F(SpriteLife, SpritesTickInTheirPlaceAmongTheClocksOtherListeners) {
    auto a = live<Ticker>();
    auto other = platform::makeListener([&](platform::Event&) { ticks.push_back(0); });
    scene->clock->addEventListener(LvlDEvent::DO_ACTION, other);
    auto b = live<Ticker>();
    auto c = live<Ticker>();
    scene->clock->startGame();
    scene->frame();
    EXPECT_EQ(ticks, (std::vector<int>{a->id(), 0, b->id(), c->id()}));

    // One that stops following the ticks during a tick is still called by it; back, it ticks last.
    ticks.clear();
    a->onTick = [&](Ticker&) { b->followTicks(false); };
    scene->frame();
    a->onTick = [&](Ticker&) { b->followTicks(true); };
    scene->frame();
    a->onTick = nullptr;
    scene->frame();
    EXPECT_EQ(ticks, (std::vector<int>{a->id(), 0, b->id(), c->id(), a->id(), 0, c->id(), a->id(), 0, c->id(),
                                       b->id()}));

    // An error of one sprite ends its own call only; its run's listener goes with its last sprite.
    ticks.clear();
    a->onTick = [](Ticker&) { throw std::runtime_error("broken"); };
    scene->frame();
    EXPECT_EQ(ticks, (std::vector<int>{a->id(), 0, c->id(), b->id()}));
    a->destroy(DestroyReason::Cleared);
    EXPECT_EQ(scene->clock->listenerCount(LvlDEvent::DO_ACTION), 2u);
    b->destroy(DestroyReason::Cleared);
    c->destroy(DestroyReason::Cleared);
    EXPECT_EQ(scene->clock->listenerCount(LvlDEvent::DO_ACTION), 1u);
    scene->clock->removeEventListener(LvlDEvent::DO_ACTION, other);
}

TEST_F(SpriteLife, EveryReasonHasItsOwnTextAndTheListAnswersByClass) {
    const DestroyReason all[] = {DestroyReason::Died, DestroyReason::Escaped, DestroyReason::Upgraded,
                                 DestroyReason::Sold, DestroyReason::Cleared};
    std::set<std::string> texts;
    for (DestroyReason r : all) {
        auto s = live<Ticker>();
        std::string seen;
        auto l = platform::makeListenerFor<ASpriteEvent>([&](ASpriteEvent& e) {
            seen = e.destroyReason;
            EXPECT_EQ(e.reason, r);
        });
        s->addEventListener(ASpriteEvent::DESTROYED, l);
        s->destroy(r);
        EXPECT_EQ(seen, ASpriteEvent::reasonText(r));
        EXPECT_EQ(s->content(), nullptr);
        EXPECT_EQ(s->mapContainer(), nullptr);
        EXPECT_EQ(s->lvlD(), nullptr);
        EXPECT_FALSE(s->hasStateFunction());
        EXPECT_EQ(scene->clock->listenerCount(LvlDEvent::DO_ACTION), 0u);
        EXPECT_EQ(scene->clock->listenerCount(LvlDEvent::DESTROY_ASPRITES), 0u);
        texts.insert(seen);
    }
    EXPECT_EQ(texts.size(), 5u);

    auto ticker = live<Ticker>();
    auto mage = test_buildings::mage(1, 1, player);
    mage->init();
    LvlDEvent ask(LvlDEvent::GETLIST, true, LvlDEvent::ListClass::of<ABuilding>());
    scene->clock->dispatchEvent(ask);
    ASSERT_EQ(ask.listAs<ABuilding>().size(), 1u);
    EXPECT_EQ(ask.listAs<ABuilding>()[0], mage);
    ticker->destroy(DestroyReason::Cleared);
}

TEST_F(SpriteLife, NoCellKeepsAnOccupantThatLeftByAnyRoad) {
    const auto noOneBut = [&](std::multiset<const CellOccupant*> expected) {
        EXPECT_EQ(occupants(), expected);
    };
    scene->clock->startGame();
    auto died = test_buildings::mage(0, 0, player);
    auto sold = test_buildings::mage(1, 0, player);
    auto upgraded = test_buildings::mage(2, 0, player);
    auto moved = test_buildings::mage(3, 0, player);
    auto dropped = test_buildings::mage(0, 3, nullptr);
    auto walker = ASprite::make<Walker>(4, 3);
    for (auto& b : {died, sold, upgraded, moved}) b->init();
    // On its cell but never set up: only this test holds it (a set-up building holds itself until
    // it is destroyed).
    dropped->setCell(0, 3, false);
    walker->init();
    noOneBut({died.get(), sold.get(), upgraded.get(), moved.get(), dropped.get(), walker.get()});

    died->destroy(DestroyReason::Died);
    sold->destroy(DestroyReason::Sold);
    auto successor = upgraded->upgrade(0);
    moved->setCell(3, 2);
    walker->destroy(DestroyReason::Escaped);
    dropped.reset();  // let go without destroy
    noOneBut({successor.get(), moved.get()});
    EXPECT_EQ(scene->map->cellAt(2, 0)->getPlaceable(), successor.get());
    EXPECT_EQ(scene->map->cellAt(3, 2)->getPlaceable(), moved.get());

    // A ghost dragged around and a sprite made fake after taking cells register nowhere.
    auto ghost = test_buildings::mage(0, 1, player, true);
    ghost->init();
    for (int i = 0; i < 5; ++i) ghost->setCell(i, 1);
    auto turned = test_buildings::mage(1, 3, player);
    turned->setCell(1, 3, false);
    EXPECT_EQ(scene->map->cellAt(1, 3)->getPlaceable(), turned.get());
    turned->makeFake();
    noOneBut({successor.get(), moved.get()});
    EXPECT_EQ(player->spriteCount(), 2u);  // the fake left its owner's list too

    // Clearing the level (and the player's sprites) leaves every cell empty.
    scene->clock->destroyGame();
    noOneBut({});
    EXPECT_EQ(player->spriteCount(), 0u);
    EXPECT_EQ(successor->destroyReason, DestroyReason::Cleared);
}

TEST_F(SpriteLife, RangeScansFollowTheColumnsThenTheRowsThenTheArrivals) {
    const int w = AMapContainer::layout().cellWidth;
    auto tower = test_buildings::mage(2, 2, player);
    tower->init();
    const double cx = tower->centerX(), cy = tower->centerY();
    // Range 0: the centre cell alone, kept when the centre lies within a quarter cell height of its
    // centre.
    const auto zero = tower->getCellsInRangePix(0);
    const bool near = std::hypot(AMapContainer::cellCentreX(tower->getCenterIJ()->x) - cx,
                                 AMapContainer::cellCentreY(tower->getCenterIJ()->y) - cy) <=
                      AMapContainer::layout().quarterCellHeight;
    EXPECT_EQ(zero.size(), near ? 1u : 0u);

    auto right = live<Walker>(3, 2);
    auto upper = live<Walker>(1, 1);
    auto lower = live<Walker>(1, 3);
    auto same = live<Walker>(1, 1);
    const auto cells = tower->getCellsInRangePix(3 * w);
    ASSERT_FALSE(cells.empty());
    for (std::size_t k = 1; k < cells.size(); ++k) {  // column by column, each from the top
        const auto* a = cells[k - 1];
        const auto* b = cells[k];
        EXPECT_TRUE(a->i() < b->i() || (a->i() == b->i() && a->j() < b->j()));
    }
    EXPECT_EQ(tower->findFirstMobileInRangePix(cells, 3 * w), upper.get());  // leftmost, upper, first come
    EXPECT_EQ(tower->findFirstOtherMobileInRangePix(cells, 3 * w, upper.get()), same.get());
    upper->dead = true;  // dying: skipped by the first-living scans, still found by the area scan
    EXPECT_EQ(tower->findFirstMobileInRangePix(cells, 3 * w), same.get());
    EXPECT_EQ(tower->findMobilesInRangePix(cells, 3 * w).size(), 4u);

    // The range is whole pixels: exactly at the distance is in, a fraction beyond is out.
    const double d = std::hypot(right->x() - cx, right->y() - cy);
    const double whole = std::ceil(d);
    EXPECT_TRUE(tower->isInRangePix(*right, whole + 0.9));
    if (whole > d) {
        EXPECT_FALSE(tower->isInRangePix(*right, whole - 1 + 0.9));
    }
    EXPECT_EQ(tower->getCellsAround(1, 1).size(), 9u);
    EXPECT_EQ(tower->findOtherMobileAround(2 * w + 0.5, nullptr), same.get());
    for (auto* s : {right.get(), upper.get(), lower.get(), same.get()}) s->destroy(DestroyReason::Died);
}

TEST_F(SpriteLife, ClonesGhostsInertCopiesAndReplayCopies) {
    scene->clock->startGame();
    // A clone is fake only when asked and the original is fake; it stands on the original's cell.
    auto ghost = test_buildings::mage(0, 0, player, true);
    ghost->init();
    ghost->setCell(3, 1);
    auto fakeCopy = ghost->clone(true);
    auto realCopy = std::dynamic_pointer_cast<ABuilding>(ghost->clone(false));
    EXPECT_TRUE(fakeCopy->fake());
    EXPECT_FALSE(realCopy->fake());
    EXPECT_EQ(realCopy->className(), ghost->className());
    EXPECT_EQ(realCopy->getContentClassString(), ghost->getContentClassString());
    EXPECT_EQ(realCopy->owner(), player);
    EXPECT_EQ(realCopy->startCaseX(), 3);
    EXPECT_EQ(realCopy->startCaseY(), 1);
    realCopy->init();
    EXPECT_FALSE(realCopy->clone(true)->fake());
    EXPECT_EQ(ghost->clone(true, false)->startCaseX(), 0);  // at the start cell when asked

    // An inert display copy has no state function and is left alone by the ticks.
    auto inert = live<Ticker>();
    inert->setInert();
    EXPECT_FALSE(inert->hasStateFunction());
    scene->frame();
    EXPECT_TRUE(ticks.empty());

    // A replay copy ticks on the replay's steps, not on the level's; a real sprite cannot be one.
    auto replay = std::make_shared<platform::EventDispatcher>();
    auto copy = ASprite::make<Ticker>(true);
    copy->init();
    copy->setStateDefault();
    copy->setFakeIdWarning(replay);
    auto real = live<Ticker>();
    real->setFakeIdWarning(replay);  // only a developer assertion: it keeps the level's tick
    scene->frame();
    EXPECT_EQ(ticks, (std::vector<int>{real->id()}));
    ticks.clear();
    replay->dispatchEvent(platform::Event(ASprite::REPLAY_ACTION));
    EXPECT_EQ(ticks, (std::vector<int>{-1}));
    copy->destroy(DestroyReason::Cleared);
    EXPECT_EQ(replay->listenerCount(ASprite::REPLAY_ACTION), 0u);
    for (ASprite* s : {static_cast<ASprite*>(inert.get()), static_cast<ASprite*>(real.get()),
                       static_cast<ASprite*>(ghost.get())})
        s->destroy(DestroyReason::Cleared);
}
