// ctest-label: replay
// The reader of the opponent's replay text: what the game writes reads back whole, and every damaged
// text is read as far as it is sound, each bad declaration or record skipped and counted under its
// reason, never a crash and never a class or package taken from the text.
#include <gtest/gtest.h>

#include "brast/lvld/replay/ReplayData.hpp"
#include "brast/lvld/replay/ReplayKinds.hpp"
#include "brast/lvld/replay/ReplayReader.hpp"

using brast::lvld::replay::ReplayAction;
using brast::lvld::replay::ReplayData;
using brast::lvld::replay::ReplayReader;
using Skip = ReplayReader::Skip;

namespace {

// Two bytes in UTF-8, so a cut made by bytes can fall inside it. Texts are built by joining with
// this string, never with a single char.
const std::string L = "\xC2\xA3";  // the sections' separator

ReplayReader::Rules rules() {
    ReplayReader::Rules r;
    // Columns and rows count whole cells, which the s, wd and wr records use. The c, m and d
    // records use a grid three times finer: 20 x 3 = 60 and 17 x 3 = 51 are the first positions
    // refused below.
    r.columns = 20;
    r.rows = 17;
    r.kinds = &brast::lvld::replay::ReplayKinds::table();
    return r;
}

}  // namespace

TEST(ReplayText, WhatTheBattleWritesReadsBackRecordByRecord) {
    ReplayData data;
    // The wave starts at tick 100 and the text holds ticks relative to it, counted from 1: 100 is
    // written as 1, 105 as 6 and 300 as 201.
    data.beginWave(100, "$Skeleton 12$SkullRed 13");
    data.write("c", 100, 59, 19, 12);
    data.write("m", 104, 58, 19, 12);
    EXPECT_TRUE(data.writeShot(105, 16, 5, 40));
    // A second shot from the same cell one tick later is refused and leaves no record, so the nine
    // writes give eight actions.
    EXPECT_FALSE(data.writeShot(106, 16, 5, 41));
    data.write("wd", 120, 17, 6, 30);
    data.write("d", 130, 52, 19, 12);
    // A declaration made in mid-wave goes to the front of the first section, so its id is known
    // before any record that uses it is read.
    data.declare("InvokedSpider", 50);
    data.write("c", 140, 40, 19, 50);
    data.write("wr", 200, 17, 6, 30);
    data.write("r", 300, 46, 49, 50);
    // The declarations take 17 + 12 + 12 = 41 bytes; the 42nd is only the first byte of the
    // separator.
    EXPECT_EQ(data.text().substr(0, 42), "$InvokedSpider 50$Skeleton 12$SkullRed 13" + L.substr(0, 1));
    const auto read = ReplayReader::read(data.text(), rules());
    // Ids 40 and 30 are never declared, yet nothing is skipped: the s, wd and wr records may carry
    // an undeclared id.
    EXPECT_EQ(read.skippedTotal(), 0u);
    EXPECT_EQ(read.declared.size(), 3u);
    EXPECT_EQ(read.declared.at(50), "InvokedSpider");
    ASSERT_EQ(read.actions.size(), 8u);
    EXPECT_EQ(read.actions[0], (ReplayAction{"c", 1, 59, 19, 12}));
    EXPECT_EQ(read.actions[2].toText(), "s 6 16 5 40");
    EXPECT_EQ(read.actions[7].toText(), "r 201 46 49 50");
    // InvokedSpider maps to mons_bossspider, so a package name can't be derived from the class
    // name.
    EXPECT_EQ(read.packages, (std::set<std::string>{"mons_bossspider", "mons_skeleton", "mons_skullred"}));
    // A wave where nothing happened: its declarations and the separator.
    data.beginWave(7, "$Skull 3");
    EXPECT_EQ(data.text(), "$Skull 3" + L);
    EXPECT_EQ(ReplayReader::read(data.text(), rules()).declared.size(), 1u);
    // Nothing is written outside a recorded wave.
    data.clear();
    data.write("m", 10, 1, 1, 3);
    EXPECT_EQ(data.text(), L);
}

TEST(ReplayText, TheWrittenTextStopsGrowingAtItsCap) {
    ReplayData data;
    data.beginWave(1, "$Skull 3");
    // Each record, "m 1 30 30 3$", is 12 bytes, so this many records exceed the cap even without
    // the declarations.
    const std::size_t n = ReplayData::MAX_TEXT_BYTES / 12 + 10;
    for (std::size_t k = 0; k < n; ++k) data.write("m", 1, 30, 30, 3);
    EXPECT_TRUE(data.cut());
    EXPECT_LE(data.text().size(), ReplayData::MAX_TEXT_BYTES);
    // No skips means the cap drops whole records: one cut in half would count as Malformed.
    EXPECT_EQ(ReplayReader::read(data.text(), rules()).skippedTotal(), 0u);
}

