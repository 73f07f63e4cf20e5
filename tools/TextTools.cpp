/*
 * Formats numbers and dates, escapes strings, and adjusts text fields inside display trees. The
 * display methods share two walkers: one applies a function to the text fields of a tree,
 * optionally only those with a given name, and the other applies a function to a button's distinct
 * states. Button methods combine them, running a tree operation on each state. The only state kept
 * between calls is the language chosen by the first format 3 date, which holds until
 * resetDateFormatter().
 */
#include "tools/TextTools.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "tools/Tools.hpp"
#include "utils/Rounding.hpp"

namespace tools {

using platform::DisplayObject;
using platform::TextField;
using utils::Rounding;

namespace {

// The kept date formatter: the locale of the first call.
std::optional<std::string> FORMATDATE3;

std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::tm localTime(double ms) {
    // Floor rather than a plain cast keeps times before the epoch in the right second: -1 ms
    // belongs to second -1, while truncation would give 0.
    std::time_t t = static_cast<std::time_t>(std::floor(ms / 1000.0));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Continues after the inserted text, so a replacement that contains `from` is not matched
        // again; doubling backslashes would otherwise never end.
        pos += to.size();
    }
    return s;
}

void eachField(DisplayObject& root, const std::optional<std::string>& name,
               const std::function<void(TextField&)>& fn) {
    Tools::visitTree(root, {}, [&](DisplayObject& d, std::any&) {
        if (auto* tf = dynamic_cast<TextField*>(&d); tf && (!name || tf->name() == *name)) fn(*tf);
    });
}

// The up, over and down states, each object once even when states share it.
void eachState(platform::SimpleButton& b, const std::function<void(DisplayObject&)>& fn) {
    const DisplayObject* seen[3] = {nullptr, nullptr, nullptr};
    int n = 0;
    for (const auto* s : {&b.upState(), &b.overState(), &b.downState()}) {
        // Skips missing states and objects already handled. Without this, a shared state would be
        // centred several times and its fields would move down each time.
        if (!*s || std::find(seen, seen + n, s->get()) != seen + n) continue;
        seen[n++] = s->get();
        fn(**s);
    }
}

double sizeOf(const TextField& tf) {
    return tf.getTextFormat().size.value_or(12);
}

void setSize(TextField& tf, double size) {
    platform::TextFormat f;
    f.size = size;
    tf.setTextFormat(f);
}

}  // namespace

// Width is compared with the layout's character count, not the byte size. Text already at or over
// the width is returned whole, never cut.
std::string TextTools::padText(const std::string& text, int width, bool onTheLeft) {
    const int len = platform::TextFieldLayout::charCount(text);
    if (len >= width) return text;
    const std::string pad(static_cast<size_t>(width - len), ' ');
    return onTheLeft ? pad + text : text + pad;
}

std::string TextTools::padInt(long long n, int width) {
    std::string s = std::to_string(n);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    return s;
}

std::string TextTools::padRounded(double v, int width) {
    return padInt(static_cast<long long>(Rounding::round(v)), width);
}

std::string TextTools::numberToString(double value, int decimals, const std::string& separator,
                                      bool keepZeros) {
    // Scale for rounding to `decimals` places: 2 gives 100, so 3.14159 becomes 314 / 100 = 3.14.
    const double m = static_cast<double>(static_cast<long long>(std::pow(10.0, decimals)));
    value = Rounding::round(value * m) / m;
    const double w = std::floor(value);
    std::string frac;
    if (value == w) {
        // keepZeros is consulted for whole values only: 3 with two decimals gives "3" without it
        // and "3.00" with it, while 2.5 gives "2.50" either way.
        if (!keepZeros) return Tools::numberText(w);
        frac = separator;
    } else {
        // The fraction's own text without its leading "0.".
        const std::string f = Tools::numberText(Rounding::round((value - w) * m) / m);
        frac = separator + (f.size() > 2 ? f.substr(2) : std::string());
    }
    // The wanted length counts the separator, as `frac` already starts with it: ".5" is filled up
    // to ".50" for two decimals.
    const size_t want = static_cast<size_t>(std::max(0, decimals)) + separator.size();
    if (frac.size() < want) frac.append(want - frac.size(), '0');
    return Tools::numberText(w) + frac;
}

