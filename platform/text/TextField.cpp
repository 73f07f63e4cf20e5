/*
 * Keeps a text box's content as UTF-8 bytes, with caret and selection counted in code points,
 * edits it from key and mouse events and draws it with cairo. Measurements come from a layout
 * object that syncLayout() feeds with the current text, format and wrap width before it is read.
 * Text edits end in changed(), which pulls indices back into range, refits the box and bumps the
 * version the renderer reads. Keys pass through onKeyDown() to typeText() or pressKey(); those
 * player edits finish with a CHANGE event, while edits such as setText() dispatch none here.
 */
#include "platform/text/TextField.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/display/ClassRegistry.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/FocusEvent.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/MouseEvent.hpp"

namespace platform {

namespace {

// The lambda is there for its side effect: initialising this constant registers the class, and the
// constructor mentions the constant so that it counts as used.
const bool registered = [] {
    ClassRegistry::instance().registerDefault<TextField>("platform::TextField",
                                                         "platform::InteractiveObject");
    return true;
}();

// Picks the sequence length from the size of the code point, then spreads its bits over the bytes,
// six per continuation byte: 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC. A value of 0x110000
// or more gives an empty string.
std::string encodeUtf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x110000) {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return s;
}

// Code points of a UTF-8 text; malformed bytes are taken one by one.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length: 110 means two bytes, 1110 three and 11110
        // four. Other bytes from 0x80 up stand alone.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the text must not read past it, so a final lone 0xC3
        // comes out as code point 0xC3.
        if (i + n > s.size()) n = 1;
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Clamping has to precede the cast, because converting a double outside the byte range is
// undefined: 300 gives 255 and -20 gives 0.
uint8_t channel(double v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}

// A colour under a colour transform, and the alpha of an opaque fill under it.
uint32_t transformRgb(uint32_t rgb, const ColorTransform& ct) {
    // Each channel is scaled first and offset second, so 200 with multiplier 0.5 and offset 30
    // becomes 130.
    return (uint32_t(channel(((rgb >> 16) & 255) * ct.redMultiplier + ct.redOffset)) << 16) |
           (uint32_t(channel(((rgb >> 8) & 255) * ct.greenMultiplier + ct.greenOffset)) << 8) |
           uint32_t(channel((rgb & 255) * ct.blueMultiplier + ct.blueOffset));
}

// The alpha offset is on the 0 to 255 scale, hence the detour through 255: an alpha of 1 with
// multiplier 0.5 and offset 0 gives 127.5 / 255 = 0.5.
double transformAlpha(double a, const ColorTransform& ct) {
    return std::clamp((a * 255 * ct.alphaMultiplier + ct.alphaOffset) / 255.0, 0.0, 1.0);
}

void setRgb(cairo_t* cr, uint32_t rgb, double a) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
                          a);
}

}  // namespace

TextField::TextField() {
    (void)registered;
    defaultFormat_ = TextFormat::defaults();
    format_ = defaultFormat_;
    // The listeners live on this object only and die with it.
    keyListener_ = makeListener([this](Event& e) { onKeyDown(e); });
    mouseListener_ = makeListener([this](Event& e) { onMouseDown(e); });
    // Focus decides whether the caret and the selection band are drawn, so gaining or losing it
    // must bump the version although the text is the same.
    focusInListener_ = makeListener([this](Event&) {
        focused_ = true;
        ++version_;
    });
    focusOutListener_ = makeListener([this](Event&) {
        focused_ = false;
        ++version_;
    });
    addEventListener(KeyboardEvent::KEY_DOWN, keyListener_);
    addEventListener(MouseEvent::MOUSE_DOWN, mouseListener_);
    addEventListener(FocusEvent::FOCUS_IN, focusInListener_);
    addEventListener(FocusEvent::FOCUS_OUT, focusOutListener_);
}

TextField::~TextField() = default;

// Either source is enough: the flag kept by the focus listeners, or the stage naming this object
// as its focus. A field without a stage relies on the flag alone.
bool TextField::hasFocus() const {
    if (focused_) return true;
    const Stage* s = stage();
    return s && s->focus().get() == this;
}

