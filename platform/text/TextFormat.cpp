/*
 * Overlays a partly set text format on another and builds the fully set one to start from.
 */
#include "platform/text/TextFormat.hpp"

namespace platform {

void TextFormat::merge(const TextFormat& o) {
    // Each test asks whether a value is present, not whether it is true, so a set false or 0.0
    // overwrites too.
    if (o.font) font = o.font;
    if (o.size) size = o.size;
    if (o.color) color = o.color;
    if (o.bold) bold = o.bold;
    if (o.italic) italic = o.italic;
    if (o.underline) underline = o.underline;
    if (o.align) align = o.align;
    if (o.leading) leading = o.leading;
    if (o.letterSpacing) letterSpacing = o.letterSpacing;
    if (o.leftMargin) leftMargin = o.leftMargin;
    if (o.rightMargin) rightMargin = o.rightMargin;
    if (o.indent) indent = o.indent;
    if (o.kerning) kerning = o.kerning;
}

TextFormat TextFormat::defaults() {
    TextFormat f(std::string("_sans"), 12.0, 0x000000u, false, false, false,
                 std::string(TextFormatAlign::LEFT));
    // The constructor call fills seven fields; these six complete the set.
    f.leading = 0.0;
    f.letterSpacing = 0.0;
    f.leftMargin = 0.0;
    f.rightMargin = 0.0;
    f.indent = 0.0;
    f.kerning = true;
    return f;
}

}  // namespace platform
