// ctest-label: config
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "i18n/I18n.hpp"
#include "i18n/NextFrameCall.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/HeadlessRunner.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/ScreenInfo.hpp"

using i18n::I18n;
using tools::system::AppFolders;
using tools::system::ScreenInfo;

namespace {

// In this raw literal the \n of _TWO_LINES is a backslash and a letter, which the loader has to
// turn into a line break. The repeated _CLOSE and the element that is not called string are there
// on purpose, and tests below depend on both.
const char* kEnglish = R"(<?xml version="1.0" encoding="utf-8"?>
<strings lang="en">
  <!-- a comment -->
  <string key="_OK"><![CDATA[OK]]></string>
  <string key="_CLOSE"><![CDATA[Close]]></string>
  <string key="_X_LEFT"><![CDATA[$X left]]></string>
  <string key="_TWO_LINES"><![CDATA[first\nsecond]]></string>
  <string key="_TWICE"><![CDATA[$X and $X]]></string>
  <string key="_ARGS"><![CDATA[{0} of {1}, {0} again]]></string>
  <other key="_ANY_ELEMENT">taken too</other>
  <string key="_CLOSE"><![CDATA[Close now]]></string>
</strings>
)";

// Fixture for the static translation table. Files are written to a temporary application folder,
// loads run on the frames of a headless runner, and the two counters record which callbacks fired.
class I18nTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        // Relative names such as i18n/lang.en.xml are thus looked up in the temporary folder. The
        // language is static and one test changes it, so every test starts by setting it.
        AppFolders::setApplicationFolder(dir.path());
        ScreenInfo::LANG = "en";
    }
    // Frames of the loop until nothing is waiting (at most `max`).
    void runFrames(int max = 10) {
        // Stops as soon as no call is pending. The limit keeps a load that queues itself again and
        // again from hanging the test.
        for (int i = 0; i < max && i18n::NextFrameCall::pendingCount() > 0; ++i) runner.runFrames(1);
    }
    // Starts a load as the start-up does: request first, then both callbacks.
    void startLoad(const std::string& file) {
        I18n::loadFile(file);
        I18n::setCompleteCallback([this](platform::Event&) { ++completes; });
        I18n::setErrorCallback([this](platform::Event&) { ++errors; });
    }

    platform::HeadlessRunner runner;
    TempDir dir;
    // Both counters add up over all loads of a test unless the test sets them back itself.
    int completes = 0;
    int errors = 0;
};

// The plain path of a load: nothing is ready right after the request, and after some frames the
// complete callback has fired once and every entry can be read.
TEST_F(I18nTest, LoadsOnALaterFrameAndReadsEveryEntry) {
    dir.write("i18n/lang.en.xml", kEnglish);
    startLoad("i18n/lang.en.xml");
    EXPECT_FALSE(I18n::instance().isLoaded());  // the callbacks are in place before the load ends
    runFrames();
    ASSERT_TRUE(I18n::instance().isLoaded());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(I18n::tr("_OK", "nope"), "OK");
    EXPECT_EQ(I18n::tr("_CLOSE"), "Close now");  // a key given twice keeps the later text
    EXPECT_EQ(I18n::tr("_TWO_LINES"), "first\nsecond");
    EXPECT_EQ(I18n::tr("_ANY_ELEMENT"), "taken too");
    EXPECT_EQ(I18n::tr("_UNKNOWN", "fallback"), "fallback");
    EXPECT_EQ(I18n::tr("_UNKNOWN"), "");
    // Numbered arguments fill each occurrence, so {0} becomes 3 twice, unlike replaceFirst, which
    // stops after one.
    EXPECT_EQ(I18n::tr("_ARGS", "", {"3", "7"}), "3 of 7, 3 again");
}

// Filling $X in "$X/$Y" with the text $Y gives "$Y/$Y", and filling $Y then changes only the left
// one, which leaves "1/$Y".
TEST_F(I18nTest, CallerFillsOnlyTheFirstPlaceholder) {
    I18n::instance().setString("_TWICE", "$X and $X");
    I18n::instance().setString("_X_LEFT", "$X left");
    dir.write("i18n/lang.en.xml", kEnglish);
    startLoad("i18n/lang.en.xml");
    runFrames();
    EXPECT_EQ(I18n::replaceFirst(I18n::tr("_X_LEFT"), "$X", "12"), "12 left");
    EXPECT_EQ(I18n::replaceFirst(I18n::tr("_TWICE"), "$X", "5"), "5 and $X");
    // A value holding the placeholder itself is not filled again.
    EXPECT_EQ(I18n::replaceFirst(I18n::replaceFirst("$X/$Y", "$X", "$Y"), "$Y", "1"), "1/$Y");
    EXPECT_EQ(I18n::replaceFirst("no placeholder", "$X", "1"), "no placeholder");
}

