/*
 * Turns one text in one format into a pango layout and answers questions about its size, lines,
 * caret positions and drawing. set() only stores the inputs and marks them dirty; the work is put
 * off until a metric, hit test or draw calls build(), which also caches the measurements. A new
 * generation of the font registry forces a rebuild too. Callers count in code points and pango in
 * bytes, so charCount() and byteOffset() convert between them.
 */
#include "platform/text/TextFieldLayout.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/text/FontRegistry.hpp"

namespace platform {

// The object owns one reference to the layout, which is null if build() never ran. Copying is
// disabled, so the reference is not released twice.
TextFieldLayout::~TextFieldLayout() {
    if (layout_) g_object_unref(layout_);
}

// Counts the bytes that are not continuation bytes (10xxxxxx), so "aé" has three bytes but two
// characters.
int TextFieldLayout::charCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Finds the byte where the given character starts: in "aéb" index 2 gives byte 3. Negative indices
// give 0 and those past the end give the size, so the result can be passed to substr().
size_t TextFieldLayout::byteOffset(const std::string& s, int charIndex) {
    if (charIndex <= 0) return 0;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == charIndex) return i;
            ++n;
        }
    }
    return s.size();
}

void TextFieldLayout::set(const std::string& utf8, const TextFormat& format, bool wordWrap,
                          double wrapWidth) {
    // Unwrapped text ignores the width, so zeroing it keeps a mere resize of the box from
    // triggering a rebuild.
    if (!wordWrap) wrapWidth = 0;
    if (!dirty_ && utf8 == text_ && format == format_ && wordWrap == wordWrap_ && wrapWidth == wrapWidth_ &&
        fontGeneration_ == FontRegistry::gI().generation())
        return;
    text_ = utf8;
    format_ = format;
    wordWrap_ = wordWrap;
    wrapWidth_ = wrapWidth;
    dirty_ = true;
}

// Makes a fresh layout when the inputs or the fonts have changed, and otherwise returns at once,
// so the accessors can call it freely.
void TextFieldLayout::build() {
    FontRegistry& reg = FontRegistry::gI();
    PangoContext* ctx = reg.context();
    if (!dirty_ && layout_ && fontGeneration_ == reg.generation()) return;
    if (layout_) g_object_unref(layout_);
    layout_ = pango_layout_new(ctx);
    fontGeneration_ = reg.generation();
    dirty_ = false;

    FontFace face = reg.resolve(format_.font.value_or("_sans"));
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, face.family.c_str());
    const double size = std::max(0.5, format_.size.value_or(12.0));
    // An absolute size is in device units rather than points, scaled by PANGO_SCALE (1024): size
    // 12 becomes 12288.
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_font_description_set_weight(
        fd, (face.bold || format_.bold.value_or(false)) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(
        fd, format_.italic.value_or(false) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout_, fd);
    // The layout keeps its own copy of the description, so this one is freed here.
    pango_font_description_free(fd);

    // pango breaks lines at "\r", "\n" and "\r\n" alike, as text fields do.
    pango_layout_set_text(layout_, text_.c_str(), static_cast<int>(text_.size()));

    PangoAttrList* attrs = pango_attr_list_new();
    if (format_.letterSpacing.value_or(0) != 0)
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(static_cast<int>(
                                          std::lround(*format_.letterSpacing * PANGO_SCALE))));
    if (format_.underline.value_or(false))
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (!format_.kerning.value_or(true))
        pango_attr_list_insert(attrs, pango_attr_font_features_new("kern 0"));
    pango_layout_set_attributes(layout_, attrs);
    // The list took ownership of the inserted attributes and the layout holds its own reference to
    // the list, so only the local reference is dropped.
    pango_attr_list_unref(attrs);

    const double leftMargin = format_.leftMargin.value_or(0), rightMargin = format_.rightMargin.value_or(0);
    pango_layout_set_spacing(layout_,
                             static_cast<int>(std::lround(format_.leading.value_or(0) * PANGO_SCALE)));
    pango_layout_set_indent(layout_, static_cast<int>(std::lround(format_.indent.value_or(0) * PANGO_SCALE)));
    const std::string align = format_.align.value_or(TextFormatAlign::LEFT);
    pango_layout_set_alignment(layout_, align == TextFormatAlign::CENTER  ? PANGO_ALIGN_CENTER
                                        : align == TextFormatAlign::RIGHT ? PANGO_ALIGN_RIGHT
                                                                          : PANGO_ALIGN_LEFT);
    pango_layout_set_justify(layout_, align == TextFormatAlign::JUSTIFY);
    // Pango knows nothing of the left margin; it is added to x when drawing and placing the caret,
    // and taken off again in hit tests.
    xOffset_ = leftMargin;
    if (wordWrap_) {
        // A box narrower than its gutters and margins would give a negative width, which pango
        // reads as no wrapping at all; the minimum of 1 prevents that.
        double w = std::max(1.0, wrapWidth_ - leftMargin - rightMargin);
        pango_layout_set_width(layout_, static_cast<int>(std::lround(w * PANGO_SCALE)));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(layout_, -1);
    }

    PangoRectangle ink, logical;
    pango_layout_get_extents(layout_, &ink, &logical);
    lines_ = pango_layout_get_line_count(layout_);
    // Pango reports a line's height even for empty text. The zero tells callers that there is no
    // text, and they can fall back to lineHeight().
    textHeight_ = text_.empty() ? 0.0 : logical.height / double(PANGO_SCALE);
    // Widest line, without the alignment offset.
    double widest = 0;
    // The lines are measured one by one because the extents of the whole layout can include the
    // shift from alignment.
    for (int i = 0; i < lines_; ++i) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, i);
        PangoRectangle lr;
        pango_layout_line_get_extents(line, nullptr, &lr);
        widest = std::max(widest, lr.width / double(PANGO_SCALE));
    }
    textWidth_ = text_.empty() ? 0.0 : widest + leftMargin + rightMargin;
    // Taken from the font, not from the text, so an empty field has a line height too. With ascent
    // 11, descent 3 and leading 2 it is 16.
    PangoFontMetrics* fm = pango_context_get_metrics(pango_layout_get_context(layout_),
                                                     pango_layout_get_font_description(layout_), nullptr);
    lineHeight_ =
        (pango_font_metrics_get_ascent(fm) + pango_font_metrics_get_descent(fm)) / double(PANGO_SCALE) +
        format_.leading.value_or(0);
    pango_font_metrics_unref(fm);
}

