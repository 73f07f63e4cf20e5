// ctest-label: core
#include "platform/display/Sprite.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tools/GameConfig.hpp"
#include "tools/lvld/DepthMgr.hpp"
#include "tools/lvld/IncrementalDepthMgr.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using platform::Sprite;
using tools::lvld::DepthMgr;
using tools::lvld::IncrementalDepthMgr;

namespace {

class DepthMgrTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        tools::GameConfig::debugLevel = 5;  // every order check on
    }

    std::shared_ptr<Sprite> child(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        zone->addChild(s);
        return s;
    }
    // Names of the zone's children from the top (front) down.
    std::string frontToBack() const {
        std::string out;
        for (int i = zone->numChildren() - 1; i >= 0; --i) out += zone->getChildAt(i)->name();
        return out;
    }

    std::shared_ptr<Sprite> zone = std::make_shared<Sprite>();
};

TEST_F(DepthMgrTest, ChildrenAreOrderedByHintFrontFirst) {
    DepthMgr mgr(*zone);
    auto a = child("a"), b = child("b"), c = child("c");
    mgr.addDepth(a, 5);
    mgr.addDepth(b, 1);
    mgr.addDepth(c, 3);
    EXPECT_EQ(frontToBack(), "bca");
    mgr.changeDepth(*a, 0);
    EXPECT_EQ(frontToBack(), "abc");
    EXPECT_EQ(mgr.items()[0].index, 0);
    EXPECT_EQ(mgr.items()[2].mc, c);
}

TEST_F(DepthMgrTest, AnEqualHintGoesInFrontOfTheProbedRecord) {
    DepthMgr mgr(*zone);
    auto a = child("a"), b = child("b");
    mgr.addDepth(a, 2);
    mgr.addDepth(b, 2);
    EXPECT_EQ(frontToBack(), "ba");
}

TEST_F(DepthMgrTest, UnmanagedChildrenKeepTheirPlaces) {
    auto low = child("L");
    auto a = child("a");
    auto b = child("b");
    auto high = child("H");
    DepthMgr mgr(*zone);
    mgr.addDepth(a, 1);  // the first child stays where it is
    EXPECT_EQ(frontToBack(), "HbaL");
    mgr.addDepth(b, 0);
    EXPECT_EQ(frontToBack(), "HbaL");
    mgr.addDepth(child("c"), 0.5);
    EXPECT_EQ(zone->getChildAt(0), low);
    EXPECT_EQ(frontToBack().substr(1, 3), "bca");
    EXPECT_EQ(mgr.items().size(), 3u);
}

TEST_F(DepthMgrTest, DestroyDepthLeavesTheChildAndRenumbers) {
    DepthMgr mgr(*zone);
    auto a = child("a"), b = child("b"), c = child("c");
    mgr.addDepth(a, 1);
    mgr.addDepth(b, 2);
    mgr.addDepth(c, 3);
    mgr.destroyDepth(*a);
    EXPECT_TRUE(zone->contains(a.get()));
    EXPECT_FALSE(mgr.isManaged(*a));
    ASSERT_EQ(mgr.items().size(), 2u);
    EXPECT_EQ(mgr.items()[0].mc, b);
    EXPECT_EQ(mgr.items()[0].index, 0);
    EXPECT_EQ(mgr.items()[1].index, 1);
    // setDepthValue does not re-sort, even out of order.
    mgr.setDepthValue(*b, 10);
    EXPECT_EQ(mgr.items()[0].mc, b);
    EXPECT_DOUBLE_EQ(mgr.items()[0].depth, 10);
}

TEST_F(DepthMgrTest, IncrementalMovesStopBehindAnEqualHint) {
    IncrementalDepthMgr mgr(*zone);
    auto h4 = child("4"), h6 = child("6"), h8 = child("8"), m = child("m");
    mgr.addDepth(h4, 4);
    mgr.addDepth(h6, 6);
    mgr.addDepth(h8, 8);
    mgr.addDepth(m, 10);
    EXPECT_EQ(frontToBack(), "468m");
    mgr.changeDepth(*m, 4);
    EXPECT_EQ(frontToBack(), "4m68");
    EXPECT_EQ(mgr.items()[1].mc, m);
    mgr.changeDepth(*m, 4);  // same hint: nothing
    EXPECT_EQ(frontToBack(), "4m68");
    mgr.changeDepth(*m, 100);
    EXPECT_EQ(frontToBack(), "468m");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mgr.items()[k].index, k);
}

