// ctest-label: assets
// The generator as the build runs it: sources in, packages for every width out, lengths scaled from the
// 2048 reference; a bad source stops it with the file and line.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/assets/AssetPackage.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

// Runs the generator program through the shell on one small source file and judges it by its exit
// status, its printed output and the packages it leaves on disk. Each test writes its text with
// source(), calls generate(), then either opens the packages with AssetPackage or searches the
// output for an expected message. The source text must be written before each run, and every run
// inside a test shares one output directory. The program's path comes from the GALDRUN_ASSETGEN
// macro, which must expand to something a path can be built from.
const fs::path kGenerator = GALDRUN_ASSETGEN;

// The status is the raw value of std::system, not a decoded exit code, so compare it with 0 only:
// any other value counts as a failed run.
struct GenRun {
    int status;
    std::string output;
};

// The log lies beside the output directory, not in it: the shell opens the log before the
// generator starts, when that directory may not exist yet. Each run truncates the log, so the
// output holds that run's text alone.
GenRun generate(const fs::path& src, const fs::path& out) {
    const fs::path log = out.string() + ".log";
    // The order of the redirections matters: 2>&1 comes after the file redirection, so error
    // messages land in the log too, where the tests look for them. The single quotes keep paths
    // with spaces in one piece.
    const std::string cmd = "'" + kGenerator.string() + "' --src '" + src.string() + "' --out '" +
                            out.string() + "' --widths 2048,1024 > '" + log.string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    return {rc, ss.str()};
}

class Generator : public ::testing::Test {
  protected:
    // Creates the source directory alone; the output directory is left for the generator to make.
    void SetUp() override { fs::create_directories(dir / "src"); }
    // Replaces the previous text, so a loop can reuse the file. The temporary stream closes at the
    // end of the statement, which puts the whole text on disk before the generator starts.
    void source(const std::string& text) { std::ofstream(dir / "src" / "a.gsym") << text; }
    TempDir tmp{"galdrun-assetgen"};
    // Initialised from tmp, so it must stay declared after it: members are built in declaration
    // order.
    const fs::path dir = tmp.path();
};

TEST_F(Generator, WritesEveryWidthWithScaledLengths) {
    source(
        "package demo\npath t\n"
        "symbol Box container\n  shape -\n    fill #ff0000\n    rect 0 0 200 100\n  end\n"
        "  text txt 10 10 180 40 size 32 \"Hi\"\nend\n"
        "symbol List container\n  slots mcItem 0 2 Box at 5 0 step 300 0\nend\n"
        "package outer outside\nbutton Go 100 40 #00ff00 \"Go\"\n");
    // The package marked outside is expected once, directly under the output directory, while demo
    // appears under each width's folder.
    const GenRun r = generate(dir / "src", dir / "out");
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* f : {"version_2048/demo.gpk", "version_1024/demo.gpk", "outer.gpk"})
        EXPECT_TRUE(fs::exists(dir / "out" / f)) << f;
    auto big = platform::AssetPackage::fromFile(dir / "out" / "version_2048" / "demo.gpk");
    auto small = platform::AssetPackage::fromFile(dir / "out" / "version_1024" / "demo.gpk");
    EXPECT_EQ(small->width(), 1024);
    // The dotted and the :: form of a name must find the same symbol, so each is used once here.
    const auto* a = big->find("t.Box");
    const auto* b = small->find("t::Box");
    ASSERT_TRUE(a && b);
    // Child 0 is the shape and child 1 the text, in source order. At width 1024 lengths are
    // halved: size 32 becomes 16, text width 180 becomes 90 and the 200 wide rectangle becomes
    // 100.
    EXPECT_DOUBLE_EQ(b->children[1].text.size, a->children[1].text.size / 2);
    EXPECT_DOUBLE_EQ(b->children[1].text.width, 90);
    EXPECT_NEAR(b->children[0].graphics->bounds(false).width, 100, 1e-9);
    // Numbered slots from a template line, each placed one step further.
    const auto* list = small->find("t.List");
    ASSERT_TRUE(list);
    // The slot range 0 2 includes both ends, giving mcItem0, mcItem1 and mcItem2.
    ASSERT_EQ(list->children.size(), 3u);
    EXPECT_EQ(list->children[2].name, "mcItem2");
    // Slot 2 lies two steps of 300 past the start at 5, so 605 at the reference width and 302.5
    // here.
    EXPECT_DOUBLE_EQ(list->children[2].matrices[0].tx, (5 + 600) / 2.0);
    auto outer = platform::AssetPackage::fromFile(dir / "out" / "outer.gpk");
    // One button line with a single colour still yields four states.
    EXPECT_EQ(outer->find("t.Go")->states.size(), 4u);
    // A second run over unchanged sources rewrites nothing.
    const GenRun again = generate(dir / "src", dir / "out");
    EXPECT_NE(again.output.find("0 files written"), std::string::npos) << again.output;
}

