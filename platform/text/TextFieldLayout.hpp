#pragma once
// The pango layout behind a text field: it is rebuilt only when its text, format, wrapping or width
// change, so reading metrics of an unchanged field costs nothing.
#include <string>

#include "platform/text/TextFormat.hpp"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace platform {

struct TextCaretRect {
    double x = 0, y = 0, height = 0;
};

class TextFieldLayout {
  public:
    TextFieldLayout() = default;
    ~TextFieldLayout();
    TextFieldLayout(const TextFieldLayout&) = delete;
    TextFieldLayout& operator=(const TextFieldLayout&) = delete;

    // `format` must have its font, size and colour set. wrapWidth is the width lines wrap at
    // (ignored without wordWrap).
    void set(const std::string& utf8, const TextFormat& format, bool wordWrap, double wrapWidth);

    double textWidth();
    double textHeight();
    int numLines();
    // Height of one line of this format (ascent + descent + leading).
    double lineHeight();

    // Draws with the text area's top-left at (0, 0) of the current cairo transform in the given colour
    // (0xRRGGBB) and alpha. Unwrapped lines are aligned by the format within alignWidth.
    void draw(cairo_t* cr, uint32_t rgb, double alpha, double alignWidth);
    // The x where a line starts (alignment of unwrapped text within alignWidth).
    double lineOffset(int line, double alignWidth);

    // Caret and hit tests in characters (code points) of the text.
    TextCaretRect caretRect(int charIndex);
    int charIndexAt(double x, double y);

    // Characters (code points) of a UTF-8 text, and the byte offset of a character index.
    static int charCount(const std::string& utf8);
    static size_t byteOffset(const std::string& utf8, int charIndex);

  private:
    void build();
    PangoLayout* layout_ = nullptr;
    std::string text_;
    TextFormat format_;
    bool wordWrap_ = false;
    double wrapWidth_ = 0;
    bool dirty_ = true;
    unsigned fontGeneration_ = 0;
    double textWidth_ = 0, textHeight_ = 0, lineHeight_ = 0, xOffset_ = 0;
    int lines_ = 0;
};

}  // namespace platform
