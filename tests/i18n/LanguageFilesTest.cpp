// ctest-label: config
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "i18n/I18n.hpp"
#include "utils/Utf8.hpp"

namespace fs = std::filesystem;

namespace {

using Strings = std::map<std::string, std::string, std::less<>>;

// Binary mode keeps the bytes as they lie on disk, which the declaration and UTF-8 checks depend
// on. A file that cannot be opened gives an empty string, not an exception.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The checks in here do not stop the test: a missing or malformed file is recorded as a failure
// and the caller still gets a map, possibly an empty one, so a missing file can also show up as
// missing keys.
Strings loadShipped(const std::string& lang) {
    fs::path file = fs::path(GALDRUN_SOURCE_DIR) / "assets" / "i18n" / ("lang." + lang + ".xml");
    Strings out;
    std::string error;
    EXPECT_TRUE(fs::exists(file)) << file;
    const std::string text = readAll(file);
    // Searching backwards from position 0 can match only at the very start, so even a byte order
    // mark or a blank line before the declaration fails.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u)
        << file << " lacks its declaration";
    EXPECT_TRUE(i18n::I18n::parseLanguageText(text, out, error)) << file << ": " << error;
    EXPECT_TRUE(utils::Utf8::isValid(text)) << file << " is not valid UTF-8";
    return out;
}

// The key literals handed to tr() in a source text: tr("_KEY", I18n::tr( "_KEY", a line break between.
std::vector<std::string> keysIn(const std::string& text) {
    // The word boundary keeps "ctr(" out, and group 1 holds the key without its quotes.
    static const std::regex call(R"re(\btr\s*\(\s*"(_[A-Z0-9][A-Z0-9_]*)")re");
    std::vector<std::string> out;
    for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m)
        out.push_back((*m)[1].str());
    return out;
}

// Every key literal handed to tr() in the game's code, with the first file using it.
std::map<std::string, std::string> keysUsedInCode() {
    // The tests folder is not in this list, so keys quoted in tests do not count as used. A new
    // source folder has to be added here before its keys are checked.
    const char* folders[] = {"platform", "tools", "utils", "templates", "sound", "i18n",
                             "launcher", "db",    "net",   "brast",     "app",   "server"};
    std::map<std::string, std::string> keys;  // key -> first file using it
    for (const char* f : folders) {
        fs::path root = fs::path(GALDRUN_SOURCE_DIR) / f;
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        // The error_code forms do not throw; an error while opening or advancing ends the scan of
        // this folder.
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            const auto ext = it->path().extension().string();
            if (ext != ".cpp" && ext != ".hpp" && ext != ".h") continue;
            // emplace leaves an existing entry alone, so a key used in several files keeps the
            // first file visited.
            for (const auto& key : keysIn(readAll(it->path())))
                keys.emplace(key, fs::relative(it->path(), GALDRUN_SOURCE_DIR).string());
        }
    }
    return keys;
}

// The placeholders of a text: "$X", "$SLOT", … and "{0}", "{1}" …, with their counts.
std::multiset<std::string> placeholders(const std::string& text) {
    // Only capitals follow the "$", and only digits stand between the braces, so "{name}" is
    // ordinary text here.
    static const std::regex ph(R"(\$[A-Z]+|\{[0-9]+\})");
    std::multiset<std::string> out;
    for (std::sregex_iterator m(text.begin(), text.end(), ph), end; m != end; ++m) out.insert(m->str());
    return out;
}

// A multiset iterates in sorted order, so "{1} of {0}" and "{0} of {1}" both give "{0} {1} ".
// Repeats are kept, so a translation that drops one of two equal placeholders still differs.
std::string join(const std::multiset<std::string>& s) {
    std::string out;
    for (const auto& x : s) out += x + " ";
    return out;
}

TEST(LanguageFiles, EveryKeyUsedInCodeIsInBothFiles) {
    const Strings en = loadShipped("en");
    const Strings fr = loadShipped("fr");
    // The scanner itself: calls in their usual spellings are found, other literals are not.
    EXPECT_EQ(
        keysIn("I18n::tr(\"_CONFIRM_QUIT_GAME\"); tr (\n  \"_X_LEFT\", \"d\"); ctr(\"_NO\"); tr(\"_lower\");"
               " f(\"_OK\");"),
        (std::vector<std::string>{"_CONFIRM_QUIT_GAME", "_X_LEFT"}));
    const auto used = keysUsedInCode();
    for (const auto& [key, file] : used) {
        EXPECT_TRUE(en.count(key)) << key << " (used in " << file << ") is missing from lang.en.xml";
        EXPECT_TRUE(fr.count(key)) << key << " (used in " << file << ") is missing from lang.fr.xml";
    }
}

TEST(LanguageFiles, BothFilesHoldTheSameKeysWithTheSamePlaceholders) {
    const Strings en = loadShipped("en");
    const Strings fr = loadShipped("fr");
    for (const auto& [key, text] : en) {
        EXPECT_EQ(key.rfind('_', 0), 0u) << key << " does not begin with _";
        EXPECT_FALSE(text.empty()) << key << " has an empty English text";
        auto it = fr.find(key);
        if (it == fr.end()) {
            ADD_FAILURE() << key << " is in lang.en.xml only";
            // Without a French entry the iterator is the end of the map and must not be read
            // below.
            continue;
        }
        EXPECT_FALSE(it->second.empty()) << key << " has an empty French text";
        EXPECT_EQ(join(placeholders(text)), join(placeholders(it->second)))
            << key << ": placeholders differ\n  en: " << text << "\n  fr: " << it->second;
    }
    // The loop above finds keys missing from the French file; this one finds those missing from
    // the English file.
    for (const auto& [key, text] : fr) EXPECT_TRUE(en.count(key)) << key << " is in lang.fr.xml only";
}

TEST(LanguageFiles, KeysAndPlaceholdersAreCountedInCharacters) {
    // "µ" and "£" are two bytes each in UTF-8 but one character.
    EXPECT_EQ(utils::Utf8::length("_µNOTRANS_"), 10u);
    EXPECT_EQ(utils::Utf8::length("µEN£"), 4u);
    // size() counts bytes: "_µNOTRANS_" has 10 characters but 1 + 2 + 7 + 1 = 11 bytes.
    EXPECT_EQ(i18n::I18n::NOTRANS_MARKER.size(), 11u);
    EXPECT_EQ(placeholders("$SLOT - $LEVEL, $X and {0}").size(), 4u);
}

}  // namespace
