// ctest-label: config
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <stdexcept>
#include <string>

#include "launcher/AXMLDescription.hpp"
#include "launcher/StateContainersMgr.hpp"
#include "launcher/StateContainersXML.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/GameConfig.hpp"
#include "tools/state/StateSwitcher.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/ScreenInfo.hpp"

using launcher::AXMLDescription;
using launcher::StateContainersMgr;
using launcher::StateContainersXML;
using tools::system::AppFolders;

namespace {

// Checks how XML layout descriptions become a table of states per container class, and how that
// table is built once and passed on. Making a StateContainersXML for a width supplies the static
// description text, AXMLDescription::getXML parses it and keeps the document, and
// StateContainersMgr::parse turns the document into the table. setDescriptions runs this whole
// path the first time and hands the table to the sink and to the state switchers. Because text and
// document are static, a test that needs another parse has to call AXMLDescription::resetForTests
// first.
class LayoutDescriptionTest : public test_support::StaticStateTest {
  protected:
    static StateContainersMgr::Table parseText(const std::string& xml) {
        pugi::xml_document doc;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(doc.load_string(xml.c_str()));
        // The document dies when this function returns while callers go on using the table, so the
        // table has to own its texts. "test.xml" is the source name that error messages repeat.
        return StateContainersMgr::parse(doc.document_element(), "test.xml");
    }
};

// Each state stands for one rule. Two transforms of the same kind leave a state out even when the
// numbers are valid, while one of each kind is allowed. The second "both" has no transforms, so a
// merge with the first would show up as leftover ones.
const char* kDescription = R"(<StateContainers>
  <stateContainer class="gui::Menu">
    <state name="ignored" class="gui::A" index="0">
      <ignore reason="old"/>
      <transform.matrix>1|0|0|1|0|0</transform.matrix>
    </state>
    <state name="twoMatrices" class="gui::B" index="1">
      <transform.matrix>1|0|0|1|0|0</transform.matrix>
      <transform.matrix>2|0|0|2|0|0</transform.matrix>
    </state>
    <state name="twoColours" class="gui::B" index="1">
      <transform.colorTransform>1|1|1|1|0|0|0|0</transform.colorTransform>
      <transform.colorTransform>1|1|1|1|0|0|0|0</transform.colorTransform>
    </state>
    <state name="matrixOnly" class="gui::C" index="2">
      <transform.matrix>1|0|0|1|12.5|-40</transform.matrix>
    </state>
    <state name="both" class="gui::D" index="3">
      <transform.matrix>0.5|0|0|0.5|1|2</transform.matrix>
      <transform.colorTransform>1|0.5|0.5|1|10|0|0|-20</transform.colorTransform>
    </state>
    <state name="noIndex" class="gui::E"/>
    <state name="both" class="gui::D2" index="4"/>
  </stateContainer>
  <stateContainer class="gui::AllIgnored">
    <state name="a" class="x" index="0"><ignore/></state>
  </stateContainer>
  <stateContainer class="gui::Twice"><state name="first" class="x" index="0"/></stateContainer>
  <stateContainer class="gui::Twice"><state name="second" class="y" index="0"/></stateContainer>
</StateContainers>)";

TEST_F(LayoutDescriptionTest, TableRules) {
    const auto table = parseText(kDescription);
    ASSERT_TRUE(table.count("gui::Menu"));
    const auto& menu = table.at("gui::Menu");
    EXPECT_FALSE(menu.count("ignored"));  // ignored even with a transform
    EXPECT_FALSE(menu.count("twoMatrices"));
    EXPECT_FALSE(menu.count("twoColours"));
    // Index and matrix stay as the text in the file. The last two fields are the matrix and the
    // colour transform, and nullopt means the state had none.
    EXPECT_EQ(menu.at("matrixOnly"),
              (StateContainersMgr::StateEntry{"gui::C", "2", "1|0|0|1|12.5|-40", std::nullopt}));
    // A missing index is accepted and becomes an empty text, unlike an index that is present but
    // malformed.
    EXPECT_EQ(menu.at("noIndex"), (StateContainersMgr::StateEntry{"gui::E", "", std::nullopt, std::nullopt}));
    // A later state of the same name replaces the earlier one.
    EXPECT_EQ(menu.at("both"), (StateContainersMgr::StateEntry{"gui::D2", "4", std::nullopt, std::nullopt}));
    // The three left are matrixOnly, both and noIndex.
    EXPECT_EQ(menu.size(), 3u);
    // A container whose states are all ignored gets no entry at all, rather than an empty one.
    EXPECT_FALSE(table.count("gui::AllIgnored"));
    ASSERT_TRUE(table.count("gui::Twice"));
    EXPECT_FALSE(table.at("gui::Twice").count("first"));  // a later container replaces the earlier one
    EXPECT_TRUE(table.at("gui::Twice").count("second"));
}