std::string TextTools::getDateString() {
    return getDateStringFrom(static_cast<double>(std::time(nullptr)) * 1000.0);
}

std::string TextTools::getDateStringFrom(double ms) {
    const std::tm tm = localTime(ms);
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return std::string(days[tm.tm_wday]) + " " + months[tm.tm_mon] + " " + std::to_string(tm.tm_mday) + " " +
           std::to_string(tm.tm_year + 1900) + " " + two(tm.tm_hour) + ":" + two(tm.tm_min);
}

std::string TextTools::getDateStringFormat2From(double ms, bool dayFirst) {
    const std::tm tm = localTime(ms);
    // tm_mon counts from 0, hence the added 1; tm_year counts from 1900.
    const std::string d = two(tm.tm_mday), mo = two(tm.tm_mon + 1);
    return (dayFirst ? d + "/" + mo : mo + "/" + d) + "/" + std::to_string(tm.tm_year + 1900) + " - " +
           two(tm.tm_hour) + ":" + two(tm.tm_min);
}

std::string TextTools::getDateStringFormat3From(double ms, const std::string& locale, bool withSeconds) {
    // rfind at position 0 is a prefix test, so "fr" and "fr_CA" both choose French and any other
    // locale English. Once this is set, the `locale` argument has no effect.
    if (!FORMATDATE3) FORMATDATE3 = locale.rfind("fr", 0) == 0 ? "fr" : "en";
    const std::tm tm = localTime(ms);
    std::string date;
    // The medium date style without the day of the week.
    if (*FORMATDATE3 == "fr") {
        static const char* months[] = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                                       "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
        date = std::to_string(tm.tm_mday) + " " + months[tm.tm_mon] + " " + std::to_string(tm.tm_year + 1900);
    } else {
        static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        date = std::string(months[tm.tm_mon]) + " " + std::to_string(tm.tm_mday) + ", " +
               std::to_string(tm.tm_year + 1900);
    }
    std::string time = two(tm.tm_hour) + ":" + two(tm.tm_min);
    if (withSeconds) time += ":" + two(tm.tm_sec);
    return date + " " + time;
}

void TextTools::resetDateFormatter() {
    FORMATDATE3.reset();
}

std::string TextTools::doubleBackslashes(const std::string& text) {
    return replaceAll(text, "\\", "\\\\");
}

std::optional<std::string> TextTools::stringToSlashedPHPString(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string s = replaceAll(*text, "\"", "\\\"");
    // Pairs are reduced to "\n" before single characters are handled; otherwise one "\r\n" would
    // become two escaped breaks. Each break ends up as a backslash followed by a real newline.
    s = replaceAll(s, "\r\n", "\n");
    s = replaceAll(s, "\n", "\\\n");
    s = replaceAll(s, "\r", "\\\n");
    return s;
}

std::string TextTools::stringToMailToBody(const std::string& text) {
    // A line break in a mailto body is written as an encoded CR LF pair, so one "\n" becomes
    // %0D%0A.
    return replaceAll(replaceAll(text, "\n", "%0D%0A"), " ", "%20");
}

