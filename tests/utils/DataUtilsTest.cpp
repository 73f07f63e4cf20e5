// ctest-label: widgets
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <random>

#include "platform/display/ClassRegistry.hpp"
#include "platform/display/Sprite.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/SeriesTools.hpp"
#include "utils/ArrayTools.hpp"
#include "utils/Base64.hpp"
#include "utils/ClassTools.hpp"
#include "utils/Compression.hpp"
#include "utils/DateTexts.hpp"
#include "utils/ServerClock.hpp"
#include "utils/ToolsFP11.hpp"
#include "utils/TypedMap.hpp"
#include "utils/Utf8.hpp"
#include "utils/UtilsObject.hpp"

using namespace utils;
using tools::SeriesTools;

namespace {
// Checks the helpers for data and text: packing and Base64, UTF-8, the typed map, plain objects,
// class names, series and random picks, and the server clock with its date texts. Most are
// functions whose result is compared with a value worked out by hand. Some depend on shared state,
// namely the debug level, the replaceable local clock and the class registry; the tests that
// change the first two hold a StaticStateReset. The text below mixes characters of one to four
// bytes, so code that confuses bytes with characters shows up.
const std::string NON_ASCII = "Élan vital: déjà vu, straße, 日本語, emoji \xF0\x9F\x98\x80 and £µ$";
}

TEST(Compressed, DeflateAndBase64RoundTripNonAscii) {
    const std::string b64 = ToolsFP11::compressStringToString64(NON_ASCII);
    EXPECT_EQ(ToolsFP11::uncompressStringFromString64(b64), NON_ASCII);
    for (const char* algo : {"deflate", "zlib", "lzma"}) {
        const ByteArray packed = ToolsFP11::compressStringToBA(NON_ASCII, algo);
        EXPECT_EQ(ToolsFP11::uncompressStringFromBA(packed, algo), NON_ASCII) << algo;
    }
    // Raw deflate has no header: a zlib stream starts with 0x78, raw data of this text does not.
    const ByteArray raw = ToolsFP11::compressStringToBA(NON_ASCII);
    const ByteArray z = Compression::zlibCompress(bytesOf(NON_ASCII));
    EXPECT_EQ(z[0], 0x78);
    // A zlib stream is raw deflate data between a two-byte header and a four-byte checksum;
    // cutting both off must leave something inflateRaw can read.
    EXPECT_EQ(Compression::inflateRaw(ByteArray(z.begin() + 2, z.end() - 4)), bytesOf(NON_ASCII));
    EXPECT_EQ(textOf(Compression::inflateRaw(raw)), NON_ASCII);
    // Empty text survives the round trip, although an empty byte array is refused as packed data
    // in the next test.
    EXPECT_EQ(ToolsFP11::uncompressStringFromString64(ToolsFP11::compressStringToString64("")), "");
}

TEST(Compressed, MalformedAndOversizedInputIsRefused) {
    const ByteArray garbage = bytesOf("this is not compressed at all");
    for (const char* algo : {"deflate", "zlib", "lzma"}) {
        EXPECT_THROW(ToolsFP11::uncompressStringFromBA(garbage, algo), CompressionError) << algo;
        EXPECT_THROW(ToolsFP11::uncompressStringFromBA({}, algo), CompressionError) << algo;
        ByteArray good = ToolsFP11::compressStringToBA(NON_ASCII, algo);
        // Half a stream may still unpack to a correct beginning; it has to be an error and not a
        // shortened text.
        good.resize(good.size() / 2);
        EXPECT_THROW(ToolsFP11::uncompressStringFromBA(good, algo), CompressionError) << "truncated " << algo;
    }
    // A small bomb: 17 MiB of zeros packs into a few KiB but must not inflate past the default cap.
    const ByteArray zeros(17u * 1024u * 1024u, 0);
    for (const char* algo : {"deflate", "zlib", "lzma"}) {
        const ByteArray bomb = Compression::compress(zeros, algo);
        EXPECT_LT(bomb.size(), 100u * 1024u);
        try {
            Compression::uncompress(bomb, algo);
            // ADD_FAILURE records the fault and goes on, so the remaining algorithms are still
            // tried.
            ADD_FAILURE() << "bomb inflated: " << algo;
        } catch (const CompressionError& e) {
            // Looking for the word in the message makes sure the cap stopped it, and not some
            // other decoding error.
            EXPECT_NE(std::string(e.what()).find("cap"), std::string::npos) << e.what();
        }
        // The same bytes unpack in full under an 18 MiB cap, which shows that the stream itself is
        // sound and the limit alone refused it.
        EXPECT_EQ(Compression::uncompress(bomb, algo, 18u * 1024u * 1024u).size(), zeros.size());
    }
    EXPECT_THROW(ToolsFP11::uncompressStringFromString64("not base64!"), Base64Error);
    EXPECT_THROW(Compression::compress(garbage, "rar"), CompressionError);
    EXPECT_THROW(ToolsFP11{}, std::logic_error);
}