TEST_F(DepthMgrTest, AChildMayBeMovedOnlyIfManaged) {
    IncrementalDepthMgr mgr(*zone);
    auto a = child("a"), b = child("b"), loose = child("x");  // x stays above the run, unmanaged
    mgr.addDepth(a, 1);
    mgr.addDepth(b, 2);
    ASSERT_EQ(frontToBack(), "xab");
    EXPECT_FALSE(mgr.changeDepthIfManaged(*loose, 0));
    EXPECT_EQ(frontToBack(), "xab");
    EXPECT_TRUE(mgr.changeDepthIfManaged(*b, 0));
    EXPECT_EQ(frontToBack(), "xba");
    mgr.destroyDepth(*a);
    EXPECT_FALSE(mgr.changeDepthIfManaged(*a, -5));
    EXPECT_EQ(frontToBack(), "xba");
}

TEST_F(DepthMgrTest, RecordsAreFoundPastAChildForgottenInTheRun) {
    tools::GameConfig::debugLevel = 0;  // the run is broken on purpose: no order checks
    DepthMgr mgr(*zone);
    auto a = child("a"), b = child("b"), c = child("c"), d = child("d");
    for (const auto& [s, hint] : {std::pair{a, 1.0}, {b, 2.0}, {c, 3.0}, {d, 4.0}}) mgr.addDepth(s, hint);
    mgr.destroyDepth(*b);  // b stays in the middle of the run
    EXPECT_FALSE(mgr.isManaged(*b));
    for (const auto* s : {a.get(), c.get(), d.get()}) EXPECT_TRUE(mgr.isManaged(*s)) << s->name();
    mgr.setDepthValue(*d, 7);
    EXPECT_DOUBLE_EQ(mgr.items()[2].depth, 7);
    mgr.destroyDepth(*c);
    ASSERT_EQ(mgr.items().size(), 2u);
    EXPECT_EQ(mgr.items()[1].mc, d);
    EXPECT_EQ(mgr.items()[1].index, 1);
    EXPECT_THROW(mgr.destroyDepth(*b), std::logic_error);
}

TEST_F(DepthMgrTest, ATicketNamesItsRecordWhileOthersPassIt) {
    IncrementalDepthMgr mgr(*zone);
    auto a = child("a"), b = child("b"), c = child("c"), d = child("d");
    const int ta = mgr.addDepth(a, 1), tb = mgr.addDepth(b, 2), tc = mgr.addDepth(c, 3),
              td = mgr.addDepth(d, 4);
    ASSERT_EQ(frontToBack(), "abcd");
    // Each move passes records whose tickets must still name them afterwards.
    const struct {
        int ticket;
        const Sprite* mc;
        double hint;
        const char* order;
    } moves[] = {{td, d.get(), 0, "dabc"},
                 {tb, b.get(), 5, "dacb"},
                 {tc, c.get(), 0.5, "dcab"},
                 {ta, a.get(), 6, "dcba"}};
    for (const auto& m : moves) {
        EXPECT_TRUE(mgr.changeDepthOf(m.ticket, *m.mc, m.hint)) << m.mc->name();
        EXPECT_EQ(frontToBack(), m.order) << m.mc->name();
    }

    // c forgotten in place breaks the run; its ticket goes to the next child added.
    tools::GameConfig::debugLevel = 0;
    mgr.destroyDepth(*c);
    auto e = child("e");
    const int te = mgr.addDepth(e, 5.5);
    EXPECT_EQ(te, tc);
    ASSERT_EQ(frontToBack(), "dcbea");
    // The old holder of the ticket is not moved by it, nor by anything else: it is no longer managed.
    EXPECT_FALSE(mgr.changeDepthOf(tc, *c, -1));
    EXPECT_EQ(frontToBack(), "dcbea");
    // Past the forgotten child the places are found by search: the move still lands right.
    EXPECT_TRUE(mgr.changeDepthOf(te, *e, 7));
    EXPECT_EQ(frontToBack(), "dcbae");
    // A ticket that names another child's record falls back on the search.
    EXPECT_TRUE(mgr.changeDepthOf(te, *d, 0.25));
    EXPECT_EQ(frontToBack(), "dcbae");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mgr.items()[static_cast<std::size_t>(k)].index, k);
    EXPECT_DOUBLE_EQ(mgr.items()[0].depth, 0.25);
}