int TextField::length() const {
    return TextFieldLayout::charCount(text_);
}

// Common tail of the edits that can alter metrics. Indices are clamped against the new length, and
// the box is refitted before the scroll position is clamped, because maxScrollV() depends on the
// box height.
void TextField::changed() {
    ++version_;
    const int n = length();
    caret_ = std::clamp(caret_, 0, n);
    selBegin_ = std::clamp(selBegin_, 0, n);
    selEnd_ = std::clamp(selEnd_, 0, n);
    applyAutoSize();
    scrollV_ = std::clamp(scrollV_, 1, maxScrollV());
}

// The mask has one asterisk per code point, so character indices mean the same in the masked
// layout as in text_. The wrap width leaves out both gutters: a box 100 wide wraps at 96.
void TextField::syncLayout() const {
    // Called by every metric read: the text is handed over without a copy unless it is masked.
    if (password_)
        layout_.set(std::string(static_cast<size_t>(length()), '*'), format_, wordWrap_,
                    fieldWidth_ - 2 * GUTTER);
    else
        layout_.set(text_, format_, wordWrap_, fieldWidth_ - 2 * GUTTER);
}

void TextField::setText(const std::string& t) {
    text_ = t;
    format_ = defaultFormat_;
    changed();
}

void TextField::appendText(const std::string& t) {
    text_ += t;
    changed();
}

// Clamping begin first and then end to [begin, n] turns a reversed range into an insertion at
// begin. Caret and selection are not moved along with the text, only clamped by changed().
void TextField::replaceText(int begin, int end, const std::string& t) {
    const int n = length();
    begin = std::clamp(begin, 0, n);
    end = std::clamp(end, begin, n);
    const size_t b = TextFieldLayout::byteOffset(text_, begin), e = TextFieldLayout::byteOffset(text_, end);
    text_ = text_.substr(0, b) + t + text_.substr(e);
    changed();
}

double TextField::textWidth() const {
    syncLayout();
    return layout_.textWidth();
}

double TextField::textHeight() const {
    syncLayout();
    return layout_.textHeight();
}

int TextField::numLines() const {
    syncLayout();
    return std::max(1, layout_.numLines());
}

// Divides by the scale to get the box's own width: 200 at a scale of 2 stores 100. A scale of
// practically zero counts as 1 to avoid the division. With auto size on and no word wrap,
// changed() replaces the stored width with that of the text.
void TextField::setWidth(double v) {
    const double sx = std::abs(scaleX()) > 1e-12 ? std::abs(scaleX()) : 1.0;
    fieldWidth_ = std::max(0.0, v / sx);
    changed();
}

void TextField::setHeight(double v) {
    const double sy = std::abs(scaleY()) > 1e-12 ? std::abs(scaleY()) : 1.0;
    fieldHeight_ = std::max(0.0, v / sy);
    changed();
}

void TextField::setWordWrap(bool on) {
    wordWrap_ = on;
    changed();
}

void TextField::setAutoSize(const std::string& mode) {
    autoSize_ = (mode == TextFieldAutoSize::LEFT || mode == TextFieldAutoSize::CENTER ||
                 mode == TextFieldAutoSize::RIGHT)
                    ? mode
                    : std::string(TextFieldAutoSize::NONE);
    changed();
}

// Fits the box to the text plus a gutter on each side. It runs inside changed(), so it writes the
// fields directly; calling setWidth() or setHeight() here would recurse.
void TextField::applyAutoSize() {
    if (autoSize_ == TextFieldAutoSize::NONE) return;
    syncLayout();
    // Empty text measures 0 high, so one line height is used instead and the box does not
    // collapse.
    const double h = layout_.textHeight() > 0 ? layout_.textHeight() : layout_.lineHeight();
    fieldHeight_ = h + 2 * GUTTER;
    if (wordWrap_) return;  // wrapped text keeps its width and grows downwards
    const double newW = layout_.textWidth() + 2 * GUTTER;
    // The box width is in local units but x is in the parent's, hence the scale. Growing from 100
    // to 140 at scale 1 moves x by -20 for CENTER and by -40 for RIGHT, which holds the centre or
    // the right edge in place; LEFT leaves x alone.
    const double grow = (newW - fieldWidth_) * scaleX();
    fieldWidth_ = newW;
    if (grow != 0) {
        if (autoSize_ == TextFieldAutoSize::CENTER)
            setX(x() - grow / 2);
        else if (autoSize_ == TextFieldAutoSize::RIGHT)
            setX(x() - grow);
    }
}