TEST_F(LayoutDescriptionTest, BadNumbersAreRefusedWithAClearMessage) {
    // The inner text goes between the state tags and attrs into the opening tag. The last field is
    // what the message must mention.
    struct Case {
        const char* inner;
        const char* attrs;
        const char* expect;
    };
    // A matrix needs six finite numbers and a colour transform eight, so the lists of five and
    // seven fail. "1||0|1|0|0" does have six fields but one is empty, and "nan" is refused
    // although number parsers commonly accept it. An index must be a whole number of 0 or more,
    // which rules out -1, 1.5 and "two".
    const Case cases[] = {
        {"<transform.matrix>1|0|0|1|0</transform.matrix>", "index=\"0\"", "transform.matrix"},
        {"<transform.matrix>1|0|0|1|0|x</transform.matrix>", "index=\"0\"", "transform.matrix"},
        {"<transform.matrix>1|0|0|1|0|nan</transform.matrix>", "index=\"0\"", "transform.matrix"},
        {"<transform.matrix>1||0|1|0|0</transform.matrix>", "index=\"0\"", "transform.matrix"},
        {"<transform.colorTransform>1|1|1|1|0|0|0</transform.colorTransform>", "index=\"0\"",
         "colorTransform"},
        {"", "index=\"-1\"", "index"},
        {"", "index=\"1.5\"", "index"},
        {"", "index=\"two\"", "index"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.inner) + c.attrs);
        std::string xml =
            std::string("<S><stateContainer class=\"gui::Menu\"><state name=\"mcBad\" class=\"k\" ") +
            c.attrs + ">" + c.inner + "</state></stateContainer></S>";
        try {
            parseText(xml);
            // Reached only when parsing did not throw. An exception of another type passes the
            // catch below and googletest reports it as a failure.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.expect), std::string::npos) << what;
            // The message must name the state, its container class and the source, so that the bad
            // entry can be found in a long description.
            EXPECT_NE(what.find("mcBad"), std::string::npos) << what;
            EXPECT_NE(what.find("gui::Menu"), std::string::npos) << what;
            EXPECT_NE(what.find("test.xml"), std::string::npos) << what;
        }
    }
    // Ignored states and left-out states are not checked.
    EXPECT_NO_THROW(
        parseText("<S><stateContainer class=\"c\"><state name=\"a\" index=\"x\"><ignore/></state>"
                  "</stateContainer></S>"));
}

TEST_F(LayoutDescriptionTest, GetXMLParsesOnce) {
    AXMLDescription::description = "<A><stateContainer class=\"first\"/></A>";
    auto first = AXMLDescription::getXML();
    AXMLDescription::description = "<B/>";
    // The same document comes back although the text has changed, as the first parse is kept until
    // the reset below.
    EXPECT_EQ(AXMLDescription::getXML(), first);
    EXPECT_STREQ(AXMLDescription::getXML()->document_element().name(), "A");

    AXMLDescription::resetForTests();
    AXMLDescription::description = "<A><unclosed></A>";
    // Malformed text throws instead of giving an empty document that would pass for a layout
    // without containers.
    EXPECT_THROW(AXMLDescription::getXML(), std::runtime_error);
}

TEST_F(LayoutDescriptionTest, SetDescriptionsParsesOnceAndFeedsTheSink) {
    TempDir dir;
    dir.write("layout/StateContainers_1280.xml", kDescription);
    AppFolders::setApplicationFolder(dir.path());
    int sinkCalls = 0, made = 0, called = 0;
    StateContainersMgr::setTableSink([&](const StateContainersMgr::Table& t) {
        ++sinkCalls;
        EXPECT_TRUE(t.count("gui::Menu"));
    });
    // A factory that counts its calls, so the test can see whether a description was made again.
    // forWidth itself returns a maker, hence the second pair of parentheses.
    auto cls = [&]() -> std::unique_ptr<AXMLDescription> {
        ++made;
        return StateContainersXML::forWidth(1280)();
    };
    StateContainersMgr::setDescriptions(nullptr, cls);
    EXPECT_TRUE(StateContainersMgr::isParsed());
    // The call made one description, parsed it and fed the sink before returning, without any
    // frame having run.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(sinkCalls, 1);
    EXPECT_TRUE(StateContainersMgr::stateTable().count("gui::Twice"));
    // The state switchers got the same table.
    const auto& forSwitchers = tools::state::StateSwitcher::stateTable();
    ASSERT_TRUE(forSwitchers.has_value());
    ASSERT_TRUE(forSwitchers->count("gui::Menu"));
    // The switchers receive the matrix as the same text that stands in the XML.
    EXPECT_EQ(forSwitchers->at("gui::Menu").at("matrixOnly").transform_matrix, "1|0|0|1|12.5|-40");
    EXPECT_EQ(forSwitchers->at("gui::Menu").at("matrixOnly").index, "2");

    // Parsed already: not made or parsed again; the callback waits for a manager instance.
    StateContainersMgr::setDescriptions(
        nullptr, cls,
        [&](const std::any& a) {
            ++called;
            // The 7 is stored with the callback and handed back when it finally runs, so the cast
            // must name the type that was passed in.
            EXPECT_EQ(std::any_cast<int>(a), 7);
        },
        7);
    EXPECT_EQ(made, 1);
    // No manager exists yet, so the callback is held back even though the table is ready.
    EXPECT_EQ(called, 0);
    // With an instance: the stored one runs (with its argument), then the new one (with none).
    StateContainersMgr mgr(true);
    StateContainersMgr::setDescriptions(nullptr, cls, [&](const std::any& a) {
        ++called;
        EXPECT_FALSE(a.has_value());
    });
    // One call from the stored callback and one from the new one, which shows that a waiting
    // callback is not replaced by a later one.
    EXPECT_EQ(called, 2);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(sinkCalls, 1);
}

