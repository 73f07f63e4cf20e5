// ctest-label: net
// The social-login stand-in and the browser detection of the desktop program.
#include <gtest/gtest.h>

#include "net/BrowserDetect.hpp"
#include "net/SocialLoginMgr.hpp"
#include "platform/events/Listener.hpp"
#include "tests/support/StaticStateTest.hpp"

using net::BrowserDetect;
using net::SocialLoginMgr;
using nlohmann::json;

namespace {

// The login manager is checked first as an object with no network behind it: its ready event, and
// how its fields decide login state and user record. BrowserDetect comes last; it keeps static
// state and gets the user agent from a replaceable page function, which the test swaps for a
// counting one. The fixture adds nothing of its own to StaticStateTest.
class SocialLoginTest : public test_support::StaticStateTest {};

TEST_F(SocialLoginTest, InitAnnouncesReadinessAtOnceAndOnlyToListenersAlreadyThere) {
    auto mgr = SocialLoginMgr::create();
    // Direct construction throws, so create() is the way to get an instance.
    EXPECT_THROW(SocialLoginMgr(), std::logic_error);
    int before = 0, after = 0;
    auto l1 = platform::makeListener([&](platform::Event&) { ++before; });
    auto l2 = platform::makeListener([&](platform::Event&) { ++after; });
    mgr->addEventListener(SocialLoginMgr::FB_INITIALIZED, l1);
    // The event goes out inside init() and is not repeated, so a listener has to be added before
    // this call; l2 comes too late and hears nothing.
    mgr->init();
    mgr->addEventListener(SocialLoginMgr::FB_INITIALIZED, l2);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(mgr->isLoggedIn());
    EXPECT_EQ(mgr->userRecord(true), json::object()) << "no social network: the identity stays empty";
}

TEST_F(SocialLoginTest, ValidUsersAndTheUserRecord) {
    // An id is valid only as text for a number above zero, so "0" and "-5" fail just as "abc" and
    // the empty text do.
    for (const char* bad : {"0", "-5", "abc", ""})
        EXPECT_FALSE(SocialLoginMgr::isValidUser(json{{"id", bad}})) << bad;
    EXPECT_FALSE(SocialLoginMgr::isValidUser(json{{"id", nullptr}}));
    EXPECT_FALSE(SocialLoginMgr::isValidUser(json::object()));
    EXPECT_TRUE(SocialLoginMgr::isValidUser(json{{"id", "12345"}}));

    auto mgr = SocialLoginMgr::create();
    // Having an id is all that isLoggedIn() needs; no login step is run here.
    mgr->id = "77";
    mgr->locale = "fr_FR";
    EXPECT_TRUE(mgr->isLoggedIn());
    // With true the record holds only the fields that are set, here two. With false it has all
    // seven, and the unset ones are null.
    EXPECT_EQ(mgr->userRecord(true), (json{{"id", "77"}, {"locale", "fr_FR"}}));
    // The nested minimum comes out as the flat field age_min.
    mgr->age_range = json{{"min", 18}};
    auto full = mgr->userRecord(false);
    EXPECT_EQ(full.size(), 7u);
    EXPECT_EQ(full["age_min"], 18);
    EXPECT_TRUE(full["email"].is_null());
}

TEST_F(SocialLoginTest, TheDesktopProgramIsNoBrowserAndThePageIsAskedOnce) {
    EXPECT_EQ(BrowserDetect::browserKind(), BrowserDetect::NOT_BROWSER);
    EXPECT_FALSE(BrowserDetect::isBrowser());

    int asked = 0;
    // browserKind() was already asked above without a page, and that earlier result must not hide
    // the new bridge. After this, both queries below share a single call to the page.
    BrowserDetect::setPageBridge([&](const std::string& fn) -> std::optional<std::string> {
        ++asked;
        EXPECT_EQ(fn, "window.navigator.userAgent.toString");
        return std::string("Mozilla/5.0 Chrome/120.0 Safari/537.36");
    });
    // The agent text names both Chrome and Safari, so the order of the tests decides the result;
    // testing Chrome first would change it.
    EXPECT_EQ(BrowserDetect::browserKind(), BrowserDetect::BROWSER_SAFARI) << "Safari is tested first";
    EXPECT_TRUE(BrowserDetect::isBrowser());
    EXPECT_EQ(asked, 1);

    // Names are matched by case, so "safari" in lower case falls through to BROWSER_OTHER.
    const std::vector<std::pair<std::string, std::string>> agents = {
        {"Gecko Firefox/121", BrowserDetect::BROWSER_FIREFOX},
        {"Chrome/120", BrowserDetect::BROWSER_CHROME},
        {"MSIE 9.0", BrowserDetect::BROWSER_IE},
        {"Opera/9.80", BrowserDetect::BROWSER_OPERA},
        {"safari lower case", BrowserDetect::BROWSER_OTHER}};
    for (const auto& [ua, kind] : agents) EXPECT_EQ(BrowserDetect::kindOfUserAgent(ua), kind) << ua;
}

}  // namespace