void TextField::setType(const std::string& type) {
    type_ = type == TextFieldType::INPUT ? TextFieldType::INPUT : TextFieldType::DYNAMIC;
    ++version_;
}

void TextField::setDisplayAsPassword(bool on) {
    password_ = on;
    changed();
}

// Colour affects no measurement, so a version bump is enough and changed() is not needed.
void TextField::setTextColor(uint32_t c) {
    format_.color = c & 0xFFFFFF;
    ++version_;
}

// Leaves the current text as it is: the merged default reaches format_ at the next setText().
void TextField::setDefaultTextFormat(const TextFormat& f) {
    defaultFormat_.merge(f);
}

TextFormat TextField::getTextFormat(int, int) const {
    return format_;
}

void TextField::setTextFormat(const TextFormat& f, int, int) {
    format_.merge(f);
    changed();
}

// Collapses the selection onto the caret. The clamp lets pressKey() pass caret_ - 1 or caret_ + 1
// without checking the ends.
void TextField::setCaretIndex(int i) {
    caret_ = selBegin_ = selEnd_ = std::clamp(i, 0, length());
    ++version_;
}

// The end may lie before the beginning; the selection accessors sort the pair, while the caret
// stays at the end as given.
void TextField::setSelection(int begin, int end) {
    const int n = length();
    selBegin_ = std::clamp(begin, 0, n);
    selEnd_ = std::clamp(end, 0, n);
    caret_ = selEnd_;
    ++version_;
}

void TextField::replaceSelectedText(const std::string& t) {
    // Both indices are read up front because replaceText() may clamp the selection. The caret is
    // set afterwards so that it is checked against the new length.
    const int b = selectionBeginIndex(), e = selectionEndIndex();
    replaceText(b, e, t);
    setCaretIndex(b + TextFieldLayout::charCount(t));
}

int TextField::maxScrollV() const {
    syncLayout();
    const double lh = layout_.lineHeight();
    if (lh <= 0) return 1;
    // Only whole lines count as visible, and at least one does. A box 100 high with lines of 15
    // shows 96 / 15 = 6, so 10 lines can scroll to 10 - 6 + 1 = 5.
    const int visible = std::max(1, static_cast<int>((fieldHeight_ - 2 * GUTTER) / lh));
    return std::max(1, numLines() - visible + 1);
}

void TextField::setScrollV(int v) {
    scrollV_ = std::clamp(v, 1, maxScrollV());
    ++version_;
}

// Walks the whole pattern, and the last part that matches decides. With "a-z^aeiou", 'e' is
// switched on by a-z and off again by the later e, while 'b' stays on.
bool TextField::acceptsChar(uint32_t cp) const {
    if (!restrict_) return true;
    const std::vector<uint32_t> r = decodeUtf8(*restrict_);
    if (r.empty()) return false;
    // Each part of the pattern turns the character's acceptance on or (after "^") off; a pattern that
    // starts with "^" accepts everything not excluded.
    bool accepted = r[0] == '^';
    bool excluding = false;
    for (size_t i = 0; i < r.size(); ++i) {
        uint32_t c = r[i];
        if (c == '^') {
            excluding = !excluding;
            continue;
        }
        // An escaped character is taken literally, so "\\^" and "\\-" lose their special meaning,
        // and it can still be the lower end of a range.
        if (c == '\\' && i + 1 < r.size()) c = r[++i];
        uint32_t lo = c, hi = c;
        // For "a-z0-9" the first pass reads a, sees the dash, takes z as the upper end and skips
        // two, so the loop goes on at 0. A dash with nothing after it is an ordinary character.
        if (i + 2 < r.size() && r[i + 1] == '-') {
            hi = r[i + 2];
            if (hi == '\\' && i + 3 < r.size()) {
                hi = r[i + 3];
                ++i;
            }
            i += 2;
        }
        if (cp >= lo && cp <= hi) accepted = !excluding;
    }
    return accepted;
}

