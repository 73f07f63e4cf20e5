// ctest-label: render
#include "tools/TextTools.hpp"

#include <gtest/gtest.h>

#include "platform/display/Bitmap.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/render/Renderer.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tools/CachedTextClip.hpp"
#include "tools/ListenerMgr.hpp"

using platform::TextField;
using platform::TextFormat;
using tools::TextTools;

namespace {

// Covers the text helpers, from plain string and date formatting to the fitting of fonts to
// fields, button labels and text cached as a bitmap. The fitting tests measure real glyphs, so
// they check relations between sizes instead of fixed pixel values. This helper gives them a field
// of known width and a height of 40; the format is set before the text so that the text takes it.
std::shared_ptr<TextField> field(const std::string& text, double width, double size = 20) {
    auto tf = TextField::create();
    tf->setDefaultTextFormat(TextFormat(std::string("_sans"), size));
    tf->setText(text);
    tf->setWidth(width);
    tf->setHeight(40);
    return tf;
}

}  // namespace

TEST(TextTools, Texts) {
    EXPECT_EQ(TextTools::padText("ab", 4), "  ab");
    EXPECT_EQ(TextTools::padText("ab", 4, false), "ab  ");
    // Text longer than the requested width is returned whole, not cut.
    EXPECT_EQ(TextTools::padText("abcdef", 4), "abcdef");
    EXPECT_EQ(TextTools::padInt(7, 3), "007");
    // A half rounds up to 7 before the zeros are added.
    EXPECT_EQ(TextTools::padRounded(6.5, 3), "007");
    EXPECT_EQ(TextTools::numberToString(2.5, 2), "2.50");
    EXPECT_EQ(TextTools::numberToString(3, 2), "3.00");
    // With no decimals the separator is still written. Turning the last argument off, as in the
    // next line, gives a whole number without separator or zeros.
    EXPECT_EQ(TextTools::numberToString(3, 0), "3.");
    EXPECT_EQ(TextTools::numberToString(3, 2, ",", false), "3");
    EXPECT_EQ(TextTools::numberToString(1.236, 2, ","), "1,24");
    // A CR LF pair becomes one escaped line break, not two. A lone CR or LF is escaped the same
    // way, while existing backslashes are left alone.
    EXPECT_EQ(TextTools::stringToSlashedPHPString(std::string("a\r\nb")), "a\\\nb");
    EXPECT_EQ(TextTools::stringToSlashedPHPString(std::string("say \"hi\"\rx\ny")),
              "say \\\"hi\\\"\\\nx\\\ny");
    EXPECT_EQ(TextTools::stringToSlashedPHPString(std::string("a\\b")), "a\\b");
    EXPECT_EQ(TextTools::stringToSlashedPHPString(std::nullopt), std::nullopt);
    EXPECT_EQ(TextTools::doubleBackslashes("a\\b"), "a\\\\b");
    EXPECT_EQ(TextTools::stringToMailToBody("a b\nc"), "a%20b%0D%0Ac");
    EXPECT_EQ(TextTools::stringNoSpaces(" a b "), "ab");
}

TEST(TextTools, DateFormatterKeepsItsFirstLocale) {
    const test_support::StaticStateReset clean;
    // Noon UTC keeps the local date on 1 January for zones from 12 hours behind to 11 hours ahead,
    // which the month and day checks rely on.
    const double ms = 1767225600000.0 + 12 * 3600000.0;  // 1 January 2026, noon UTC
    const std::string fr = TextTools::getDateStringFormat3From(ms, "fr");
    EXPECT_NE(fr.find("janv."), std::string::npos) << fr;
    const std::string en = TextTools::getDateStringFormat3From(ms, "en", true);
    // English is asked for, but the formatter made by the first call is shared and keeps its
    // French month names until it is reset.
    EXPECT_NE(en.find("janv."), std::string::npos) << en;
    // The third argument adds the seconds, which brings the second colon.
    EXPECT_EQ(std::count(en.begin(), en.end(), ':'), 2);
    TextTools::resetDateFormatter();
    EXPECT_NE(TextTools::getDateStringFormat3From(ms, "en").find("Jan"), std::string::npos);
    const std::string f2 = TextTools::getDateStringFormat2From(ms, true);
    EXPECT_EQ(f2.substr(0, 6), "01/01/");
}