TEST_F(I18nTest, BadFilesFailThreeTimesThenCallTheErrorCallbackOnce) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // nothing: the file is missing
    };
    // The second text lacks its closing root tag and the third has only a declaration. The last is
    // well formed but exceeds the limit by the 19 bytes of its two tags, so only its size can make
    // it fail.
    const std::vector<Case> cases = {
        {"missing", std::nullopt},
        {"not xml", std::string("<strings><string key=\"_OK\">OK</strings>")},
        {"no root", std::string("<?xml version=\"1.0\"?>")},
        {"too large", "<strings>" + std::string(I18n::MAX_FILE_BYTES, ' ') + "</strings>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tries, texts and the last error are static, so each case needs a fresh start for its
        // counts to mean anything.
        I18n::resetForTests();
        completes = errors = 0;
        std::filesystem::remove_all(dir.path() / "i18n");
        if (c.content) dir.write("i18n/lang.fr.xml", *c.content);
        int requests = 0;
        auto real = I18n::defaultFetcher();
        // Counts the requests and passes them on to the default fetcher, so the files are really
        // read. The lambda refers to locals of this round, so the load has to finish within it.
        I18n::setFetcher([&](const std::string& url, auto done) {
            ++requests;
            real(url, std::move(done));
        });
        startLoad("i18n/lang.fr.xml");
        runFrames();
        EXPECT_EQ(requests, 3);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(completes, 0);
        EXPECT_FALSE(I18n::instance().isLoaded());
        // After the last try the error names the file, and lookups still work by returning the
        // caller's default.
        EXPECT_NE(I18n::instance().lastError().find("i18n/lang.fr.xml"), std::string::npos);
        EXPECT_EQ(I18n::tr("_OK", "OK"), "OK");
    }
}

TEST_F(I18nTest, NestedTextIsReadInOrderAtAnyDepth) {
    // Far deeper than the stack could follow by recursion.
    const int depth = 300000;
    // _MIX has text before, inside and after nested elements, and its pieces must join in document
    // order to "abcd". In _DEEP the x lies 300000 levels down and the y follows after all of them
    // are closed; _AFTER shows that the parser then finds the next entry.
    std::string text = "<strings><string key=\"_MIX\">a<b>b<i>c</i></b>d</string><string key=\"_DEEP\">";
    for (int i = 0; i < depth; ++i) text += "<b>";
    text += "x";
    for (int i = 0; i < depth; ++i) text += "</b>";
    text += "y</string><string key=\"_AFTER\">z</string></strings>";
    std::map<std::string, std::string, std::less<>> out;
    std::string error;
    ASSERT_TRUE(I18n::parseLanguageText(text, out, error)) << error;
    EXPECT_EQ(out["_MIX"], "abcd");
    EXPECT_EQ(out["_DEEP"], "xy");
    EXPECT_EQ(out["_AFTER"], "z");
}

TEST_F(I18nTest, ASecondTryThatSucceedsCompletes) {
    int calls = 0;
    // This fetcher answers inside the call, with an error first and a valid file second. Both
    // tries are therefore over before startLoad sets its callbacks, and the test looks at the
    // loaded state instead of the counters.
    I18n::setFetcher([&](const std::string&, auto done) {
        ++calls;
        if (calls == 1)
            done(std::nullopt, "network error");
        else
            done(std::string("<strings><string key=\"_OK\">Okay</string></strings>"), "");
    });
    startLoad("i18n/lang.en.xml");
    I18n::setCompleteCallback([this](platform::Event&) { ++completes; });
    // The scripted fetcher answers at once; the retry reused the kept request.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(I18n::instance().isLoaded());
    EXPECT_EQ(I18n::tr("_OK"), "Okay");
}

TEST_F(I18nTest, ALaterLoadGetsItsOwnTries) {
    dir.write("i18n/lang.en.xml", kEnglish);
    dir.write("i18n/lang.fr.xml", "<strings lang=\"fr\"><string key=\"_CLOSE\">Fermer</string></strings>");
    startLoad("i18n/lang.en.xml");
    runFrames();
    startLoad("i18n/lang.missing.xml");
    runFrames();
    EXPECT_EQ(errors, 1);
    // These loads follow a failed one that used up its tries. With the first English load they
    // make 1 + 3 = 4 completions, while the error count stays at 1.
    for (const char* file : {"i18n/lang.fr.xml", "i18n/lang.en.xml", "i18n/lang.fr.xml"}) {
        startLoad(file);
        runFrames();
    }
    EXPECT_EQ(completes, 4);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(I18n::tr("_CLOSE"), "Fermer");  // a later load replaces texts of the same keys
    EXPECT_EQ(I18n::tr("_OK"), "OK");         // and keeps the others
}