// Replaces the selection, or inserts at the caret when nothing is selected. Limits on length apply
// to any input, the character filters only to the player's.
void TextField::insertAtCaret(const std::string& utf8, bool fromPlayer) {
    std::string add;
    // The selected characters are about to go, so they free room: with a limit of 10, a full field
    // and 3 selected, 3 more fit. A limit of 0 means none.
    int room =
        maxChars_ > 0 ? maxChars_ - (length() - (selectionEndIndex() - selectionBeginIndex())) : 1 << 30;
    for (uint32_t cp : decodeUtf8(utf8)) {
        if (room <= 0) break;
        if (fromPlayer) {
            if ((cp == '\r' || cp == '\n') && !multiline_) continue;
            if (cp < 32 && cp != '\r' && cp != '\n' && cp != '\t') continue;
            if (!acceptsChar(cp)) continue;
        }
        add += encodeUtf8(cp);
        --room;
    }
    if (add.empty() && selectionBeginIndex() == selectionEndIndex()) return;
    const int b = selectionBeginIndex(), e = selectionEndIndex();
    const size_t bb = TextFieldLayout::byteOffset(text_, b), eb = TextFieldLayout::byteOffset(text_, e);
    text_ = text_.substr(0, bb) + add + text_.substr(eb);
    // The new caret position is set before changed() and the event, so CHANGE listeners see the
    // finished text and caret.
    caret_ = selBegin_ = selEnd_ = b + TextFieldLayout::charCount(add);
    changed();
    if (fromPlayer) dispatchEvent(Event(Event::CHANGE, true, false));
}

void TextField::typeText(const std::string& utf8) {
    if (type_ != TextFieldType::INPUT) return;
    insertAtCaret(utf8, true);
}

void TextField::pressKey(uint32_t keyCode) {
    if (type_ != TextFieldType::INPUT) return;
    const int n = length();
    switch (keyCode) {
        case Keyboard::BACKSPACE:
        case Keyboard::DELETE: {
            int b = selectionBeginIndex(), e = selectionEndIndex();
            // Without a selection the range is widened by one character, backwards for BACKSPACE
            // and forwards for DELETE. At the respective end of the text there is nothing to
            // remove, and no event is sent.
            if (b == e) {
                if (keyCode == Keyboard::BACKSPACE) {
                    if (b == 0) return;
                    --b;
                } else {
                    if (e >= n) return;
                    ++e;
                }
            }
            const size_t bb = TextFieldLayout::byteOffset(text_, b),
                         eb = TextFieldLayout::byteOffset(text_, e);
            text_ = text_.substr(0, bb) + text_.substr(eb);
            caret_ = selBegin_ = selEnd_ = b;
            changed();
            dispatchEvent(Event(Event::CHANGE, true, false));
            return;
        }
        case Keyboard::LEFT:
            setCaretIndex(caret_ - 1);
            return;
        case Keyboard::RIGHT:
            setCaretIndex(caret_ + 1);
            return;
        case Keyboard::HOME:
            setCaretIndex(0);
            return;
        case Keyboard::END:
            setCaretIndex(n);
            return;
        case Keyboard::ENTER:
            if (multiline_) insertAtCaret("\r", true);
            return;
        default:
            return;
    }
}

void TextField::onKeyDown(Event& e) {
    auto* k = dynamic_cast<KeyboardEvent*>(&e);
    // Key events whose target is another object are ignored.
    if (!k || type_ != TextFieldType::INPUT || e.target() != this) return;
    // Printable characters are typed; control codes, 127 and Ctrl combinations go by key code
    // instead, where unlisted keys do nothing.
    if (k->charCode >= 32 && k->charCode != 127 && !k->ctrlKey) {
        typeText(encodeUtf8(k->charCode));
    } else {
        pressKey(k->keyCode);
    }
}

