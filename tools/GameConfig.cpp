/*
 * Keeps settings in two places: seven named keys in typed members, and other keys in a table of
 * variant values. set converts for the named keys and get reads from either place, so callers see
 * one interface. XML flows from applyConfigFile through applyConfigText to applyConfig, where
 * parseValue turns each child element into a value for set. The typed getters convert on reading
 * and use their fallback only for an empty value.
 */
#include "tools/GameConfig.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "utils/Strings.hpp"

namespace tools {

namespace {

// A real number written in full (surrounding blanks allowed); NaN when the text is no number.
double parseReal(std::string_view text) {
    std::string_view t = utils::trimView(text);
    if (t.empty()) return std::numeric_limits<double>::quiet_NaN();
    bool neg = false;
    std::string_view body = t;
    if (body.front() == '+' || body.front() == '-') {
        neg = body.front() == '-';
        body.remove_prefix(1);
    }
    // Hexadecimal digits are read from behind the prefix, as from_chars does not accept one:
    // "0x1F" gives 31 and "-0x10" gives -16. A bare "0x" goes on to the decimal branch and ends as
    // NaN there, because the x is left over.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        unsigned long long v = 0;
        auto [p, ec] = std::from_chars(body.data() + 2, body.data() + body.size(), v, 16);
        if (ec != std::errc() || p != body.data() + body.size())
            return std::numeric_limits<double>::quiet_NaN();
        double d = static_cast<double>(v);
        return neg ? -d : d;
    }
    // The sign is already taken off, and from_chars would accept another minus, so "+-5" has to be
    // refused here along with a lone sign.
    if (body.empty() || body.front() == '+' || body.front() == '-')
        return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        v = std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || p != body.data() + body.size()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return neg ? -v : v;
}

int truncToInt(double d) {
    if (!std::isfinite(d)) return 0;
    d = std::trunc(d);
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

std::string numberText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    (void)ec;
    return std::string(buf, p);
}

}  // namespace

GameConfig::GameConfig() {
    throw std::runtime_error("dont instanciate");
}

// Built on the first call, so the table exists even when set runs during static initialisation.
std::map<std::string, GameConfig::Value, std::less<>>& GameConfig::extra() {
    static std::map<std::string, Value, std::less<>> table;
    return table;
}

// An int goes through the real-number parser first, so "12.7" gives 12 and text that is no number
// gives 0, while a Number keeps the NaN. An unknown or absent type keeps the text as it is.
GameConfig::Value GameConfig::parseValue(std::string_view type, std::string_view text) {
    if (type == "int") return truncToInt(parseReal(text));
    if (type == "Number") return parseReal(text);
    if (type == "Boolean") return text == "true";
    if (type == "Array") {
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Empty parts and blanks are kept: "a,,b" gives three parts, and an empty text gives one
        // empty part.
        while (true) {
            auto comma = text.find(',', start);
            if (comma == std::string_view::npos) {
                parts.emplace_back(text.substr(start));
                break;
            }
            parts.emplace_back(text.substr(start, comma - start));
            start = comma + 1;
        }
        return parts;
    }
    return std::string(text);
}

// An empty value and an array have no numeric reading and give 0; toNumber gives NaN for them.
int GameConfig::toInt(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return truncToInt(*d);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&v)) return truncToInt(parseReal(*s));
    return 0;
}

double GameConfig::toNumber(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto* s = std::get_if<std::string>(&v)) return parseReal(*s);
    return std::numeric_limits<double>::quiet_NaN();
}

bool GameConfig::toBool(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    // NaN differs from 0.0 and would otherwise count as true.
    if (auto* d = std::get_if<double>(&v)) return *d != 0.0 && !std::isnan(*d);
    if (auto* b = std::get_if<bool>(&v)) return *b;
    // A text counts as true only when it is exactly "true", as for the "Boolean" type.
    if (auto* s = std::get_if<std::string>(&v)) return *s == "true";
    return false;
}

std::string GameConfig::toText(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) return numberText(*d);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* a = std::get_if<std::vector<std::string>>(&v)) {
        std::string out;
        for (std::size_t k = 0; k < a->size(); ++k) {
            if (k) out += ',';
            out += (*a)[k];
        }
        return out;
    }
    return {};
}

