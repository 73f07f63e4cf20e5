#pragma once
// The shipped language file of a language loaded into the game's texts at once, as the launcher does
// at start-up, for tests that check translated texts.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "i18n/I18n.hpp"

namespace test_support {

inline void loadShippedTexts(const std::string& lang = "en") {
    std::ifstream in(std::filesystem::path(GALDRUN_SOURCE_DIR) / "assets" / "i18n" /
                     ("lang." + lang + ".xml"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    i18n::I18n::setFetcher([all](const std::string&, auto done) { done(all, ""); });
    i18n::I18n::loadFile("i18n/lang." + lang + ".xml");
}

}  // namespace test_support