void TextField::onMouseDown(Event& e) {
    auto* m = dynamic_cast<MouseEvent*>(&e);
    if (!m || type_ != TextFieldType::INPUT) return;
    syncLayout();
    const double lh = layout_.lineHeight();
    // Undoes the offset drawContent() applies: the gutter comes off and the scrolled lines are
    // added, so scrollV_ 3 with lines of 15 adds 30 to y.
    setCaretIndex(layout_.charIndexAt(m->localX - GUTTER, m->localY - GUTTER + (scrollV_ - 1) * lh));
}

void TextField::collectBounds(const Matrix& toSpace, bool, Rectangle& acc) const {
    acc = acc.unionWith(toSpace.transformRect(Rectangle(0, 0, fieldWidth_, fieldHeight_)));
}

bool TextField::hitTestLocal(const Point& p, bool) const {
    return p.x >= 0 && p.y >= 0 && p.x <= fieldWidth_ && p.y <= fieldHeight_;
}

// Paints back to front: background, selection band, text, caret, border. The text parts are
// clipped to the box and shifted by gutter and scroll; the border comes after the restore, free of
// both.
void TextField::drawContent(cairo_t* cr, const ColorTransform& ct) const {
    if (fieldWidth_ <= 0 || fieldHeight_ <= 0) return;
    cairo_save(cr);
    if (background_) {
        setRgb(cr, transformRgb(backgroundColor_, ct), transformAlpha(1, ct));
        cairo_rectangle(cr, 0, 0, fieldWidth_, fieldHeight_);
        cairo_fill(cr);
    }
    syncLayout();
    cairo_rectangle(cr, 0, 0, fieldWidth_, fieldHeight_);
    cairo_clip(cr);
    const double scrollY = (scrollV_ - 1) * layout_.lineHeight();
    cairo_translate(cr, GUTTER, GUTTER - scrollY);
    if (selectable_ && selectionBeginIndex() != selectionEndIndex() && hasFocus()) {
        // The selection: a band behind the selected characters, line by line.
        const TextCaretRect a = layout_.caretRect(selectionBeginIndex()),
                            b = layout_.caretRect(selectionEndIndex());
        const double right = fieldWidth_ - 2 * GUTTER;
        setRgb(cr, 0x3399FF, 0.45 * transformAlpha(1, ct));
        // Carets at the same height mean a selection within one line, which takes one rectangle.
        // Otherwise the band runs from the start to the right edge, fills any full lines between,
        // and ends at the last caret.
        if (std::abs(a.y - b.y) < 0.5) {
            cairo_rectangle(cr, a.x, a.y, b.x - a.x, a.height);
        } else {
            cairo_rectangle(cr, a.x, a.y, right - a.x, a.height);
            if (b.y > a.y + a.height) cairo_rectangle(cr, 0, a.y + a.height, right, b.y - a.y - a.height);
            cairo_rectangle(cr, 0, b.y, b.x, b.height);
        }
        cairo_fill(cr);
    }
    layout_.draw(cr, transformRgb(format_.color.value_or(0), ct), transformAlpha(1, ct),
                 fieldWidth_ - 2 * GUTTER);
    if (type_ == TextFieldType::INPUT && hasFocus()) {
        TextCaretRect c = layout_.caretRect(caret_);
        setRgb(cr, transformRgb(format_.color.value_or(0), ct), transformAlpha(1, ct));
        cairo_rectangle(cr, std::floor(c.x), c.y, 1, c.height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    if (border_) {
        cairo_save(cr);
        setRgb(cr, transformRgb(borderColor_, ct), transformAlpha(1, ct));
        cairo_set_line_width(cr, 1);
        // The half-pixel inset keeps the 1-wide stroke inside the box: at width 100 the path runs
        // from 0.5 to 99.5 and the stroke covers 0 to 100.
        cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, fieldWidth_ - 1), std::max(0.0, fieldHeight_ - 1));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

}  // namespace platform