// A zone that applies its manager's waiting moves before each read of its list, as the sprites layer
// does.
class SettlingZone : public Sprite {
  public:
    IncrementalDepthMgr* mgr = nullptr;

  protected:
    void applyPendingChildren() const override {
        if (mgr) mgr->settle();
    }
};

std::string namesFrontToBack(const platform::DisplayObjectContainer& zone) {
    std::string out;
    for (int i = zone.numChildren() - 1; i >= 0; --i) out += zone.getChildAt(i)->name() + ' ';
    return out;
}

std::string recordNames(IncrementalDepthMgr& mgr) {
    std::string out;
    for (const auto& rec : mgr.items()) out += rec.mc->name() + ' ';
    return out;
}

TEST_F(DepthMgrTest, MovesPutOffUntilTheListIsReadLeaveTheOrderOfMovesOneByOne) {
    tools::GameConfig::debugLevel = 0;  // a child forgotten in place breaks the run on purpose
    // The same seeded operations on two zones: one moves each child at once, the other waits for a
    // read. Few hints, so ties are everywhere; children come, go (some forgotten in place for a
    // while) and are renamed.
    auto eagerZone = std::make_shared<Sprite>();
    auto lazyZone = std::make_shared<SettlingZone>();
    IncrementalDepthMgr eager(*eagerZone), lazy(*lazyZone);
    lazyZone->mgr = &lazy;
    lazy.putOffMoves(0);
    struct Pair {
        std::shared_ptr<Sprite> e, l;
        int te = -1, tl = -1;
        double hint = 0;
    };
    std::vector<Pair> managed;
    std::vector<Pair> forgotten;  // still in their zones
    int serial = 0;
    std::mt19937 random(11);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto add = [&] {
        Pair p;
        const std::string name = "c" + std::to_string(serial++);
        p.e = std::make_shared<Sprite>();
        p.l = std::make_shared<Sprite>();
        p.e->setName(name);
        p.l->setName(name);
        eagerZone->addChild(p.e);
        lazyZone->addChild(p.l);
        p.hint = pick(6);
        p.te = eager.addDepth(p.e, p.hint);
        p.tl = lazy.addDepth(p.l, p.hint);
        managed.push_back(p);
    };
    for (int k = 0; k < 30; ++k) add();
    int reads = 0;
    for (int step = 0; step < 4000; ++step) {
        const int op = pick(100);
        if (op < 80 && !managed.empty()) {
            // A clip forgotten in place leaves its zone before anything moves again, as a sprite's
            // clip does when the sprite ends.
            for (; !forgotten.empty(); forgotten.pop_back()) {
                eagerZone->removeChild(forgotten.back().e);
                lazyZone->removeChild(forgotten.back().l);
            }
            Pair& p = managed[static_cast<std::size_t>(pick(static_cast<int>(managed.size())))];
            p.hint = op < 40 ? pick(6) : p.hint + (pick(3) - 1) * 0.5;
            EXPECT_TRUE(eager.changeDepthOf(p.te, *p.e, p.hint));
            EXPECT_TRUE(lazy.changeDepthOf(p.tl, *p.l, p.hint));
        } else if (op < 90) {
            ++reads;
            ASSERT_EQ(namesFrontToBack(*lazyZone), namesFrontToBack(*eagerZone)) << "step " << step;
        } else if (op < 93) {
            add();
        } else if (op < 96 && managed.size() > 2) {
            // Gone: forgotten and taken out of the zone at once, or left in place for a while.
            const auto at = static_cast<std::size_t>(pick(static_cast<int>(managed.size())));
            Pair p = managed[at];
            managed.erase(managed.begin() + static_cast<std::ptrdiff_t>(at));
            eager.destroyDepth(*p.e);
            lazy.destroyDepth(*p.l);
            if (pick(2) == 0) {
                eagerZone->removeChild(p.e);
                lazyZone->removeChild(p.l);
            } else {
                forgotten.push_back(p);
            }
        } else if (op < 98 && !forgotten.empty()) {
            eagerZone->removeChild(forgotten.back().e);
            lazyZone->removeChild(forgotten.back().l);
            forgotten.pop_back();
        } else if (!managed.empty()) {
            // A rename changes the list's stamp while moves wait.
            Pair& p = managed[static_cast<std::size_t>(pick(static_cast<int>(managed.size())))];
            const std::string name = "c" + std::to_string(serial++);
            p.e->setName(name);
            p.l->setName(name);
        }
    }
    EXPECT_GT(reads, 300);
    EXPECT_EQ(namesFrontToBack(*lazyZone), namesFrontToBack(*eagerZone));
    EXPECT_EQ(recordNames(lazy), recordNames(eager));
    for (std::size_t k = 0; k < lazy.items().size(); ++k) {
        EXPECT_EQ(lazy.items()[k].index, static_cast<int>(k));
        EXPECT_EQ(lazy.items()[k].depth, eager.items()[k].depth);
    }
    for (const auto& p : managed) EXPECT_TRUE(lazy.changeDepthOf(p.tl, *p.l, p.hint + 1));
}

