#pragma once
// Class-level text operations: padding and number texts, dates, escaping for server and SQL texts,
// and fitting authored text fields and button labels to their text.
#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/text/TextField.hpp"

namespace tools {

class TextTools {
  public:
    TextTools() = delete;

    static std::string padText(const std::string& text, int width, bool onTheLeft = true);
    static std::string padInt(long long n, int width);
    static std::string padRounded(double v, int width);
    static std::string numberToString(double value, int decimals, const std::string& separator = ".",
                                      bool keepZeros = true);

    // Dates from milliseconds since the epoch, in local time.
    static std::string getDateString();
    static std::string getDateStringFrom(double ms);
    static std::string getDateStringFormat2From(double ms, bool dayFirst = false);
    // The formatter is made for the locale of the first call and kept for every later one.
    static std::string getDateStringFormat3From(double ms, const std::string& locale,
                                                bool withSeconds = false);
    // Forgets the kept formatter (for tests).
    static void resetDateFormatter();

    static std::string doubleBackslashes(const std::string& text);
    static std::optional<std::string> stringToSlashedPHPString(const std::optional<std::string>& text);
    static std::string stringToMailToBody(const std::string& text);
    static std::string stringNoSpaces(const std::string& text);

    static void centerVerticallyOnce(platform::TextField& tf, double ratio = 0.5);
    static void centerTextsVertically(platform::DisplayObject& o);
    static void centerButtonTexts(platform::SimpleButton& b);
    static void fitWidth(platform::TextField* tf);
    static void fitHeight(platform::TextField* tf);
    static void setTextTree(platform::DisplayObject& c, const std::string& text,
                            const std::optional<std::string>& fieldName = std::nullopt);
    static void fitWidthTree(platform::DisplayObject& c,
                             const std::optional<std::string>& fieldName = std::nullopt);
    static void setFontTree(platform::DisplayObject& o, const std::string& font);
    // The game's named fonts (assets/fonts/fonts.txt): bold texts take the title font, the others the
    // text font.
    static constexpr const char* GAME_FONT = "Galdrun Text";
    static constexpr const char* GAME_TITLE_FONT = "Galdrun Title";
    // Sets the game's font on every text field of a display tree, the states of its buttons included;
    // sizes, colours and alignments stay as the art made them.
    static void applyGameFont(platform::DisplayObject& o);
    static void addFontSuffixTree(platform::DisplayObject& o, const std::optional<std::string>& baseFont,
                                  const std::string& suffix = "--2");
    static void addFontSuffixButton(platform::SimpleButton& b);
    static void setButtonLabel(platform::SimpleButton& b,
                               const std::optional<std::string>& text = std::nullopt,
                               const std::optional<std::string>& fieldName = std::nullopt,
                               const std::optional<std::string>& font = std::nullopt, bool fit = true);
};

}  // namespace tools
