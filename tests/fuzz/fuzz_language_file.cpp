// ctest-label: fuzz
// A language file as the game reads it, then the same bytes as a key with texts inside (the form that
// server replies use) and as a "key|default" text of a layout.
#include <map>
#include <string>

#include "i18n/I18n.hpp"
#include "tests/fuzz/FuzzCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text(data, size);
    std::map<std::string, std::string, std::less<>> strings;
    std::string error;
    const bool ok = i18n::I18n::parseLanguageText(text, strings, error);
    fuzz::check(ok == error.empty(), "a language file is refused without a reason, or with one accepted");
    for (const auto& [key, value] : strings) {
        fuzz::check(!key.empty(), "a language file gives an entry without a key");
        fuzz::check(value.find("\\n") == std::string::npos, "a line break is left escaped");
    }

    i18n::I18n::resetForTests();
    auto& texts = i18n::I18n::instance();
    for (const auto& [key, value] : strings) texts.setString(key, value);
    for (const auto& [key, value] : strings) fuzz::check(texts.getString(key) == value, "an entry is lost");

    const std::string inlineKey = std::string(i18n::I18n::NOTRANS_MARKER) + std::string(text);
    fuzz::check(i18n::I18n::keyHasTranlationInside(inlineKey), "the marker key is not recognised");
    (void)i18n::I18n::tr(inlineKey, "default", {"a", "b"});
    (void)i18n::I18n::translatePiped(std::string(text));
    (void)i18n::I18n::replaceFirst(std::string(text), "$X", "5");
    i18n::I18n::resetForTests();
    return 0;
}
