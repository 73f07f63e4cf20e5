// ctest-label: flow
// The scripted mouse's steps: what a malformed line says, when each step runs, a tap's release on the
// next frame, named pictures, waits that hold the script and fail after their limit, the end's deadline
// and the count of frames the window showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.hpp"

using app::InputScript;

namespace {

// A script is text with one step a line: a frame count, the step's name and its arguments. Parsing
// throws std::invalid_argument with the line's number for a malformed line. A parsed script is
// then driven by one call of frame for each frame; it acts and looks only through the callbacks in
// Actions, and returns nothing while all is well or a message once a step fails. Each test fills
// in just the callbacks its script needs.
TEST(InputScript, MalformedLinesAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"5 jump 1 2", "line 1: unknown step \"jump\""},
        {"# fine\nx tap 1 2", "line 2: a frame count expected"},
        {"-1 close", "line 1: negative frame count"},
        {"3 tap 10", "line 1: y expected"},
        {"0 wait GUIChooseSlot", "line 1: a frame limit expected"},
        {"0 close now", "line 1: unexpected \"now\""},
        {"0 presents 1", "line 1: a greatest count expected"},
        {"0 shot won twice", "line 1: unexpected \"twice\""},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            InputScript::parse(text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(InputScript, StepsRunAtTheirFramesAndWaitsHoldTheRest) {
    // A count is the number of frames to let pass after the step before, so "2 tap" acts in the
    // third call.
    auto script = InputScript::parse("2 tap 10 20  # a tap\n0 wait menu 3\n1 close\n0 end 2\n");
    std::vector<std::string> seen;
    std::string state = "slots";
    InputScript::Actions a;
    a.mouse = [&](InputScript::Kind k, int x, int y) {
        seen.push_back(std::string(k == InputScript::Kind::Move    ? "move"
                                   : k == InputScript::Kind::Press ? "press"
                                                                   : "release") +
                       " " + std::to_string(x) + "," + std::to_string(y));
    };
    a.close = [&] { seen.push_back("close"); };
    a.state = [&] { return state; };
    auto frame = [&] {
        // The bar marks where each frame begins, so the expected list below also proves in which
        // frame every action fell.
        seen.push_back("|");
        return script.frame(a);
    };
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());  // frame 3: move and press
    EXPECT_FALSE(frame());  // the release, then the wait watches
    EXPECT_FALSE(frame());
    state = "menu";
    EXPECT_FALSE(frame());  // the wait is over
    EXPECT_FALSE(frame());  // one frame later: close, and the end's two frames start
    EXPECT_EQ(seen, (std::vector<std::string>{"|", "|", "|", "move 10,20", "press 10,20", "|",
                                              "release 10,20", "|", "|", "|", "close"}));
    // "end 2" began in the frame of the close: two more frames pass quietly and the third reports
    // the missed deadline.
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    auto late = frame();
    ASSERT_TRUE(late);
    EXPECT_EQ(*late, "the game did not quit in time");
}

TEST(InputScript, AWaitFailsAfterItsLimitNamingWhereTheGameIs) {
    auto script = InputScript::parse("0 wait GUIMainMenu 2\n");
    InputScript::Actions a;
    a.state = [] { return std::string("GUIChooseSlot+popup"); };
    EXPECT_FALSE(script.frame(a));
    EXPECT_FALSE(script.frame(a));
    // The limit of 2 allows two looks at the wrong state; the third fails and quotes the state it
    // found.
    auto failed = script.frame(a);
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed,
              "input script line 1: the game did not reach \"GUIMainMenu\" within 2 frames (it is "
              "\"GUIChooseSlot+popup\")");
}

TEST(InputScript, APresentsStepCountsTheFramesShownSinceThePreviousOne) {
    auto script = InputScript::parse("0 presents 0 100\n2 presents 1 2\n1 presents 0 0\n");
    long shown = 40;
    InputScript::Actions a;
    // This gives a running total and the script does the subtraction: 40 - 0 = 40, then 42 - 40 =
    // 2, then 43 - 42 = 1, which is outside 0 to 0.
    a.presents = [&] { return shown; };
    EXPECT_FALSE(script.frame(a));  // 40 since the start
    shown += 2;
    EXPECT_FALSE(script.frame(a));
    EXPECT_FALSE(script.frame(a));  // two since the first step
    shown += 1;
    auto failed = script.frame(a);
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, "input script line 3: the window showed 1 frames, not 0 to 0");
}

TEST(InputScript, AWaitTakesAnyOfItsStates) {
    // The bar separates alternatives, and each is compared with the whole state: "map" does not
    // satisfy "map+popup".
    auto script = InputScript::parse("0 wait map+popup|GUIMainMenu 5\n0 close\n0 exit\n");
    std::string state = "map+wave";
    int closed = 0;
    InputScript::Actions a;
    a.state = [&] { return state; };
    a.close = [&] { ++closed; };
    int exited = 0;
    a.exit = [&] { ++exited; };
    EXPECT_FALSE(script.frame(a));
    state = "map";
    EXPECT_FALSE(script.frame(a));
    EXPECT_EQ(closed, 0) << "\"map\" is none of them";
    state = "GUIMainMenu";
    // Once the wait is met, the steps after it with a count of 0 run in the same call, so close
    // and exit both happen here.
    EXPECT_FALSE(script.frame(a));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(exited, 1) << "the program ends with the script's exit step";
}

TEST(InputScript, NamedShotsGoBesideTheScreenshotFile) {
    auto script = InputScript::parse("0 shot\n0 shot built\n");
    std::vector<std::string> names;
    InputScript::Actions a;
    a.shot = [&](const std::string& name) { names.push_back(name); };
    EXPECT_FALSE(script.frame(a));
    EXPECT_EQ(names, (std::vector<std::string>{"", "built"}));
    // The name goes before the extension. In "a.b/F" the dot belongs to the folder, so "-won" is
    // simply added at the end.
    const std::pair<std::pair<const char*, const char*>, const char*> files[] = {
        {{"shots/F.png", ""}, "shots/F.png"},
        {{"shots/F.png", "won"}, "shots/F-won.png"},
        {{"a.b/F", "won"}, "a.b/F-won"},
    };
    for (const auto& [in, out] : files) EXPECT_EQ(InputScript::shotFile(in.first, in.second), out);
}

}  // namespace