TEST(Base64Text, Rfc4648VectorsAndStrictness) {
    // The lengths 0 to 6 go through each padding case twice or more: a remainder of one byte gives
    // two equals signs, two bytes give one, three give none.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(Base64::encode(std::string_view(plain)), coded);
        EXPECT_EQ(textOf(Base64::decode(coded)), plain);
    }
    // The bits split into 62, 63 and 60, which reach the last two characters of the standard
    // alphabet, plus and slash.
    EXPECT_EQ(Base64::encode(ByteArray{0xFB, 0xFF}), "+/8=");
    // A line break inside the coded text is skipped.
    EXPECT_EQ(Base64::decode("Zm9v\nYmFy"), bytesOf("foobar"));
    // In turn: missing padding, a character after the padding, a lone character whose six bits
    // make no byte, the dash of the URL alphabet, and two padded texts joined together.
    for (const char* bad : {"Zm9", "Zg=a", "Z===", "Zm-v", "Zg==Zg=="})
        EXPECT_THROW(Base64::decode(bad), Base64Error) << bad;
}

TEST(Utf8Text, CountsCharactersNotBytes) {
    EXPECT_EQ(Utf8::length("abc"), 3u);
    EXPECT_EQ(Utf8::length("déjà"), 4u);
    EXPECT_EQ(Utf8::length("日本語\xF0\x9F\x98\x80"), 4u);
    // The literal is split because a hex escape takes as many hex digits as follow: the b would
    // otherwise become part of the escape.
    EXPECT_EQ(Utf8::length("a\xFF"
                           "b"),
              3u);                                // a stray byte counts once
    EXPECT_EQ(Utf8::length("\xE6\x97"), 2u);      // a cut sequence: each byte once
    EXPECT_FALSE(Utf8::isValid("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(Utf8::isValid("\xC0\xAF"));      // overlong
    EXPECT_TRUE(Utf8::isValid(NON_ASCII));
    // Start and length count characters. Taken as bytes, 1 and 3 would give only é and j.
    EXPECT_EQ(Utf8::substr("déjà vu", 1, 3), "éjà");
    // The stray byte becomes U+FFFD, the replacement character, so the result is valid UTF-8.
    EXPECT_EQ(Utf8::sanitize("a\xFF"), "a\xEF\xBF\xBD");
}

TEST(TypedMapTest, TextModeKeepsNoneValues) {
    TypedMap<std::string, int> m;
    // A key may be present without a value, so contains and get answer different questions;
    // toString writes such a value as null.
    m.put("a", std::nullopt);
    EXPECT_TRUE(m.contains("a"));
    EXPECT_FALSE(m.get("a").has_value());
    m.put("b", 2);
    EXPECT_EQ(m.keyOf(2), "b");
    EXPECT_TRUE(m.containsValue(2));
    m.replaceKey("b", "c");
    EXPECT_FALSE(m.contains("b"));
    EXPECT_EQ(m.get("c"), 2);
    EXPECT_EQ(m.toString(), "[a = null,c = 2]");
}

TEST(TypedMapTest, ListModeKeepsPositionsAndIdentity) {
    // The three integers are equal, so the keys can only be told apart by their addresses.
    int k1 = 0, k2 = 0, k3 = 0;
    TypedMap<int*, std::string> m;
    m.put(&k1, "one");
    m.put(&k2, "two");
    m.replaceKey(&k1, &k3);
    // The new key takes over the old one's place at the front instead of going to the end.
    EXPECT_EQ(m.keyList(), (std::vector<int*>{&k3, &k2}));
    m.remove(&k3);
    EXPECT_EQ(m.keyList(), (std::vector<int*>{&k2}));
    EXPECT_EQ(m.size(), 1u);
    m.put(&k2, "deux");
    // Putting a known key overwrites its value; had the pair been appended, "two" would still be
    // in front.
    EXPECT_EQ(m.valueList().front(), "deux");
    m.clear();
    EXPECT_EQ(m.size(), 0u);
}

TEST(UtilsObjectTest, PlainObjectsKeepMemberOrder) {
    PlainObject o = PlainObject::parse(R"({"z":1,"a":"x","m":{"k":[1,2]}})");
    // The order is that of the text; a container sorted by name would give a, m, z.
    EXPECT_EQ(UtilsObject::keyList(o), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(UtilsObject::toString(o), "z : 1\na : x\nm : [object Object]");
    EXPECT_EQ(UtilsObject::toString(PlainObject::object()), "empty");
    EXPECT_EQ(UtilsObject::first(o), 1);
    PlainObject deep = UtilsObject::cloneObjectRecursive(o);
    deep["m"]["k"][0] = 9;
    // The change went into a nested list of the copy, so a clone that shared its inner objects
    // would show 9 here.
    EXPECT_EQ(o["m"]["k"][0], 1);
    EXPECT_EQ(UtilsObject::deepCopy(o), o);
    PlainObject grid = {{"g", {{true, false}, {false, true}}}};
    // A grid of booleans is drawn row by row, X for true and a space for false.
    EXPECT_EQ(UtilsObject::toStringRecursive(grid), "g : \n\nX \n X\n");
    const std::string id0 = UtilsObject::uniqueId("p");
    const std::string id1 = UtilsObject::uniqueId("p");
    EXPECT_NE(id0, id1);
}

TEST(UtilsObjectTest, SubclassWalk) {
    // Loop names itself as its superclass, to show that the walk up the chain ends even then.
    const std::map<std::string, std::string> supers = {{"g::Boss", "g::Monster"},
                                                       {"g::Monster", "g::ASprite"},
                                                       {"g::ASprite", "Object"},
                                                       {"g::Loop", "g::Loop"}};
    // The lookup is passed in, so the walk runs on this map instead of the registry; no value
    // means the class has no known superclass.
    const UtilsObject::SuperclassOf domain = [&](const std::string& c) -> std::optional<std::string> {
        const auto it = supers.find(c);
        if (it == supers.end()) return std::nullopt;
        return it->second;
    };
    // A class counts as a subclass of itself.
    EXPECT_TRUE(UtilsObject::isSubclassOf("g::Boss", "g::Boss", domain));
    EXPECT_TRUE(UtilsObject::isSubclassOf("g::Boss", "g::ASprite", domain));
    EXPECT_FALSE(UtilsObject::isSubclassOf("g::ASprite", "g::Boss", domain));
    EXPECT_FALSE(UtilsObject::isSubclassOf("g::Loop", "g::X", domain));
    EXPECT_EQ(UtilsObject::firstBaseOf("g::Boss", {"g::X", "g::Monster", "g::ASprite"}, domain),
              "g::Monster");
    EXPECT_EQ(UtilsObject::getClassName("a.b::C"), "C");
    EXPECT_EQ(UtilsObject::getPackageName("a.b::C"), "a.b");
    EXPECT_EQ(ClassTools::getClassNameFromId("a.b.C"), "a.b::C");
    EXPECT_EQ(ClassTools::getClassIdFromName("a.b::C"), "a.b.C");
    // Only the last dot of an identifier turns into the double colon, and a text that already has
    // one comes back unchanged.
    EXPECT_EQ(ClassTools::getClassNameFromId("a.b::C"), "a.b::C");
    EXPECT_EQ(ClassTools::getClassIdFromName("C"), "C");
}

TEST(SeriesAndRandom, TermsAndUniformPicks) {
    // Each term is the previous one times 2 plus 1, three times over from 10: 21, 43, 87.
    EXPECT_DOUBLE_EQ(SeriesTools::seriesTerm(3, 10, 2, 1), 87);
    EXPECT_DOUBLE_EQ(SeriesTools::seriesTerm(3, 10, 1, 5), 25);
    EXPECT_DOUBLE_EQ(SeriesTools::seriesTerm(2, 10, 0, 5), 5);
    // Term 0 is the starting value even when the factor is 0; from term 1 on such a series is
    // constant at 5.
    EXPECT_DOUBLE_EQ(SeriesTools::seriesTerm(0, 10, 0, 5), 10);
    const test_support::StaticStateReset clean;  // puts the debug level back at the end
    tools::GameConfig::debugLevel = 6;
    try {
        // The same call returned 5 above; at level 6 a factor of 0 trips an assertion instead.
        SeriesTools::seriesTerm(2, 10, 0, 5);
        ADD_FAILURE() << "the level-6 assertion did not throw";
    } catch (const tools::AssertionError& e) {
        EXPECT_NE(std::string(e.what()).find("suite constante (pA==0)"), std::string::npos);
    }
    // The guard restores the level only at the end of the test, so it is lowered here for the
    // checks that follow.
    tools::GameConfig::debugLevel = 0;
    EXPECT_THROW(SeriesTools{}, std::logic_error);
    EXPECT_EQ(SeriesTools::randomInt(0, 0, [] { return 0.999999; }), 0);
    EXPECT_EQ(SeriesTools::randomInt(3, 5, [] { return 0.0; }), 3);
    // Both bounds can come up: 3 + floor(0.9999999 x 3) = 5. Each of the three values gets an
    // equal share of the range.
    EXPECT_EQ(SeriesTools::randomInt(3, 5, [] { return 0.9999999; }), 5);

    // Each position of a shuffled list takes each element equally often (the ends are not half as likely).
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const ArrayTools::Random01 rnd = [&] { return u(gen); };
    std::map<int, int> firstCounts;
    const int runs = 40000;
    for (int i = 0; i < runs; ++i)
        ++firstCounts[ArrayTools::shuffled(std::vector<int>{0, 1, 2, 3}, rnd).front()];
    // Each value should lead about 10000 times, give or take 1000. The standard deviation is about
    // 87, so an even shuffle stays well inside while a real bias falls out.
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(firstCounts[v], runs / 4, runs / 40) << v;
    EXPECT_EQ(ArrayTools::pick(4, 0.9999999999), 3u);
    // A random value of exactly 1 would give index 4, one past the end; it is held at the last
    // index.
    EXPECT_EQ(ArrayTools::pick(4, 1.0), 3u);
    // The inner lists are printed as columns: the first line takes the first element of each.
    EXPECT_EQ(ArrayTools::vvIntToString({{1, 2}, {3, 4}}), "\t1\t3\n\t2\t4\n");
}

TEST(ServerClockTest, OffsetIsServerMinusLocalNow) {
    const test_support::StaticStateReset clean;  // the system clock and no offset again at the end
    double localNow = 1'000'000'000'000.0;  // the program has been running for a while; it does not matter
    // The clock reads localNow by reference, so adding to the variable later moves the time on.
    ServerClock::setLocalClock([&] { return localNow; });
    ServerClock::setServerTime(1'000'000'100.0);  // the server is 100 s ahead
    // The server time comes in seconds and the local clock in milliseconds: 1,000,000,100,000 -
    // 1,000,000,000,000 = 100,000.
    EXPECT_DOUBLE_EQ(ServerClock::serverOffset(), 100'000.0);
    EXPECT_DOUBLE_EQ(ServerClock::msUntil(1'000'000'160'000.0), 60'000.0);
    localNow += 10'000;
    // The offset stays as it was measured, so ten more local seconds bring the moment exactly ten
    // seconds nearer.
    EXPECT_DOUBLE_EQ(ServerClock::msUntil(1'000'000'160'000.0), 50'000.0);
}

TEST(ServerClockTest, SplitAndFormatDurations) {
    // 86400 + 3600 + 60 + 1, one of each unit.
    const auto s = ServerClock::splitSeconds(90061);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.hour, 1);
    EXPECT_EQ(s.min, 1);
    EXPECT_EQ(s.sec, 1);
    struct Case {
        double ms;
        const char *smallest, *largest, *expected;
    };
    // 3723450 ms is 1 h 2 min 3.45 s. Units above the largest one asked for are dropped and not
    // carried down, so from "min" the text is 02:03:45, without the hour. Hundredths follow a
    // point when hours are shown and the ordinary separator otherwise. An unknown unit gives an
    // empty text.
    const Case cases[] = {
        {3723450, "sec", "heure", "01:02:03"},
        {3723450, "cent", "min", "02:03:45"},
        {3723450, "cent", "heure", "01:02:03.45"},
        {90061000, "heure", "jours", "01:01"},
        {90061000, "min", "jours", "01:01:01"},
        {3723450, "cent", "sec", "03:45"},
        {3723450, "min", "sec", "02"},
        {3723450, "heure", "min", ""},
        {3723450, "weeks", "heure", ""},
        {0, "sec", "heure", "00:00:00"},
        {1e300, "sec", "heure", "00:00:00"},  // a server date far out of range
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerClock::formatDuration(c.ms, c.smallest, c.largest), c.expected);
    EXPECT_EQ(ServerClock::formatDuration(3723450, "sec", "heure", "-"), "01-02-03");
}

TEST(ServerClockTest, DateTextsRoundTripInLocalTime) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 9;
    tm.tm_min = 7;
    // -1 lets mktime find out whether summer time applies on that day.
    tm.tm_isdst = -1;
    // The 30 extra seconds do not appear in the formatted text, so parsing it back gives the start
    // of the minute, 30,000 ms earlier.
    const double ms = static_cast<double>(std::mktime(&tm)) * 1000.0 + 30'000;
    EXPECT_EQ(ServerClock::formatDate(ms), "05/03/2026 (09:07)");
    EXPECT_EQ(ServerClock::formatDate(std::nullopt), "");
    EXPECT_DOUBLE_EQ(ServerClock::parseDayTime("05/03/2026 (09:07)"), ms - 30'000);
    for (const char* bad :
         {"5/03/2026 (09:07)", "05/03/2026 09:07", "05-03-2026 (09:07)", "05/03/2026 (09:07) "})
        EXPECT_TRUE(std::isnan(ServerClock::parseDayTime(std::string(bad)))) << bad;
    EXPECT_TRUE(std::isnan(ServerClock::parseDayTime(std::nullopt)));
    EXPECT_EQ(DateTexts::longDate(ms, "en"), "5 March 2026, 09:07");
    EXPECT_EQ(DateTexts::longDate(ms, "fr"), "5 mars 2026, 09:07");
    EXPECT_EQ(DateTexts::duration(2 * 86400000.0 + 3 * 3600000.0, "en"), "2 days 3 h");
    // An exact day shows no zero hours and takes the singular.
    EXPECT_EQ(DateTexts::duration(86400000.0, "fr"), "1 jour");
    // 65 minutes; the smaller unit is padded to two digits after hours or minutes, but not after
    // days, as in "3 h" above.
    EXPECT_EQ(DateTexts::duration(3900000, "fr"), "1 h 05 min");
    EXPECT_EQ(DateTexts::duration(249000, "en"), "4 min 09 s");
    EXPECT_EQ(DateTexts::duration(-5, "en"), "0 s");
    EXPECT_EQ(DateTexts::duration(1e300, "en"), "0 s");
}

namespace {
// Two empty but distinct types, since the registry ties a name to a C++ type.
struct MonsterForTest : platform::Sprite {};
struct BossForTest : MonsterForTest {};
}  // namespace

TEST(UtilsObjectTest, ProgramClassDomain) {
    auto& reg = platform::ClassRegistry::instance();
    reg.registerDefault<MonsterForTest>("test.sub::Monster", "platform::Sprite");
    // The superclass is given here in its dotted form; the last check expects it stored with the
    // double colon, which lets the walk find Monster's entry.
    reg.registerDefault<BossForTest>("test.sub::Boss", "test.sub.Monster");
    // Without a lookup argument the walk uses the registered classes.
    EXPECT_TRUE(UtilsObject::isSubclassOf("test.sub::Boss", "platform::Sprite"));
    EXPECT_TRUE(UtilsObject::isSubclassOf("test.sub::Boss", "test.sub::Monster"));
    EXPECT_FALSE(UtilsObject::isSubclassOf("test.sub::Monster", "test.sub::Boss"));
    EXPECT_FALSE(UtilsObject::isSubclassOf("test.sub::Unknown", "platform::Sprite"));
    BossForTest boss;
    EXPECT_EQ(UtilsObject::getClass(boss), "test.sub::Boss");
    // ASSERT and not EXPECT, because the next line follows this pointer.
    ASSERT_NE(ClassTools::classOf(boss), nullptr);
    EXPECT_EQ(ClassTools::classOf(boss)->superName, "test.sub::Monster");
}