TEST_F(LayoutDescriptionTest, LoadAddsItsNameAndMakesAnInstance) {
    tools::GameConfig::layoutPanel = 0;
    StateContainersMgr::load("BrastelMobile");
    // The second call must not add the name again, as the count below checks.
    StateContainersMgr::load("BrastelMobile");
    const auto& list = StateContainersMgr::swfLoadingExceptionList;
    EXPECT_EQ(std::count(list.begin(), list.end(), "BrastelMobile"), 1);
    // ASSERT keeps the next line from going through a null pointer.
    ASSERT_NE(StateContainersMgr::instance(), nullptr);
    EXPECT_TRUE(StateContainersMgr::instance()->callBack());
}

TEST_F(LayoutDescriptionTest, ClassNamesPerWidth) {
    // The width 2048 is the base layout: its class has no width suffix and sits outside otherres,
    // unlike the others.
    EXPECT_EQ(StateContainersXML::classNameFor(2048), "com.quorl.brast.tools.StateContainersXML");
    EXPECT_EQ(StateContainersXML::classNameFor(1280),
              "com.quorl.brast.tools.otherres.StateContainersXML_1280");
    EXPECT_EQ(StateContainersXML::widthOfClassName("com.quorl.brast.tools.otherres::StateContainersXML_800"),
              800);
    // A name without a suffix therefore reads back as 2048.
    EXPECT_EQ(StateContainersXML::widthOfClassName("com.quorl.brast.tools::StateContainersXML"), 2048);
    // The name has the right form, but 1000 is not a known width, so the answer is empty and not
    // 1000.
    EXPECT_FALSE(
        StateContainersXML::widthOfClassName("com.quorl.brast.tools.otherres.StateContainersXML_1000"));
    EXPECT_THROW(StateContainersXML::forWidth(1000), std::runtime_error);
    TempDir empty;
    AppFolders::setApplicationFolder(empty.path());
    // 1280 is a known width, so this failure comes from the empty folder: making the description
    // needs its file.
    EXPECT_THROW(StateContainersXML(1280), std::runtime_error);
}

TEST_F(LayoutDescriptionTest, EveryBuiltVersionFolderHasADescriptionClass) {
    // The widths whose packages the build makes (GALDRUN_BUILD_DIR/assets/version_<N>).
    tools::system::ScreenInfo::reset();
    // The widths come from listing the folders, so the loop below follows what was built and
    // checks nothing if no folder is found. The fixed list after it is checked in either case.
    tools::system::ScreenInfo::listVersionFolders();
    for (int w : tools::system::ScreenInfo::versionWidths) {
        SCOPED_TRACE(w);
        EXPECT_NO_THROW(StateContainersXML::forWidth(w));
        EXPECT_TRUE(AppFolders::findAsset(StateContainersXML::fileFor(w)));
    }
    for (int w : {2048, 1280, 1024, 800})
        EXPECT_TRUE(AppFolders::findAsset(StateContainersXML::fileFor(w))) << w;
}

TEST_F(LayoutDescriptionTest, EveryShippedWidthHasAValidDescription) {
    AppFolders::setApplicationFolder(std::filesystem::path(GALDRUN_SOURCE_DIR) / "assets");
    for (int w : {2048, 1280, 1136, 1024, 960, 800, 480}) {
        SCOPED_TRACE(w);
        // Without the reset getXML would return the document of the first width on each pass, and
        // the other files would go unchecked.
        AXMLDescription::resetForTests();
        // The object looks unused, but making it supplies the text that getXML reads next, so it
        // has to come after the reset and before that call.
        StateContainersXML d(w);
        auto doc = AXMLDescription::getXML();
        EXPECT_NO_THROW(StateContainersMgr::parse(doc->document_element(), AXMLDescription::sourceName));
    }
}

}  // namespace