TEST_F(I18nTest, InlineTextsOfMarkerKeys) {
    // A marker key carries its own texts: each language tag stands between µ and £, and its text
    // runs up to the next tag.
    const std::string both = "_µNOTRANS_µEN£Server says hi µFR£Le serveur dit bonjour";
    struct Case {
        std::string lang;
        std::string key;
        std::string expected;
    };
    // A lone £ inside a text, as in "£5", does not end it. In the case without a tag the second
    // underscore of the marker stays in the result, since µ counts as one character there although
    // it takes two bytes in UTF-8.
    const std::vector<Case> cases = {
        {"fr", both, "Le serveur dit bonjour"},
        {"en", both, "Server says hi "},
        {"de", both, "Server says hi "},  // no tag for the language: the English one
        {"fr", "_µNOTRANS_µEN£only english", "only english"},
        {"fr", "_µNOTRANS_plain words", "_plain words"},          // no tag: all after the first 9 characters
        {"fr", "_µNOTRANS_µFR£Déjà £5 µEN£Already", "Déjà £5 "},  // multi-byte characters around the tags
        {"en", "_µNOTRANS_µFR£Déjà £5 µEN£Already", "Already"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang + " " + c.key);
        // The language is read at lookup time, so changing it is enough and no file has to be
        // loaded.
        ScreenInfo::LANG = c.lang;
        EXPECT_TRUE(I18n::keyHasTranlationInside(c.key));
        EXPECT_EQ(I18n::tr(c.key, "default"), c.expected);
    }
    // Near misses: the marker without its closing underscore, the marker without its first µ, and
    // an ordinary key.
    EXPECT_FALSE(I18n::keyHasTranlationInside("_µNOTRANS"));
    EXPECT_FALSE(I18n::keyHasTranlationInside("_NOTRANS_µEN£x"));
    EXPECT_FALSE(I18n::keyHasTranlationInside("_OK"));
}

// A piped value is a key and its default text. With two bars there are three pieces and with none
// just one, and in both cases the value comes back unchanged.
TEST_F(I18nTest, PipedValuesTranslateOnlyWithExactlyTwoPieces) {
    I18n::instance().setString("_CLOSE", "Fermer");
    dir.write("i18n/lang.fr.xml", "<strings lang=\"fr\"><string key=\"_CLOSE\">Fermer</string></strings>");
    startLoad("i18n/lang.fr.xml");
    runFrames();
    EXPECT_EQ(I18n::translatePiped("_CLOSE|Close"), "Fermer");
    EXPECT_EQ(I18n::translatePiped("_NOPE|Default"), "Default");
    EXPECT_EQ(I18n::translatePiped("_CLOSE|a|b"), "_CLOSE|a|b");
    EXPECT_EQ(I18n::translatePiped("plain"), "plain");
}

TEST_F(I18nTest, TranslateTreeSetsFieldsOfTheWholeTree) {
    dir.write("i18n/lang.fr.xml", "<strings lang=\"fr\"><string key=\"_CLOSE\">Fermer</string></strings>");
    startLoad("i18n/lang.fr.xml");
    runFrames();
    auto root = std::make_shared<platform::Sprite>();
    auto known = root->addChild(std::make_shared<platform::TextField>());
    auto inner = root->addChild(std::make_shared<platform::Sprite>());
    // These fields sit one level below the root, so they change only if the walk goes down into
    // nested sprites.
    auto unknown = inner->addChild(std::make_shared<platform::TextField>());
    auto twoBars = inner->addChild(std::make_shared<platform::TextField>());
    known->setText("_CLOSE|Close");
    unknown->setText("_NOPE|Default");
    twoBars->setText("a|b|c");
    I18n::translateTree(root.get());
    // A null root has to be accepted and do nothing.
    I18n::translateTree(nullptr);
    EXPECT_EQ(known->text(), "Fermer");
    EXPECT_EQ(unknown->text(), "Default");
    EXPECT_EQ(twoBars->text(), "a|b|c");
}

TEST_F(I18nTest, RecordsUsedKeysInFirstFoundOrder) {
    dir.write("i18n/lang.en.xml", kEnglish);
    startLoad("i18n/lang.en.xml");
    runFrames();
    auto& t = I18n::instance();
    // Recording is switched on only after the load, so the list can hold nothing but the lookups
    // that follow.
    t.setRecordUsedKeys(true);
    I18n::tr("_CLOSE");
    I18n::tr("_OK");
    I18n::tr("_CLOSE");
    I18n::tr("_UNKNOWN", "x");
    // A repeated key is listed once, and _UNKNOWN is left out because it had no entry. Passing
    // true also empties the list, as the next check shows.
    EXPECT_EQ(t.getUsedKeys(true), (std::vector<std::string>{"_CLOSE", "_OK"}));
    EXPECT_TRUE(t.getUsedKeys().empty());
    // Setting a key to no value removes its entry, so the lookup falls back to the default.
    t.setString("_OK", std::nullopt);
    EXPECT_EQ(I18n::tr("_OK", "gone"), "gone");
}

}  // namespace
