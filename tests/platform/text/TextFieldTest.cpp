// ctest-label: render
#include "platform/text/TextField.hpp"

#include <gtest/gtest.h>

#include "platform/events/KeyboardEvent.hpp"
#include "platform/text/FontRegistry.hpp"

using platform::TextField;
using platform::TextFieldAutoSize;
using platform::TextFormat;

namespace {

std::shared_ptr<TextField> field(const std::string& text, double size = 20, const char* font = "_sans") {
    auto tf = TextField::create();
    tf->setDefaultTextFormat(TextFormat(std::string(font), size));
    tf->setText(text);
    return tf;
}

}  // namespace

TEST(TextField, MetricsComeFromTheFont) {
    auto tf = field("Hello towers");
    const double w = tf->textWidth(), h = tf->textHeight();
    EXPECT_GT(w, 80);
    EXPECT_LT(w, 160);
    EXPECT_GT(h, 18);
    EXPECT_LT(h, 30);
    // Twice the size, about twice the width (no hinting: metrics scale).
    auto big = field("Hello towers", 40);
    EXPECT_NEAR(big->textWidth() / w, 2.0, 0.02);
    // Longer text is wider; empty text measures 0.
    EXPECT_GT(field("Hello towers!!")->textWidth(), w);
    EXPECT_EQ(field("")->textWidth(), 0);
    EXPECT_EQ(field("")->textHeight(), 0);
    // Line breaks: "\r", "\n" and "\r\n" each start a line.
    auto lines = field("a\rb\nc\r\nd");
    EXPECT_EQ(lines->numLines(), 4);
    EXPECT_NEAR(lines->textHeight(), 4 * h, 4);
    // The game's title font is its own, narrower than the device font at the same size.
    auto title = field("Hello towers", 20, "Galdrun Title");
    EXPECT_NE(title->textWidth(), w);
    EXPECT_EQ(platform::FontRegistry::gI().resolve("Galdrun Title--2").family, "DejaVu Sans Condensed");
    EXPECT_EQ(platform::FontRegistry::gI().resolve("_sans").family, "DejaVu Sans");
}

TEST(TextField, AutoSizeAddsTheGutterAndKeepsItsAnchor) {
    auto tf = field("Gold 1234");
    tf->setX(100);
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    EXPECT_DOUBLE_EQ(tf->fieldWidth(), tf->textWidth() + 4);
    EXPECT_DOUBLE_EQ(tf->fieldHeight(), tf->textHeight() + 4);
    EXPECT_DOUBLE_EQ(tf->x(), 100);
    EXPECT_DOUBLE_EQ(tf->width(), tf->fieldWidth());

    auto c = field("x");
    c->setWidth(200);
    c->setX(100);
    c->setAutoSize(TextFieldAutoSize::CENTER);
    const double centre = 100 + 100;
    EXPECT_NEAR(c->x() + c->fieldWidth() / 2, centre, 1e-9);
    c->setText("a much longer text");
    EXPECT_NEAR(c->x() + c->fieldWidth() / 2, centre, 1e-9);

    auto r = field("x");
    r->setWidth(200);
    r->setAutoSize(TextFieldAutoSize::RIGHT);
    EXPECT_NEAR(r->x() + r->fieldWidth(), 200, 1e-9);

    // Wrapped text keeps its width and grows down.
    auto wrap = field("one two three four five six seven eight nine ten");
    wrap->setWidth(100);
    wrap->setWordWrap(true);
    wrap->setAutoSize(TextFieldAutoSize::LEFT);
    EXPECT_DOUBLE_EQ(wrap->fieldWidth(), 100);
    EXPECT_GT(wrap->numLines(), 2);
    EXPECT_LE(wrap->textWidth(), 96);
    EXPECT_DOUBLE_EQ(wrap->fieldHeight(), wrap->textHeight() + 4);
}

TEST(TextField, FormatsCurrentAndDefault) {
    auto tf = field("abc", 20);
    TextFormat red;
    red.color = 0xFF0000;
    red.size = 30;
    tf->setTextFormat(red);
    EXPECT_EQ(tf->getTextFormat().size, 30);
    EXPECT_EQ(tf->getTextFormat().font, "_sans");  // unset fields keep their values
    const double wide = tf->textWidth();
    // New text takes the default format again.
    tf->setText("abc");
    EXPECT_EQ(tf->getTextFormat().size, 20);
    EXPECT_LT(tf->textWidth(), wide);
    EXPECT_EQ(tf->getTextFormat().color, 0u);
    tf->setTextColor(0x00FF00);
    EXPECT_EQ(tf->textColor(), 0x00FF00u);
}

TEST(TextField, InputFieldsFilterAndMask) {
    auto tf = field("");
    tf->setType(platform::TextFieldType::INPUT);
    tf->setRestrict(std::string("0-9a-c"));
    tf->setMaxChars(5);
    int changes = 0;
    auto onChange = platform::makeListener([&changes](platform::Event&) { ++changes; });
    tf->addEventListener(platform::Event::CHANGE, onChange);
    tf->typeText("1x2ab-cd99");
    EXPECT_EQ(tf->text(), "12abc");  // filtered, then capped at 5
    EXPECT_EQ(tf->caretIndex(), 5);
    EXPECT_EQ(changes, 1);
    tf->pressKey(platform::Keyboard::LEFT);
    tf->pressKey(platform::Keyboard::BACKSPACE);
    EXPECT_EQ(tf->text(), "12ac");
    tf->pressKey(platform::Keyboard::HOME);
    tf->pressKey(platform::Keyboard::DELETE);
    EXPECT_EQ(tf->text(), "2ac");
    EXPECT_EQ(changes, 3);
    // Key events reaching the field type into it.
    platform::KeyboardEvent k(platform::KeyboardEvent::KEY_DOWN, true, false, '7', '7');
    tf->dispatchEvent(k);
    EXPECT_EQ(tf->text(), "72ac");
    // Code setting the text sends no change; a dynamic field takes no input.
    tf->setText("zzz");
    EXPECT_EQ(changes, 4);
    tf->setType(platform::TextFieldType::DYNAMIC);
    tf->typeText("1");
    EXPECT_EQ(tf->text(), "zzz");

    struct Case {
        const char* restrict;
        char ch;
        bool ok;
    } cases[] = {{"^0-9", '5', false}, {"^0-9", 'a', true}, {"A-Z^Q", 'Q', false}, {"A-Z^Q", 'R', true},
                 {"\\-", '-', true},   {"\\^a", '^', true}, {"", 'a', false},      {"a\\-z", 'b', false}};
    for (const auto& c : cases) {
        tf->setRestrict(std::string(c.restrict));
        EXPECT_EQ(tf->acceptsChar(static_cast<uint32_t>(c.ch)), c.ok) << c.restrict << " " << c.ch;
    }
    tf->setRestrict(std::nullopt);
    EXPECT_TRUE(tf->acceptsChar('%'));

    // A password shows one mask character per character: measured as the masks.
    auto pw = field("wwwwww");
    auto masked = field("wwwwww");
    masked->setDisplayAsPassword(true);
    EXPECT_EQ(masked->text(), "wwwwww");
    EXPECT_NEAR(masked->textWidth(), field("******")->textWidth(), 1e-9);
    EXPECT_NE(masked->textWidth(), pw->textWidth());
}