TEST(ReplayText, EachDamagedTextIsReadAsFarAsItIsSoundAndItsFaultsCounted) {
    // One sound declaration and one sound record at tick 1. Where a case appends to it and expects
    // one action left, that action is this record.
    const std::string good = "$Skeleton 12" + L + "c 1 59 19 12$";
    struct Case {
        const char* name;
        std::string text;
        Skip why;
        // Faults counted under the reason above, not the total of the case.
        std::size_t skipped;
        std::size_t actionsLeft;
        // Faults of other reasons that follow from it (a record of an id left out).
        std::size_t others = 0;
    };
    // Some results are less obvious. A negative sub-cell parses and is OutsideGrid, while "+5" is
    // Malformed. 2147483647 fits 32 signed bits but still exceeds the tick limit. Without a
    // separator no records are read, hence the extra fault from the unfinished or misplaced entry.
    // Text after a second separator is ignored, and an oversized text loses even its sound start.
    const std::vector<Case> cases = {
        {"unknown record kind", good + "x 2 58 19 12$", Skip::UnknownKind, 1, 1},
        {"a kind of many letters", good + "wdd 2 5 5 1$", Skip::UnknownKind, 1, 1},
        {"unknown monster class", "$Skeleton 12$system(rm) 13" + L + "c 1 59 19 12$c 1 59 19 13$",
         Skip::UnknownClass, 1, 1, 1},
        {"a class named in full", "$com.quorl.brast.lvld.sprites::Monster_Skull 13" + L, Skip::UnknownClass,
         1, 0},
        {"sub-cell outside the grid", good + "m 2 60 19 12$m 2 -1 0 12$m 2 0 51 12$", Skip::OutsideGrid, 3,
         1},
        {"cell outside the grid", good + "s 2 20 3 5$wd 2 3 17 5$wr 2 -1 0 5$", Skip::OutsideGrid, 3, 1},
        {"undeclared id", good + "m 2 58 19 99$d 3 58 19 0$", Skip::Undeclared, 2, 1},
        {"id declared twice", "$Skeleton 12$Skull 12" + L, Skip::Duplicate, 1, 0},
        {"cut text", "$Skeleton 12" + L + "c 1 59 19 12$m 2 5", Skip::Malformed, 1, 1},
        {"cut declarations", "$Skeleton 12$Sku", Skip::Sections, 1, 0, 1},
        {"no separator", "c 1 59 19 12$", Skip::Sections, 1, 0, 1},
        {"two separators", good + L + "m 2 58 19 12$", Skip::Sections, 1, 1},
        {"ticks going back", good + "m 0 58 19 12$", Skip::OutOfOrder, 1, 1},
        {"numbers that are not plain decimals", good + "m 0x2 58 19 12$m 2 5e1 19 12$m 2 +5 19 12$",
         Skip::Malformed, 3, 1},
        {"a number too long", good + "m 99999999999999999999 58 19 12$", Skip::Malformed, 1, 1},
        {"a tick past any wave", good + "m 2147483647 58 19 12$", Skip::Malformed, 1, 1},
        {"double blanks", good + "m  2 58 19 12$", Skip::Malformed, 1, 1},
        {"too many fields", good + "m 2 58 19 12 7$", Skip::Malformed, 1, 1},
        {"a declaration without id", "$Skeleton" + L, Skip::Malformed, 1, 0},
        {"a negative id", "$Skeleton -4" + L, Skip::Malformed, 1, 0},
        {"10 MB text", good + std::string(10 * 1024 * 1024, 'm'), Skip::TextTooLarge, 1, 0},
    };
    for (const auto& c : cases) {
        const auto read = ReplayReader::read(c.text, rules());
        EXPECT_EQ(read.skippedOf(c.why), c.skipped) << c.name;
        // The total catches a fault that is also counted under a second reason.
        EXPECT_EQ(read.skippedTotal(), c.skipped + c.others) << c.name;
        EXPECT_EQ(read.actions.size(), c.actionsLeft) << c.name;
        // The packages come only from the allowed table.
        for (const auto& p : read.packages) EXPECT_EQ(p.rfind("mons_", 0), 0u) << c.name << " " << p;
    }
}

TEST(ReplayText, TheCountsAreCapped) {
    std::string many = "$Skeleton 1";
    // Ids run from 1 to the limit plus 5, so five are over. Repeating the class Skull is fine, as
    // only a repeated id is a Duplicate.
    for (std::size_t k = 2; k <= ReplayReader::MAX_DECLARATIONS + 5; ++k)
        many += "$Skull " + std::to_string(k);
    many += L;
    // All records share tick 1: equal ticks are in order, only a lower one is OutOfOrder.
    for (std::size_t k = 0; k < ReplayReader::MAX_RECORDS + 7; ++k) many += "s 1 1 1 1$";
    const auto read = ReplayReader::read(many, rules());
    EXPECT_EQ(read.declared.size(), ReplayReader::MAX_DECLARATIONS);
    EXPECT_EQ(read.actions.size(), ReplayReader::MAX_RECORDS);
    // Surplus declarations and surplus records share one reason, hence the sum.
    EXPECT_EQ(read.skippedOf(Skip::TooMany), 5u + 7u);
    // A missing fifth field reads as 0 (an id no monster has); empty entries are left out.
    const auto bare = ReplayReader::read("$$Skull 4$" + L + "$$s 1 2 3$$", rules());
    EXPECT_EQ(bare.skippedTotal(), 0u);
    ASSERT_EQ(bare.actions.size(), 1u);
    EXPECT_EQ(bare.actions[0], (ReplayAction{"s", 1, 2, 3, 0}));
}
