#pragma once
// JSON read from outside (the slot columns of a save, the manifests of asset packages) with a cap on how
// deep arrays and objects nest. The parser itself does not recurse, but much of what is done with a
// value afterwards does (writing it out, copying, comparing): a text of some ten thousand nested levels
// would load and then overflow the stack later, far from where it came in. The depth is counted on the
// text first, in one pass without recursion, and a text nested deeper than the cap is refused.
//
// Header-only, so that the asset loader of the platform layer uses the very same rule.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace utils {

class BoundedJson {
  public:
    BoundedJson() = delete;

    static constexpr std::size_t kMaxDepth = 256;

    // The offset of the first bracket that opens level maxDepth + 1, or npos when the text stays within
    // the cap. Brackets inside texts do not count. Says nothing else about whether the text is JSON.
    static std::size_t tooDeepAt(std::string_view text, std::size_t maxDepth = kMaxDepth) {
        std::size_t depth = 0;
        bool inText = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (inText) {
                if (c == '\\')
                    ++i;  // the escaped character, a quote maybe
                else if (c == '"')
                    inText = false;
            } else if (c == '"') {
                inText = true;
            } else if (c == '[' || c == '{') {
                if (++depth > maxDepth) return i;
            } else if ((c == ']' || c == '}') && depth > 0) {
                --depth;
            }
        }
        return std::string_view::npos;
    }

    // The value of a JSON text, or nullopt with `error` saying why: "nests arrays and objects more than
    // 256 levels deep (byte N)" or "is not valid JSON: ...". Never throws for a bad text.
    template <class Json = nlohmann::json>
    static std::optional<Json> parse(std::string_view text, std::string& error,
                                     std::size_t maxDepth = kMaxDepth) {
        if (const auto at = tooDeepAt(text, maxDepth); at != std::string_view::npos) {
            error = "nests arrays and objects more than " + std::to_string(maxDepth) + " levels deep (byte " +
                    std::to_string(at) + ")";
            return std::nullopt;
        }
        try {
            return Json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            error = std::string("is not valid JSON: ") + e.what();
            return std::nullopt;
        }
    }
};

}  // namespace utils
