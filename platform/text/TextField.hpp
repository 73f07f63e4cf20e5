#pragma once
// A text field: dynamic or input text in one format, measured and wrapped by pango. Its box is
// width by height in its own space; the text sits inside a 2-pixel gutter.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/InteractiveObject.hpp"
#include "platform/events/Listener.hpp"
#include "platform/text/TextFieldLayout.hpp"
#include "platform/text/TextFormat.hpp"

typedef struct _cairo cairo_t;

namespace platform {

struct TextFieldAutoSize {
    static constexpr const char* NONE = "none";
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
};

struct TextFieldType {
    static constexpr const char* DYNAMIC = "dynamic";
    static constexpr const char* INPUT = "input";
};

class TextField : public InteractiveObject {
  public:
    static constexpr double GUTTER = 2.0;

    TextField();
    ~TextField() override;
    static std::shared_ptr<TextField> create() { return std::make_shared<TextField>(); }

    // Setting the text gives it the default format (the current format of the old text is dropped).
    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    void appendText(const std::string& t);
    // Replaces characters [begin, end) with the text, keeping the current format.
    void replaceText(int begin, int end, const std::string& t);
    int length() const;

    // The size of the text itself, without the gutter.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    // The box, in the field's own space (width() and height() of the display object include its scale).
    double fieldWidth() const { return fieldWidth_; }
    double fieldHeight() const { return fieldHeight_; }
    // Sets the box width in the parent's space, as text fields do (not the scale).
    void setWidth(double v) override;
    void setHeight(double v) override;

    bool multiline() const { return multiline_; }
    void setMultiline(bool on) { multiline_ = on; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    const std::string& autoSize() const { return autoSize_; }
    void setAutoSize(const std::string& mode);
    const std::string& type() const { return type_; }
    void setType(const std::string& type);
    bool selectable() const { return selectable_; }
    void setSelectable(bool on) { selectable_ = on; }
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool on);
    // Characters a player may type: null allows all, "" none; "a-z0-9", "^<>" (all but), "\\-" escapes.
    const std::optional<std::string>& restrict() const { return restrict_; }
    void setRestrict(std::optional<std::string> r) { restrict_ = std::move(r); }
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool on) { embedFonts_ = on; }

    bool background() const { return background_; }
    void setBackground(bool on) {
        background_ = on;
        ++version_;
    }
    uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(uint32_t c) {
        backgroundColor_ = c & 0xFFFFFF;
        ++version_;
    }
    bool border() const { return border_; }
    void setBorder(bool on) {
        border_ = on;
        ++version_;
    }
    uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(uint32_t c) {
        borderColor_ = c & 0xFFFFFF;
        ++version_;
    }
    uint32_t textColor() const { return format_.color.value_or(0); }
    void setTextColor(uint32_t c);

    // The format new text gets; the unset fields keep their values.
    TextFormat defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& f);
    // The format of the text. The field holds one format for all its text: a range, when given,
    // is accepted and the format applies to the whole text.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);

    // Caret and selection, in characters.
    int caretIndex() const { return caret_; }
    void setCaretIndex(int i);
    int selectionBeginIndex() const { return std::min(selBegin_, selEnd_); }
    int selectionEndIndex() const { return std::max(selBegin_, selEnd_); }
    void setSelection(int begin, int end);
    void replaceSelectedText(const std::string& t);
    // Lines scrolled off the top (1 = none) and the largest useful value.
    int scrollV() const { return scrollV_; }
    void setScrollV(int v);
    int maxScrollV() const;
    // True while the field has the keyboard focus (of its stage, or through focus events).
    bool hasFocus() const;

    // What a typed character does in an input field: true when the filters let it in.
    bool acceptsChar(uint32_t codePoint) const;
    // Player input (an input field's own key handling calls these; tests may too).
    void typeText(const std::string& utf8);
    void pressKey(uint32_t keyCode);

    // --- for the renderer ---
    // Draws background, border, text and caret in local space with the colour transform's colour
    // multipliers and offsets applied to the colours, and `alpha` on top.
    void drawContent(cairo_t* cr, const ColorTransform& ct) const;
    // Changes whenever anything drawn changes.
    uint64_t drawVersion() const { return version_; }

    void collectBounds(const Matrix& toSpace, bool withStroke, Rectangle& acc) const override;
    bool hitTestLocal(const Point& local, bool shapeFlag) const override;

  private:
    void changed();
    void applyAutoSize();
    void syncLayout() const;
    void insertAtCaret(const std::string& utf8, bool fromPlayer);
    void onKeyDown(Event& e);
    void onMouseDown(Event& e);

    std::string text_;
    TextFormat defaultFormat_;
    TextFormat format_;
    double fieldWidth_ = 100, fieldHeight_ = 100;
    bool multiline_ = false, wordWrap_ = false, selectable_ = true, password_ = false, embedFonts_ = false;
    bool background_ = false, border_ = false;
    uint32_t backgroundColor_ = 0xFFFFFF, borderColor_ = 0x000000;
    std::string autoSize_ = TextFieldAutoSize::NONE;
    std::string type_ = TextFieldType::DYNAMIC;
    std::optional<std::string> restrict_;
    int maxChars_ = 0;
    int caret_ = 0, selBegin_ = 0, selEnd_ = 0, scrollV_ = 1;
    bool focused_ = false;
    uint64_t version_ = 1;
    mutable TextFieldLayout layout_;
    Listener keyListener_, mouseListener_, focusInListener_, focusOutListener_;
};

}  // namespace platform
