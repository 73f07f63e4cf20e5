// ctest-label: widgets
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/display/ClassRegistry.hpp"
#include "platform/display/Shape.hpp"
#include "tests/support/WidgetScene.hpp"
#include "tools/state/Invisible.hpp"
#include "tools/state/NoStateImplSprite.hpp"
#include "tools/state/StateContainer.hpp"
#include "tools/state/StateEvent.hpp"
#include "tools/state/StateSwitcher.hpp"

using namespace tools::state;

namespace {

struct Walk : platform::Sprite {};
struct Runs : platform::Sprite {};
struct Die : platform::Sprite {};
struct Holder : StateContainer {};
struct TableHolder : StateContainer {};

void registerClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = platform::ClassRegistry::instance();
    reg.registerDefault<Walk>("test.states::Walk", "platform::Sprite");
    reg.registerDefault<Runs>("test.states::Run", "platform::Sprite");
    reg.registerDefault<Die>("test.states::Die", "platform::Sprite");
    reg.registerDefault<Holder>("test.states::Holder", "platform::MovieClip");
    reg.registerDefault<TableHolder>("test.states::TableHolder", "platform::MovieClip");
}

template <class T>
std::shared_ptr<T> named(const std::string& name) {
    auto o = std::make_shared<T>();
    o->setName(name);
    return o;
}

// A container authored with, from the bottom: a shape, a marked click area, then die, run, walk (on top).
std::shared_ptr<Holder> authored() {
    registerClasses();
    auto c = std::make_shared<Holder>();
    c->addChild(std::make_shared<platform::Shape>());
    c->addChild(named<NoStateImplSprite>("clickArea"));
    c->addChild(named<Die>("die"));
    c->addChild(named<Runs>("run"));
    auto walk = c->addChild(named<Walk>("walk"));
    walk->setX(12);
    walk->setAlpha(0.5);
    return c;
}

struct Events {
    int count = 0;
    bool addedFirst = true;
    platform::Listener listener;
    explicit Events(const std::shared_ptr<platform::DisplayObjectContainer>& c) {
        listener = platform::makeListenerFor<StateEvent>([this, c](StateEvent& e) {
            ++count;
            addedFirst = addedFirst && e.state && e.state->parent() == c.get();
        });
    }
};

}  // namespace

TEST(StateSwitcherTest, AuthoredChildrenBecomeStatesTopmostFirst) {
    auto c = authored();
    Events ev(c);
    StateSwitcher sw(c, 0, ev.listener);
    EXPECT_EQ(ev.count, 1);  // the listener sees the initial state
    EXPECT_EQ(sw.length(), 3);
    EXPECT_EQ(sw.stateList(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"walk", "test.states::Walk"}, {"run", "test.states::Run"}, {"die", "test.states::Die"}}));
    ASSERT_EQ(c->numChildren(), 3);  // the shape, the click area and the shown state on top
    EXPECT_TRUE(dynamic_cast<platform::Shape*>(c->getChildAt(0).get()));
    EXPECT_EQ(c->getChildAt(1)->name(), "clickArea");
    EXPECT_EQ(c->getChildAt(2), sw.state());
    EXPECT_TRUE(dynamic_cast<Walk*>(sw.state().get()));
    EXPECT_EQ(sw.state()->x(), 12);  // the authored placement is carried over
    EXPECT_EQ(sw.state()->alpha(), 0.5);
    EXPECT_EQ(c->getChildByName("run"), nullptr);
}

TEST(StateSwitcherTest, SelectorCases) {
    struct Case {
        StateSelector selector;
        bool changed;
        int index;
    };
    auto c = authored();
    Events ev(c);
    StateSwitcher sw(c, "run", ev.listener);
    ASSERT_EQ(sw.index(), 1);
    const std::vector<Case> cases = {
        {1, false, 1},
        {"run", false, 1},
        {StateClass{"test.states::Run"}, false, 1},
        {2, true, 2},
        {"walk", true, 0},
        {StateClass{"test.states.Die"}, true, 2},
        {2.0, false, 2},
        {7, false, 2},
        {"nothing", false, 2},
        {StateClass{"test.states::Nope"}, false, 2},
        {0, true, 0},
    };
    int events = ev.count;
    for (const auto& k : cases) {
        auto before = sw.state();
        EXPECT_EQ(sw.setState(k.selector), k.changed) << k.selector.toString();
        EXPECT_EQ(sw.index(), k.index) << k.selector.toString();
        events += k.changed ? 1 : 0;
        EXPECT_EQ(ev.count, events) << k.selector.toString();
        EXPECT_EQ(sw.state() != before, k.changed);
        if (k.changed) {
            EXPECT_EQ(before->parent(), nullptr);  // the old instance is destroyed
        }
    }
    EXPECT_TRUE(ev.addedFirst);
    EXPECT_TRUE(sw.contains("die"));
    EXPECT_FALSE(sw.contains(3));
    EXPECT_TRUE(sw.createStateInstance(StateClass{"test.states::Run"})->parent() == nullptr);
    try {
        sw.setState(2.5);
        ADD_FAILURE() << "a fractional selector was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "supported data type : int, String, Class = 2.5");
    }
    sw.clearState();
    EXPECT_EQ(sw.state(), nullptr);
    EXPECT_EQ(ev.count, events);
}

