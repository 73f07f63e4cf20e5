// ctest-label: core
#include "platform/display/Sprite.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tools/GameConfig.hpp"
#include "tools/lvld/DepthMgr.hpp"
#include "tools/lvld/IncrementalDepthMgr.hpp"

#include <gtest/gtest.h>

#include <memory>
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

TEST_F(DepthMgrTest, ReportListsRecordsAndZone) {
    DepthMgr mgr(*zone);
    mgr.addDepth(child("a"), 1.5);
    std::string text = mgr.toString();
    EXPECT_TRUE(text.starts_with("DepthMgr::toString\nitems:1\n0 - 0:hint=1.5:depth=0:mc=")) << text;
    EXPECT_NE(text.find("\nend items\nzone:1:"), std::string::npos);
    EXPECT_TRUE(text.ends_with(" - a\nend zone")) << text;
}

}  // namespace
