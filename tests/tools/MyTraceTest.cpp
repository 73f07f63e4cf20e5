// ctest-label: core
#include "platform/display/Stage.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/MyTrace.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using tools::GameConfig;
using tools::MyTrace;

namespace {

// Checks the debug trace from its level filter to its on-screen overlay. Messages pass the filter
// into one shared text buffer, which is trimmed from the front once an output field is set and is
// mirrored in that field. The overlay adds a background, a trace field and a close button to the
// stage, and a click on the button takes them off again.
class MyTraceTest : public test_support::StaticStateTest {};

TEST_F(MyTraceTest, RecordsFromDebugLevelTwoAndTheCallLevel) {
    MyTrace::myTrace("hidden");
    EXPECT_EQ(MyTrace::buffer(), "");
    GameConfig::debugLevel = 2;
    // Level 3 is above the configured 2, so the message is dropped. Calls without a level are
    // recorded at 2 but not at the starting level.
    MyTrace::myTrace("too deep", 3);
    EXPECT_EQ(MyTrace::buffer(), "");
    MyTrace::myTrace("A::b one");
    MyTrace::myTrace(42);
    // Each entry is written with a newline before it, so the buffer begins with one.
    EXPECT_EQ(MyTrace::buffer(), "\nA::b one\n42");
    EXPECT_THROW(MyTrace(), std::runtime_error);

    // Contained errors of the runtime reach the trace.
    MyTrace::attachErrorLog();
    bool echo = platform::ErrorLog::echoToStderr();
    // The echo is switched off around the deliberate error to keep it out of the test output, and
    // the previous setting is put back afterwards.
    platform::ErrorLog::setEchoToStderr(false);
    platform::ErrorLog::report("Popup::onClick", "boom");
    platform::ErrorLog::setEchoToStderr(echo);
    EXPECT_TRUE(MyTrace::buffer().ends_with("\nPopup::onClick: boom")) << MyTrace::buffer();
}

TEST_F(MyTraceTest, OldestLinesGoWhenTheFieldIsFull) {
    GameConfig::debugLevel = 2;
    for (int i = 0; i < 30; ++i) MyTrace::myTrace("line " + std::to_string(i));
    EXPECT_EQ(std::count(MyTrace::buffer().begin(), MyTrace::buffer().end(), '\n'), 30);  // no field: whole

    auto field = std::make_shared<platform::TextField>();
    field->setMultiline(true);
    field->setWidth(300);
    field->setHeight(80);
    // Setting the field trims the 30 lines already collected and also records a line about the
    // field itself, which is the newest entry looked for below.
    MyTrace::setOutputField(field);
    EXPECT_FALSE(field->mouseEnabled());
    const std::string& buf = MyTrace::buffer();
    EXPECT_NE(buf.front(), '\n');  // the empty first line went first
    // Trimming leaves 20 units free: a field 80 high holds at most 60 of text.
    EXPECT_LE(field->textHeight(), field->fieldHeight() - 20);
    EXPECT_EQ(field->text(), buf);
    EXPECT_NE(buf.find("outputField"), std::string::npos);  // the newest line stays
    EXPECT_EQ(buf.find("line 0\n"), std::string::npos);

    // A field too small for anything keeps one line.
    field->setHeight(5);
    MyTrace::myTrace("last");
    EXPECT_EQ(MyTrace::buffer(), "last");
}

TEST_F(MyTraceTest, OverlayWithACloseButton) {
    GameConfig::debugLevel = 2;
    auto stage = std::make_shared<platform::Stage>(1024, 768);
    auto bg = MyTrace::createOverlay(*stage);
    ASSERT_TRUE(MyTrace::traceField());
    ASSERT_TRUE(MyTrace::closeButton());
    EXPECT_EQ(bg->parent(), stage.get());
    EXPECT_EQ(stage->getChildIndex(MyTrace::closeButton()), stage->getChildIndex(bg) + 1);
    // The button sits 102 from the right edge, at 1024 - 102 = 922, the same number the trace line
    // reports.
    EXPECT_DOUBLE_EQ(MyTrace::closeButton()->x(), 1024 - 102);
    EXPECT_DOUBLE_EQ(MyTrace::closeButton()->y(), 346);  // (768 - 77) / 2 rounded
    EXPECT_FALSE(bg->mouseChildren());
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup(MyTrace::TAG), 1u);
    EXPECT_NE(MyTrace::buffer().find("922, 346"), std::string::npos) << MyTrace::buffer();
    EXPECT_NE(MyTrace::buffer().find("1024x768"), std::string::npos);

    // The local pointer keeps the button alive while its own click handler clears the reference
    // held by the trace class.
    auto btn = MyTrace::closeButton();
    btn->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    EXPECT_FALSE(MyTrace::traceField());
    EXPECT_FALSE(MyTrace::closeButton());
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup(MyTrace::TAG), 0u);
}

}  // namespace