TEST(StateSwitcherTest, DeferredEmptyAndDuplicates) {
    registerClasses();
    auto c = authored();
    StateSwitcher deferred(c, 0, nullptr, true);
    EXPECT_EQ(deferred.state(), nullptr);
    EXPECT_TRUE(deferred.setState(0));

    auto empty = std::make_shared<Holder>();
    empty->addChild(named<Invisible>("placeholder"));
    StateSwitcher none(empty);
    EXPECT_FALSE(none.setState(2.5));  // no states: false, whatever the selector
    EXPECT_FALSE(none.contains(2.5));
    EXPECT_FALSE(none.setState(-1));

    auto dup = std::make_shared<Holder>();
    dup->addChild(named<Die>("pose"));  // the lower one defines the state
    dup->addChild(named<Runs>("pose"));
    dup->addChild(named<Walk>("other"));
    StateSwitcher sw(dup);
    EXPECT_EQ(sw.length(), 2);
    EXPECT_EQ(sw.stateList()[1], std::make_pair(std::string("pose"), std::string("test.states::Die")));
}

TEST(StateSwitcherTest, RandomPicksAreUniformAndSkipEmptySlots) {
    registerClasses();
    StateSwitcher::Table table;
    table["test.states::TableHolder"]["walk"] = {"test.states::Walk", "0", std::nullopt, std::nullopt};
    table["test.states::TableHolder"]["die"] = {"test.states::Die", "2", "1|0|0|1|5|6", "1|1|1|0.5|0|0|0|0"};
    StateSwitcher::setStateTable(table);
    std::deque<double> draws;
    StateSwitcher::setRandom([&] {
        const double r = draws.front();
        draws.pop_front();
        return r;
    });
    auto c = std::make_shared<TableHolder>();
    c->addChild(named<Invisible>("placeholder"));
    StateSwitcher sw(c, 0);
    ASSERT_EQ(sw.length(), 3);  // slot 1 is a gap of the table
    EXPECT_FALSE(sw.contains(1));
    // Two filled slots, each half of the draws; the gap is never picked.
    draws = {0.0, 0.49, 0.5, 0.999, 0.25};
    std::vector<int> picked;
    for (int i = 0; i < 5; ++i) {
        sw.setState(-1);
        picked.push_back(sw.index());
    }
    EXPECT_EQ(picked, (std::vector<int>{0, 0, 2, 2, 0}));
    EXPECT_EQ(sw.state()->alpha(), 1);
    sw.setState("die");
    EXPECT_EQ(sw.state()->x(), 5);
    EXPECT_EQ(sw.state()->alpha(), 0.5);

    // An authored child with a new name fills the gap; one with a table name redefines that state.
    auto mixed = std::make_shared<TableHolder>();
    mixed->addChild(named<Runs>("run"));
    mixed->addChild(named<Runs>("walk"));
    StateSwitcher m(mixed, 0);
    EXPECT_EQ(m.stateList(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"walk", "test.states::Run"}, {"run", "test.states::Run"}, {"die", "test.states::Die"}}));
    const std::string text = m.exportStates();
    EXPECT_NE(text.find("\t\t<state class=\"test.states::Die\" name=\"die\" index=\"2\">\n"
                        "\t\t\t<transform.colorTransform>1|1|1|0.5|0|0|0|0</transform.colorTransform>\n"
                        "\t\t\t<transform.matrix>1|0|0|1|5|6</transform.matrix>\n\t\t</state>\n"),
              std::string::npos)
        << text;
    StateSwitcher::setStateTable(std::nullopt);
    StateSwitcher::setRandom(nullptr);
}

TEST(StateSwitcherTest, ExportSnapsNearIdentityMatrices) {
    registerClasses();
    auto c = std::make_shared<Holder>();
    auto a = c->addChild(named<Walk>("a"));
    a->setMatrix(platform::Matrix(0.995, 0, 0, 1, 0.3, 0));
    auto b = c->addChild(named<Runs>("b"));
    b->setMatrix(platform::Matrix(-1, 0, 0, 1, 10, 20));
    b->setColorTransform(platform::ColorTransform(1, 1, 1, 1, 255, 0, 0, 0));
    StateSwitcher sw(c, 0, nullptr, true);
    const std::string text = sw.exportStates();
    EXPECT_EQ(text,
              "\t\t<state class=\"test.states::Run\" name=\"b\" index=\"0\">\n"
              "\t\t\t<transform.colorTransform>1|1|1|1|255|0|0|0</transform.colorTransform>\n"
              "\t\t\t<transform.matrix>-1|0|0|1|10|20</transform.matrix>\n"
              "\t\t</state>\n"
              "\t\t<state class=\"test.states::Walk\" name=\"a\" index=\"1\">\n"
              "\t\t</state>\n");
}