double TextFieldLayout::textWidth() {
    build();
    return textWidth_;
}

double TextFieldLayout::textHeight() {
    build();
    return textHeight_;
}

int TextFieldLayout::numLines() {
    build();
    return lines_;
}

double TextFieldLayout::lineHeight() {
    build();
    return lineHeight_;
}

double TextFieldLayout::lineOffset(int line, double alignWidth) {
    build();
    if (wordWrap_ || line < 0 || line >= lines_) return xOffset_;
    const std::string align = format_.align.value_or(TextFormatAlign::LEFT);
    if (align != TextFormatAlign::CENTER && align != TextFormatAlign::RIGHT) return xOffset_;
    PangoRectangle lr;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(layout_, line), nullptr, &lr);
    const double room = alignWidth - format_.leftMargin.value_or(0) - format_.rightMargin.value_or(0) -
                        lr.width / double(PANGO_SCALE);
    return xOffset_ + std::max(0.0, align == TextFormatAlign::CENTER ? room / 2 : room);
}

void TextFieldLayout::draw(cairo_t* cr, uint32_t c, double alpha, double alignWidth) {
    build();
    if (text_.empty() || alpha <= 0) return;
    cairo_save(cr);
    cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, alpha);
    const std::string align = format_.align.value_or(TextFormatAlign::LEFT);
    // Without a set width pango aligns lines against the longest one, not against the box. Centred
    // or right-aligned unwrapped text is therefore drawn line by line at the x from lineOffset().
    if (wordWrap_ || (align != TextFormatAlign::CENTER && align != TextFormatAlign::RIGHT)) {
        cairo_translate(cr, xOffset_, 0);
        pango_cairo_show_layout(cr, layout_);
    } else {
        PangoLayoutIter* it = pango_layout_get_iter(layout_);
        int i = 0;
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
            // A single layout line is drawn from its baseline, not from its top, so y comes from
            // the iterator.
            const double baseline = pango_layout_iter_get_baseline(it) / double(PANGO_SCALE);
            cairo_move_to(cr, lineOffset(i, alignWidth), baseline);
            pango_cairo_show_layout_line(cr, line);
            ++i;
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
    }
    cairo_restore(cr);
}

// Converts the character index to the byte index pango expects; an index past the end gives the
// position after the last character.
TextCaretRect TextFieldLayout::caretRect(int charIndex) {
    build();
    int idx = static_cast<int>(byteOffset(text_, charIndex));
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout_, idx, &strong, nullptr);
    TextCaretRect r;
    r.x = strong.x / double(PANGO_SCALE) + xOffset_;
    r.y = strong.y / double(PANGO_SCALE);
    r.height = strong.height / double(PANGO_SCALE);
    if (r.height <= 0) r.height = lineHeight_;
    return r;
}

// Takes a point in the text area and returns the nearest place for a caret, from 0 to the
// character count.
int TextFieldLayout::charIndexAt(double x, double y) {
    build();
    int idx = 0, trailing = 0;
    pango_layout_xy_to_index(layout_, static_cast<int>(std::lround((x - xOffset_) * PANGO_SCALE)),
                             static_cast<int>(std::lround(y * PANGO_SCALE)), &idx, &trailing);
    // Pango gives the byte where the hit character starts, plus how many characters to step over
    // if the point was on its trailing half. The right half of the third letter of "abcd" gives 2
    // and 1, so the caret goes to 3.
    int chars = charCount(text_.substr(0, static_cast<size_t>(std::clamp<int>(idx, 0, int(text_.size())))));
    return std::min(charCount(text_), chars + trailing);
}

}  // namespace platform