std::string TextTools::stringNoSpaces(const std::string& text) {
    std::string s = text;
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

void TextTools::centerVerticallyOnce(TextField& tf, double ratio) {
    const double th = tf.textHeight(), h = tf.height();
    // The shift is relative to the current y, so a second call moves the field again. A height of
    // 40 with text 20 high and ratio 0.5 moves it down by 10. Text as tall as the field or taller
    // leaves it in place.
    if (th < h) tf.setY(tf.y() + Rounding::round((h - th) * ratio));
}

void TextTools::centerTextsVertically(DisplayObject& o) {
    eachField(o, std::nullopt, [](TextField& tf) { centerVerticallyOnce(tf, 0.5); });
}

void TextTools::centerButtonTexts(platform::SimpleButton& b) {
    eachState(b, [](DisplayObject& s) { centerTextsVertically(s); });
}

void TextTools::fitWidth(TextField* tf) {
    // A null field is ignored, and one that already fits returns here with its y untouched, even a
    // fractional one. The text needs 2 units of spare width.
    if (!tf || tf->width() >= tf->textWidth() + 2) return;
    double size = sizeOf(*tf);
    while (tf->width() < tf->textWidth() + 2 && size > 4) {
        // The cast drops any fraction before stepping down, so 13.5 goes to 12. Sizes of 4 or less
        // are not reduced further, so very long text can remain too wide.
        size = static_cast<int>(size) - 1;
        setSize(*tf, size);
        // Lowers the field a little for each size step. Three steps from y 10 reach 12.1, which
        // the final rounding turns into 12.
        tf->setY(tf->y() + 0.7);
    }
    tf->setY(Rounding::round(tf->y()));
}

void TextTools::fitHeight(TextField* tf) {
    if (!tf) return;
    double size = sizeOf(*tf);
    if (tf->height() >= tf->textHeight() + 2 + 0.26 * size) return;
    // The spare height depends on the font size and shrinks with it: 2 + 5.2 at size 20, 2 + 2.6
    // at size 10. It is therefore recomputed on each pass.
    while (tf->height() < tf->textHeight() + 2 + 0.26 * size && size > 4) {
        size = static_cast<int>(size) - 1;
        setSize(*tf, size);
        tf->setY(tf->y() + 0.7);
    }
    tf->setY(Rounding::round(tf->y()));
}

void TextTools::setTextTree(DisplayObject& c, const std::string& text,
                            const std::optional<std::string>& fieldName) {
    eachField(c, fieldName, [&text](TextField& tf) { tf.setText(text); });
}

void TextTools::fitWidthTree(DisplayObject& c, const std::optional<std::string>& fieldName) {
    eachField(c, fieldName, [](TextField& tf) { fitWidth(&tf); });
}

void TextTools::setFontTree(DisplayObject& o, const std::string& font) {
    eachField(o, std::nullopt, [&font](TextField& tf) {
        platform::TextFormat f;
        f.font = font;
        tf.setTextFormat(f);
        // setTextFormat covers the text present now; the default format carries the font over to
        // text set later.
        tf.setDefaultTextFormat(f);
    });
}

void TextTools::applyGameFont(DisplayObject& o) {
    Tools::visitTree(o, {}, [](DisplayObject& d, std::any&) {
        auto setOn = [](DisplayObject& root) {
            eachField(root, std::nullopt, [](TextField& tf) {
                platform::TextFormat f;
                // The field's bold flag is read before the new format is applied. `f` sets nothing
                // but the font, and a field without a bold value counts as not bold.
                f.font = tf.getTextFormat().bold.value_or(false) ? GAME_TITLE_FONT : GAME_FONT;
                tf.setTextFormat(f);
                tf.setDefaultTextFormat(f);
            });
        };
        if (auto* b = dynamic_cast<platform::SimpleButton*>(&d))
            eachState(*b, [&](DisplayObject& s) { applyGameFont(s); });
        else if (dynamic_cast<TextField*>(&d))
            setOn(d);
    });
}

void TextTools::addFontSuffixTree(DisplayObject& o, const std::optional<std::string>& baseFont,
                                  const std::string& suffix) {
    eachField(o, std::nullopt, [&](TextField& tf) {
        const auto& current = tf.getTextFormat().font;
        // The field's own font takes precedence; baseFont only fills in when its format names
        // none.
        std::string font = current ? *current : baseFont.value_or("");
        // Keeps repeated calls from stacking suffixes: with "--2", "Text" becomes "Text--2" and
        // then stays so.
        if (!(font.size() > suffix.size() && font.find(suffix) != std::string::npos)) font += suffix;
        platform::TextFormat f;
        f.font = font;
        tf.setTextFormat(f);
        tf.setDefaultTextFormat(f);
    });
}

void TextTools::addFontSuffixButton(platform::SimpleButton& b) {
    eachState(b, [](DisplayObject& s) { addFontSuffixTree(s, std::nullopt); });
}

void TextTools::setButtonLabel(platform::SimpleButton& b, const std::optional<std::string>& text,
                               const std::optional<std::string>& fieldName,
                               const std::optional<std::string>& font, bool fit) {
    // The order matters: font and text both change the text's width, so fitting comes last. With
    // `fit` set, fields are fitted even when no new text is given.
    if (font) addFontSuffixButton(b);
    if (text) eachState(b, [&](DisplayObject& s) { setTextTree(s, *text, fieldName); });
    if (fit) eachState(b, [&](DisplayObject& s) { fitWidthTree(s, fieldName); });
}

}  // namespace tools
