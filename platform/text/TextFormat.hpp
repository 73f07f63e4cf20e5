#pragma once
// Character and paragraph format of a text field. An unset field means "not specified": applying a
// format changes only the fields it sets, and reading the format of a text gives every field set.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct TextFormatAlign {
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* JUSTIFY = "justify";
};

class TextFormat {
  public:
    TextFormat() = default;
    explicit TextFormat(std::optional<std::string> fontName, std::optional<double> sizePx = std::nullopt,
                        std::optional<uint32_t> rgb = std::nullopt, std::optional<bool> isBold = std::nullopt,
                        std::optional<bool> isItalic = std::nullopt,
                        std::optional<bool> isUnderlined = std::nullopt,
                        std::optional<std::string> alignment = std::nullopt)
        : font(std::move(fontName)),
          size(sizePx),
          color(rgb),
          bold(isBold),
          italic(isItalic),
          underline(isUnderlined),
          align(std::move(alignment)) {}

    std::optional<std::string> font;
    std::optional<double> size;     // pixels
    std::optional<uint32_t> color;  // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> align;  // TextFormatAlign
    std::optional<double> leading;     // extra pixels between lines
    std::optional<double> letterSpacing;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<bool> kerning;

    // Copies every field that `other` sets.
    void merge(const TextFormat& other);
    // The format a new text field starts with: "_sans" 12 black, left aligned.
    static TextFormat defaults();
    bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
