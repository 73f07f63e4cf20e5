#pragma once
// The two spellings of a qualified class name, and the one place that turns one into the other:
//   runtime form  "pkg.sub::Name"  (package, double colon, class: what objects report)
//   dotted form   "pkg.sub.Name"   (what art sources and manifests write)
// Header-only and free of the rest of the runtime, so that the asset generator can use it too.
#include <string>
#include <string_view>

namespace platform {

class ClassName {
  public:
    ClassName() = delete;

    // "a.b.C" -> "a.b::C": the last point becomes "::". A name that already holds "::", or has no point,
    // stays as it is.
    static std::string toRuntime(std::string_view name) {
        if (name.find("::") != std::string_view::npos) return std::string(name);
        const auto dot = name.rfind('.');
        if (dot == std::string_view::npos) return std::string(name);
        std::string out(name.substr(0, dot));
        out += "::";
        out += name.substr(dot + 1);
        return out;
    }

    // "a.b::C" -> "a.b.C": the last "::" becomes a point. A name without "::" stays as it is.
    static std::string toDotted(std::string_view name) {
        const auto colons = name.rfind("::");
        if (colons == std::string_view::npos) return std::string(name);
        std::string out(name.substr(0, colons));
        out += '.';
        out += name.substr(colons + 2);
        return out;
    }

    // The class alone: "C" of "a.b::C" (the whole name when it holds no "::").
    static std::string_view shortName(std::string_view runtimeName) {
        const auto colons = runtimeName.rfind("::");
        return colons == std::string_view::npos ? runtimeName : runtimeName.substr(colons + 2);
    }

    // The package alone: "a.b" of "a.b::C" (empty when it holds no "::").
    static std::string_view packageName(std::string_view runtimeName) {
        const auto colons = runtimeName.rfind("::");
        return colons == std::string_view::npos ? std::string_view() : runtimeName.substr(0, colons);
    }
};

}  // namespace platform