TEST(TextTools, FittingShrinksTheFontWithRealMetrics) {
    // Already 2 or more narrower than the field: nothing changes, not even y.
    auto roomy = field("Gold", 200);
    roomy->setY(10.3);
    TextTools::fitWidth(roomy.get());
    EXPECT_EQ(roomy->getTextFormat().size, 20);
    EXPECT_DOUBLE_EQ(roomy->y(), 10.3);

    // Too narrow: the size steps down until the text fits with a margin of 2, y moves 0.7 a step.
    auto tight = field("Victory is ours", 100);
    tight->setY(10);
    const double before = tight->textWidth();
    // Makes sure the text really is too wide with this machine's font; otherwise the shrinking
    // below would not be tested.
    ASSERT_GT(before + 2, 100);
    TextTools::fitWidth(tight.get());
    const double size = *tight->getTextFormat().size;
    EXPECT_LT(size, 20);
    EXPECT_LE(tight->textWidth() + 2, 100);
    const int steps = 20 - static_cast<int>(size);
    // The shift is summed over the steps and rounded once at the end. Shrinking from 20 to 16
    // takes 4 steps, so y goes from 10 to 12.8 and ends at 13.
    EXPECT_DOUBLE_EQ(tight->y(), std::floor(10 + 0.7 * steps + 0.5));
    // One size larger would not have fitted.
    auto check = field("Victory is ours", 100, size + 1);
    EXPECT_GT(check->textWidth() + 2, 100);

    // Too narrow at size 4 already: only y is rounded.
    auto tiny = field("Victory is ours", 10, 4);
    tiny->setY(3.6);
    TextTools::fitWidth(tiny.get());
    EXPECT_EQ(tiny->getTextFormat().size, 4);
    EXPECT_DOUBLE_EQ(tiny->y(), 4);

    // Height: shrinks until height >= text height + 2 + 0.26 * size.
    auto tall = field("Line one\nLine two\nLine three", 300, 20);
    TextTools::fitHeight(tall.get());
    const double hs = *tall->getTextFormat().size;
    EXPECT_LT(hs, 20);
    // The room needed depends on the font size too: at size 10 it is the text height plus 2 + 2.6.
    EXPECT_GE(tall->height(), tall->textHeight() + 2 + 0.26 * hs);
    // A null field is accepted and ignored, so callers may pass the result of a failed lookup.
    TextTools::fitWidth(nullptr);
    TextTools::fitHeight(nullptr);
}

TEST(TextTools, ButtonLabelsAndFontSuffixes) {
    // Each state gets its own pair of fields, so a label change has to reach all of the states
    // separately.
    auto makeState = [] {
        auto s = std::make_shared<platform::Sprite>();
        auto label = field("old", 60);
        label->setName("label");
        auto lvl = field("1", 60);
        lvl->setName("txtLvl");
        s->addChild(label);
        s->addChild(lvl);
        return s;
    };
    auto up = makeState(), over = makeState(), down = makeState();
    platform::SimpleButton b(up, over, down, up);
    // The last argument limits the change to fields of that name. The new label is too long for
    // 60, so its font shrinks, while the level field keeps its text and size.
    TextTools::setButtonLabel(b, std::string("A long label that will not fit"), std::string("label"));
    for (auto& s : {up, over, down}) {
        auto label = s->getChildByNameAs<TextField>("label");
        auto lvl = s->getChildByNameAs<TextField>("txtLvl");
        EXPECT_EQ(label->text(), "A long label that will not fit");
        EXPECT_LT(*label->getTextFormat().size, 20);
        EXPECT_EQ(lvl->text(), "1");
        EXPECT_EQ(*lvl->getTextFormat().size, 20);
    }
    // Without a name the text goes to the other fields as well, so the level is emptied too.
    TextTools::setButtonLabel(b, std::string(""));
    EXPECT_EQ(down->getChildByNameAs<TextField>("txtLvl")->text(), "");

    TextTools::addFontSuffixButton(b);
    TextTools::addFontSuffixButton(b);  // never twice
    EXPECT_EQ(up->getChildByNameAs<TextField>("label")->getTextFormat().font, "_sans--2");
    // The default format has to carry the suffix too, because text set later takes its font from
    // there.
    EXPECT_EQ(up->getChildByNameAs<TextField>("label")->defaultTextFormat().font, "_sans--2");
    TextTools::setFontTree(*up, "Galdrun Title");
    EXPECT_EQ(up->getChildByNameAs<TextField>("txtLvl")->getTextFormat().font, "Galdrun Title");
}