TEST_F(DepthMgrTest, AWaitingOrderIsAppliedBeforeTheListChanges) {
    auto lazyZone = std::make_shared<SettlingZone>();
    IncrementalDepthMgr lazy(*lazyZone);
    lazyZone->mgr = &lazy;
    lazy.putOffMoves(0);
    std::map<std::string, std::shared_ptr<Sprite>> kids;
    std::map<std::string, int> tickets;
    for (const auto& [name, hint] : {std::pair{"a", 1.0}, {"b", 2.0}, {"c", 3.0}}) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        lazyZone->addChild(s);
        tickets[name] = lazy.addDepth(s, hint);
        kids[name] = s;
    }
    ASSERT_EQ(namesFrontToBack(*lazyZone), "a b c ");
    const auto stamp = lazyZone->childrenStamp();
    lazy.changeDepthOf(tickets["c"], *kids["c"], 0);
    EXPECT_EQ(lazyZone->childrenStamp(), stamp);      // the move waits
    lazy.changeDepthOf(tickets["a"], *kids["a"], 2);  // toward the back: in front of b
    // A child added on top finds the run in its new order.
    auto top = std::make_shared<Sprite>();
    top->setName("t");
    lazyZone->addChild(top);
    EXPECT_EQ(lazyZone->getChildIndex(kids["c"].get()), 2);
    EXPECT_EQ(namesFrontToBack(*lazyZone), "t c a b ");
    // A place asked for while a move waits is the place after it.
    lazy.changeDepthOf(tickets["b"], *kids["b"], -1);
    EXPECT_EQ(lazyZone->getChildIndex(kids["b"].get()), 2);
    lazy.changeDepthOf(tickets["b"], *kids["b"], 5);
    EXPECT_EQ(lazyZone->getChildAt(0), kids["b"]);
    lazy.changeDepthOf(tickets["a"], *kids["a"], -2);
    lazyZone->removeChild(kids["c"]);
    EXPECT_EQ(namesFrontToBack(*lazyZone), "t a b ");
    EXPECT_EQ(lazy.items().size(), 3u);  // c is still managed, only out of the zone

    // A small order is kept exact on each move.
    IncrementalDepthMgr few(*zone);
    few.putOffMoves(4);
    auto x = child("x"), y = child("y");
    const int tx = few.addDepth(x, 1);
    few.addDepth(y, 2);
    const auto before = zone->childrenStamp();
    few.changeDepthOf(tx, *x, 3);
    EXPECT_NE(zone->childrenStamp(), before);
    EXPECT_EQ(frontToBack(), "yx");
}

TEST_F(DepthMgrTest, ReportListsRecordsAndZone) {
    DepthMgr mgr(*zone);
    mgr.addDepth(child("a"), 1.5);
    std::string text = mgr.toString();
    EXPECT_TRUE(text.starts_with("DepthMgr::toString\nitems:1\n0 - 0:hint=1.5:depth=0:mc=")) << text;
    EXPECT_NE(text.find("\nend items\nzone:1:"), std::string::npos);
    EXPECT_TRUE(text.ends_with(" - a\nend zone")) << text;
}

}  // namespace
