// ctest-label: ownership
// The application flow's wiring (its questions, notices, screens and map starter) belongs to the flow
// its owner gave it to: a second flow manager in the same process, wired otherwise, neither answers for
// the first nor changes what the first does.
#include "brast/game/AppFlowMgr.hpp"

#include <gtest/gtest.h>

#include "platform/display/Sprite.hpp"
#include "tests/support/StartupRun.hpp"

using brast::game::AppFlowMgr;

namespace {

struct Asked {
    std::vector<std::string> questions;
    std::vector<std::string> notices;
    void wire(AppFlowMgr& flow) {
        flow.setQuestionHook(
            [this](const std::string& text, std::function<void(bool)>) { questions.push_back(text); });
        flow.setNoticeHook(
            [this](const std::string& text, std::function<void()>) { notices.push_back(text); });
    }
};

TEST(FlowWiring, TwoFlowsInOneProcessKeepTheirOwnWiring) {
    TempDir storage{"galdrun-flowwiring"};
    test_support::StartupRun run{storage.path()};
    run.start();
    ASSERT_TRUE(run.runStartup());
    ASSERT_NE(run.flow(), nullptr);
    AppFlowMgr& first = *run.flow();
    Asked firstAsked;
    firstAsked.wire(first);

    auto otherRoot = std::make_shared<platform::Sprite>();
    AppFlowMgr other(otherRoot, [](auto&, auto&) {});
    Asked otherAsked;
    otherAsked.wire(other);
    int otherQuits = 0;
    other.setQuitAction([&] { ++otherQuits; });

    first.confirmQuit();
    EXPECT_EQ(firstAsked.questions.size(), 1u);
    EXPECT_TRUE(otherAsked.questions.empty()) << "the second flow's question hook is its own";
    other.confirmQuit();
    EXPECT_EQ(otherAsked.questions.size(), 1u);
    EXPECT_EQ(firstAsked.questions.size(), 1u);

    // The second flow was given no screens: its slot choice is its own placeholder on its own root,
    // while the first flow's screen is the real one.
    const auto firstScreen = first.currentScreen();
    ASSERT_NE(firstScreen, nullptr);
    EXPECT_EQ(first.currentScreenName(), AppFlowMgr::CHOOSE_SLOT);
    EXPECT_EQ(firstScreen->parent(), first.rootContainer().get());
    EXPECT_EQ(otherRoot->numChildren(), 0);
    EXPECT_EQ(otherQuits, 0);
}

}  // namespace