TEST_F(Generator, BadSourcesStopWithTheFileAndLine) {
    // Each pair is a source and a fragment the output must contain; lines count from 1. A few
    // cases are subtle: B\xC3\xA9 is valid UTF-8 yet still no instance name, hit 12 lies past an
    // action of 10 frames, and 1e300 fits a double but not the allowed frame or point counts.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"package demo\nsymbol A rocket\nend\n", "a.gsym:2: unknown base kind"},
        {"package demo\nsymbol A container\n  place x Missing\nend\n", "Missing, which no source defines"},
        {"symbol A container\nend\n", "a.gsym:1: 'symbol' before any 'package'"},
        {"package demo\nsymbol A container\n  shape -\n    fill red\n  end\nend\n",
         "a.gsym:4: unknown colour 'red'"},
        {"package demo\ntextholder T 0 0 10 10 \"caf\xC3\"\n", "a.gsym:2: text is not valid UTF-8"},
        {"package demo\nsymbol A container\n  place B\xC3\xA9 X\nend\n", "a.gsym:3: bad instance name"},
        {"package demo\nunit U MCWithDirections figure none\n  action attack 10 hit 12\nend\n",
         "a.gsym:3: the hit frame"},
        // Values out of every range, and statements cut short, still name the line.
        {"package demo\nsymbol A clip frames 3\n  place mcB B key x 1:1e999\nend\n",
         "a.gsym:3: number out of range"},
        {"package demo\nsymbol A container\n  text t 0 0 10 10 colour\nend\n", "a.gsym:3: colour COLOUR"},
        {"package demo\nsymbol A container\n  place mcB B glow\nend\n",
         "a.gsym:3: glow COLOUR BLUR STRENGTH"},
        {"package demo\nbutton Go 100 40 #00ff00\nsymbol Go container\nend\n", "a.gsym:3: symbol "},
        {"package demo\nsymbol A clip frames 1e300\nend\n", "a.gsym:2: frames must lie between"},
        {"package demo\nsymbol A container\n  shape -\n    star 0 0 10 5 1e300\n  end\nend\n",
         "a.gsym:4: a star has 2 to 64 points"},
    };
    // The expectations do not abort, so one failing case still lets the later ones run.
    for (const auto& [text, expected] : cases) {
        source(text);
        const GenRun r = generate(dir / "src", dir / "out");
        EXPECT_NE(r.status, 0) << text;
        EXPECT_NE(r.output.find(expected), std::string::npos) << r.output;
    }
}