// A named key keeps its own type whatever comes in: the text "3" for debugLevel is stored as 3. An
// empty value sets the numbers to 0 and the flags to false, but clears language. Other keys keep
// the value in the type it came with, and a repeated key overwrites.
void GameConfig::set(std::string_view key, Value value) {
    if (key == "debugLevel") {
        debugLevel = toInt(value);
    } else if (key == "cheats") {
        cheats = toBool(value);
    } else if (key == "autoPlay") {
        autoPlay = toBool(value);
    } else if (key == "fakeMatch") {
        fakeMatch = toBool(value);
    } else if (key == "layoutPanel") {
        layoutPanel = toInt(value);
    } else if (key == "fps") {
        fps = toBool(value);
    } else if (key == "language") {
        if (std::holds_alternative<std::monostate>(value))
            language.reset();
        else
            language = toText(value);
    } else {
        auto& t = extra();
        auto it = t.find(key);
        if (it == t.end())
            t.emplace(std::string(key), std::move(value));
        else
            it->second = std::move(value);
    }
}

GameConfig::Value GameConfig::get(std::string_view key) {
    if (key == "debugLevel") return debugLevel;
    if (key == "cheats") return cheats;
    if (key == "autoPlay") return autoPlay;
    if (key == "fakeMatch") return fakeMatch;
    if (key == "layoutPanel") return layoutPanel;
    if (key == "fps") return fps;
    if (key == "language") return language ? Value(*language) : Value();
    auto& t = extra();
    auto it = t.find(key);
    return it == t.end() ? Value() : it->second;
}

// The six named settings other than language hold a value at all times, so this is true for them;
// language counts only while it is set. A table entry holding an empty value counts as absent.
bool GameConfig::has(std::string_view key) {
    return !std::holds_alternative<std::monostate>(get(key));
}

// The fallback covers only an empty value; a stored text that is no number gives 0 instead.
int GameConfig::getInt(std::string_view key, int fallback) {
    Value v = get(key);
    return std::holds_alternative<std::monostate>(v) ? fallback : toInt(v);
}

double GameConfig::getNumber(std::string_view key, double fallback) {
    Value v = get(key);
    return std::holds_alternative<std::monostate>(v) ? fallback : toNumber(v);
}

bool GameConfig::getBool(std::string_view key, bool fallback) {
    Value v = get(key);
    return std::holds_alternative<std::monostate>(v) ? fallback : toBool(v);
}

std::string GameConfig::getString(std::string_view key, const std::string& fallback) {
    Value v = get(key);
    return std::holds_alternative<std::monostate>(v) ? fallback : toText(v);
}

std::vector<std::string> GameConfig::getArray(std::string_view key) {
    Value v = get(key);
    if (auto* a = std::get_if<std::vector<std::string>>(&v)) return *a;
    if (std::holds_alternative<std::monostate>(v)) return {};
    // A scalar goes through its text form: the int 5 gives one part, "5", and the text "a,b" gives
    // two.
    return std::get<std::vector<std::string>>(parseValue("Array", toText(v)));
}

// Reads only the direct children: the element's name is the key, its type attribute chooses the
// conversion, and of two elements with the same name the later wins. Comments and loose text are
// skipped.
void GameConfig::applyConfig(const pugi::xml_node& root) {
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        set(child.name(), parseValue(child.attribute("type").value(), child.text().get()));
    }
}

bool GameConfig::applyConfigText(std::string_view xml, const std::string& sourceName) {
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    pugi::xml_node root = doc.document_element();
    // Parsing is finished before anything is set, so a failed text leaves the current settings as
    // they were.
    if (!res || !root) {
        std::fprintf(stderr,
                     "GameConfig: %s is not a valid configuration (%s at offset %lld); using the defaults\n",
                     sourceName.c_str(), root || !res ? res.description() : "no root element",
                     static_cast<long long>(res.offset));
        return false;
    }
    applyConfig(root);
    return true;
}

// A file that cannot be opened or read gives false without a message; a parse error also prints
// one.
bool GameConfig::applyConfigFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    return applyConfigText(ss.str(), file.string());
}

bool GameConfig::isLoaded() {
    return loaded_;
}
// The applyConfig functions leave this flag alone, so whoever loads a configuration has to set it.
void GameConfig::setLoaded(bool loaded) {
    loaded_ = loaded;
}

void GameConfig::resetToDefaults() {
    debugLevel = 0;
    cheats = false;
    autoPlay = false;
    fakeMatch = false;
    layoutPanel = 0;
    fps = false;
    language.reset();
    extra().clear();
    loaded_ = false;
}

}  // namespace tools