TEST(CachedTextClip, RedrawsOnlyWhenTheTextChanges) {
    auto parent = std::make_shared<platform::Sprite>();
    auto clip = std::make_shared<platform::Sprite>();
    auto tf = field("100", 80);
    tf->setAutoSize(platform::TextFieldAutoSize::LEFT);
    clip->addChild(tf);
    platform::GlowFilter glow;
    glow.strength = 1;
    glow.blurX = glow.blurY = 10;
    clip->setFilters({glow});
    clip->setX(40);
    // The empty sprite puts the clip at index 1, so the check below can tell taking the clip's
    // place from being inserted at the front.
    parent->addChild(std::make_shared<platform::Sprite>());
    parent->addChild(clip);

    // Construction does visible work: it doubles the glow strength from 1 to 2, cuts its blur from
    // 10 to 7, draws the first bitmap and swaps it for the clip in the parent.
    auto cached = std::make_shared<tools::CachedTextClip>(clip, tf, true, true);
    const auto g = std::get<platform::GlowFilter>(clip->filters()[0]);
    EXPECT_DOUBLE_EQ(g.strength, 2);
    EXPECT_DOUBLE_EQ(g.blurX, 7);
    EXPECT_DOUBLE_EQ(g.blurY, 7);
    ASSERT_TRUE(cached->bmp());
    EXPECT_EQ(cached->drawCount(), 1);
    EXPECT_EQ(clip->parent(), nullptr);  // the bitmap took its place
    EXPECT_EQ(parent->getChildIndex(cached->bmp().get()), 1);
    EXPECT_EQ(cached->bmp()->x(), 40);
    auto first = cached->bmp()->bitmapData();
    // The mask picks the alpha channel and false asks for pixels that differ from 0, so this is
    // the width of what was actually drawn.
    EXPECT_GT(first->getColorBoundsRect(0xFF000000u, 0, false).width, 10);

    cached->setText("100");
    // The same text keeps the existing bitmap. A different one draws a new bitmap and disposes the
    // old, so pixel data taken from the clip must not be kept across a change of text.
    EXPECT_EQ(cached->drawCount(), 1);
    EXPECT_FALSE(first->disposed());
    cached->setText("250");
    EXPECT_EQ(cached->drawCount(), 2);
    EXPECT_TRUE(first->disposed());
    EXPECT_NE(cached->bmp()->bitmapData(), first);

    // Watching: a player's change of the field redraws.
    tf->setType(platform::TextFieldType::INPUT);
    // The field was made an input field first, so this edit counts as typed by the player. The
    // change event it sends triggers the redraw, with no call to the cached clip.
    tf->typeText("9");
    EXPECT_EQ(cached->drawCount(), 3);
    auto bmp = cached->bmp();
    auto last = bmp->bitmapData();
    // Destroying frees the pixels and stops watching the field, but leaves the bitmap object in
    // its parent; taking it off the display is up to the caller.
    cached->destroy();
    EXPECT_TRUE(last->disposed());
    EXPECT_EQ(bmp->parent(), parent.get());
    EXPECT_FALSE(tools::ListenerMgr::gI().hasListenersOfType(tf, platform::Event::CHANGE));
    tf->typeText("1");  // no longer watched
}
