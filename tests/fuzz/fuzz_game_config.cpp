// ctest-label: fuzz
// The game configuration (config_game.xml) as text, and the same document handed to the configuration
// loader as the embedded configuration. Any text leaves the settings well defined; every key read back
// through the typed getters.
#include <string>

#include <pugixml.hpp>

#include "launcher/ConfigLoader.hpp"
#include "tests/fuzz/FuzzCheck.hpp"
#include "tools/GameConfig.hpp"

// Feeds the fuzzed text to applyConfigText and, separately, to pugixml, and checks that both
// accept it or both refuse it. An accepted document is read back key by key, then its root node
// goes through ConfigLoader and the keys are read back again. The settings are static and outlive
// one input, so they are reset before and after each run, early return included.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tools::GameConfig;
    const std::string_view text = fuzz::text(data, size);
    GameConfig::resetToDefaults();
    const bool applied = GameConfig::applyConfigText(text, "fuzz.xml");

    pugi::xml_document doc;
    const bool parsed = doc.load_buffer(text.data(), text.size()) && doc.document_element();
    fuzz::check(applied == parsed, "the configuration text is refused and read at once");
    if (!parsed) {
        // Defaults were set just before the text was applied, so these three values show whether a
        // refused text was partly applied.
        fuzz::check(GameConfig::debugLevel == 0 && !GameConfig::cheats && !GameConfig::language,
                    "a refused configuration changes a setting");
        GameConfig::resetToDefaults();
        return 0;
    }
    auto readAll = [&] {
        for (pugi::xml_node n = doc.document_element().first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element) continue;
            const std::string key = n.name();
            fuzz::check(GameConfig::has(key), "a configured key is not kept");
            (void)GameConfig::get(key);
            (void)GameConfig::getInt(key);
            (void)GameConfig::getNumber(key);
            (void)GameConfig::getBool(key);
            (void)GameConfig::getString(key);
            (void)GameConfig::getArray(key);
        }
    };
    readAll();

    // Without this reset the second readAll could find keys kept by the first pass, even if the
    // loader had stored nothing.
    GameConfig::resetToDefaults();
    launcher::ConfigLoader::resetForTests();
    int calls = 0;
    const pugi::xml_node root = doc.document_element();
    launcher::ConfigLoader::load([&] { ++calls; }, "", &root);
    fuzz::check(calls == 1, "the configuration callback does not run once");
    readAll();
    launcher::ConfigLoader::resetForTests();
    GameConfig::resetToDefaults();
    return 0;
}