// Every name the generator writes, whatever statement makes it, follows the rules the loader enforces,
// and no symbol is made twice: the generator stops at the line instead of writing a package the game
// refuses. Missing values and bytes that are not UTF-8 are errors at their line too, never a stray
// exception from deep inside.
TEST_F(Generator, NamesAreCheckedWhereverTheyAreMade) {
    const std::string head = "package demo\n";
    const std::string box = "symbol Box container\n  shape -\n    rect 0 0 1 1\n  end\nend\n";  // lines 2-6
    const std::vector<std::pair<std::string, std::string>> cases = {
        {head + "hpbar Bad-Bar #ff0000\n", "a.gsym:2: bad symbol name"},
        {head + "button Go! 100 40 #00ff00 \"Go\"\n", "a.gsym:2: bad symbol name"},
        {head + "textholder Holder.9x 0 0 10 10\n", "a.gsym:2: bad symbol name"},
        {head + "walls Wall-1 Wall #999999 #666666\n", "a.gsym:2: bad symbol name"},
        {head + "walls Wall Wall/x #999999 #666666\n", "a.gsym:2: bad symbol name"},
        {head + box + "newenemy New+1 Box\n", "a.gsym:7: bad symbol name"},
        {head + "hpbar Bar\xC3 #ff0000\n", "a.gsym:2: a word that is not valid UTF-8"},
        {head + "cell grass #00ff00 caf\xC3\n", "a.gsym:2: a word that is not valid UTF-8"},
        {head + "symbol A clip frames 2\n  label caf\xC3 1\nend\n",
         "a.gsym:3: a word that is not valid UTF-8"},
        {head + "textholder T 0 0 10 10 \"\xED\xA0\x80\"\n", "a.gsym:2: text is not valid UTF-8"},
        {head + "symbol A clip frames 2\n  label " + std::string(201, 'x') + " 1\nend\n",
         "a.gsym:3: bad label"},
        {head + box + "symbol A container\n  place x Box glow\nend\n", "a.gsym:8: glow COLOUR BLUR STRENGTH"},
        {head + box + "symbol A container\n  place x Box glow #ffffff 4\nend\n",
         "a.gsym:8: glow COLOUR BLUR STRENGTH"},
        {head + box + "symbol A container\n  place x Box shadow #000000 4 45\nend\n",
         "a.gsym:8: shadow COLOUR DISTANCE ANGLE BLUR"},
        {head + "symbol A container\n  text t 0 0 10 10 colour\nend\n", "a.gsym:3: colour COLOUR"},
        {head + "unit U MCWithDirections figure\n", "a.gsym:2: figure NAME"},
        {head + "symbol A clip frames 4\n  shape - key x 1:1e999\n    rect 0 0 1 1\n  end\nend\n",
         "a.gsym:3: number out of range"},
        {head + "symbol A clip frames 1e300\nend\n", "a.gsym:2: frames must lie between 1 and 10000"},
        {head + "hpbar Bar #ff0000\nhpbar Bar #00ff00\n",
         "a.gsym:3: symbol com.quorl.brast.parseid.Bar is defined twice"},
        {head + box + "button Box 10 10 #ffffff\n",
         "a.gsym:7: symbol com.quorl.brast.parseid.Box is defined twice"},
        {head + "hpbar Box #ff0000\n" + box, "a.gsym:3: symbol com.quorl.brast.parseid.Box is defined twice"},
        {head + "textholder T 0 0 10 10\nshot T arrow #ffffff 4\n",
         "a.gsym:3: symbol com.quorl.brast.parseid.T"},
        {head + box + "symbol A container\n  place x Box\n  shape x\n    rect 0 0 1 1\n  end\nend\n",
         "a.gsym:7: symbol com.quorl.brast.parseid.A: two children are named 'x'"},
    };
    for (const auto& [text, expected] : cases) {
        // Adds the source text to any failure below, since all cases share the same assertions.
        SCOPED_TRACE(text);
        source(text);
        const GenRun r = generate(dir / "src", dir / "out");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(expected), std::string::npos) << r.output;
        // No stray exception text from the standard library or the JSON writer.
        for (const char* stray : {"json.exception", "_M_range_check", "stod", "stoi"})
            EXPECT_EQ(r.output.find(stray), std::string::npos) << r.output;
    }
    // One name on frames that do not meet is two states of one child, as timelines have them.
    source(head + box + "symbol A clip frames 4\n  place x Box frames 1 2\n  place x Box frames 3 4\nend\n");
    // Must succeed although the name x repeats: frames 1 to 2 and 3 to 4 share none, unlike the
    // refused case above, where both children named x have no frame range.
    const GenRun ok = generate(dir / "src", dir / "out");
    EXPECT_EQ(ok.status, 0) << ok.output;
}

// Key positions far outside the timeline are clamped to its ends.
TEST_F(Generator, KeyPositionsFarOutsideTheTimelineAreClamped) {
    // The percentages lie far below the first frame and far above the last. The hit offsets are as
    // large as a 32-bit int allows, so adding one to a positive frame in int arithmetic could
    // overflow before any clamping.
    source(
        "package demo\npath t\nsymbol B container\nend\nsymbol A clip frames 3\n"
        "  place mcB B key x -5000%:2 1e300%:4 key y hit-2147483647:1 hit+2147483647:5\nend\n");
    const GenRun r = generate(dir / "src", dir / "out");
    ASSERT_EQ(r.status, 0) << r.output;
    // The 2048 package is the reference width, so positions compare with the source numbers
    // unscaled.
    auto pkg = platform::AssetPackage::fromFile(dir / "out" / "version_2048" / "demo.gpk");
    const auto* a = pkg->find("t.A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->children.size(), 1u);
    const auto& c = a->children[0];
    ASSERT_EQ(c.matrices.size(), 3u);
    // Frames count from 1 in matrixOn. With the keys clamped to frames 1 and 3, x runs from 2 to 4
    // and y from 1 to 5, so frame 2 must give the midpoints, x 3 and y 3.
    for (int f = 1; f <= 3; ++f) {
        EXPECT_DOUBLE_EQ(c.matrixOn(f).tx, 1 + f) << f;
        EXPECT_DOUBLE_EQ(c.matrixOn(f).ty, 2 * f - 1) << f;
    }
}

}  // namespace
