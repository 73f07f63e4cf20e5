#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tools {

// The developer settings of a build. Every value is class-level; the declared keys below are plain
// fields so that hot paths (assertions, the trace) read them without a look-up. Any other key that
// the configuration text names is kept in an open table and read with get().
//
// The configuration text is a root element whose children are the keys:
//   <config><debugLevel type="int">3</debugLevel><fps type="Boolean">true</fps></config>
class GameConfig {
  public:
    // A value of the open table: none, an integer, a real, a flag, a list of texts or a text.
    using Value = std::variant<std::monostate, int, double, bool, std::vector<std::string>, std::string>;

    // Class-level settings only: making an instance throws "dont instanciate".
    GameConfig();

    // Declared keys with their defaults (the release behaviour).
    static inline int debugLevel = 0;
    static inline bool cheats = false;
    static inline bool autoPlay = false;
    static inline bool fakeMatch = false;
    static inline int layoutPanel = 0;
    static inline bool fps = false;
    static inline std::optional<std::string> language;

    // Sets the values named by the children of `root`, in document order (a later element with the
    // same name overwrites an earlier one). A declared key takes the value converted to its own type.
    static void applyConfig(const pugi::xml_node& root);

    // Parses `xml` and applies its root element. A text that is not well-formed XML leaves every
    // setting as it is, writes one line naming `sourceName` to stderr and returns false.
    static bool applyConfigText(std::string_view xml, const std::string& sourceName);

    // Reads and applies a configuration file. A missing or unreadable file leaves the defaults and
    // returns false without a message; a malformed one behaves as applyConfigText.
    static bool applyConfigFile(const std::filesystem::path& file);

    // The value of one element: "int", "Number", "Boolean", "Array" or (any other type) the text.
    static Value parseValue(std::string_view type, std::string_view text);

    // Open access by name. For a declared key get() gives the current field value.
    static Value get(std::string_view key);
    static bool has(std::string_view key);
    static void set(std::string_view key, Value value);

    // Typed reads of any key, converted as a declared key of that type would be.
    static int getInt(std::string_view key, int fallback = 0);
    static double getNumber(std::string_view key, double fallback = 0.0);
    static bool getBool(std::string_view key, bool fallback = false);
    static std::string getString(std::string_view key, const std::string& fallback = {});
    static std::vector<std::string> getArray(std::string_view key);

    // True as soon as the configuration load has been started (set by the configuration loader).
    static bool isLoaded();
    static void setLoaded(bool loaded);

    // Back to the built-in defaults: clears the open table and the loaded flag.
    static void resetToDefaults();

    // Conversions used for the declared keys.
    static int toInt(const Value& v);
    static double toNumber(const Value& v);
    static bool toBool(const Value& v);
    static std::string toText(const Value& v);

  private:
    static std::map<std::string, Value, std::less<>>& extra();
    static inline bool loaded_ = false;
};

}  // namespace tools
