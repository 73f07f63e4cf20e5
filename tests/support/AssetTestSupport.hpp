#pragma once
// Shared helpers of the asset tests: where the generated packages are, and how to make package bytes
// by hand for the tests of damaged input.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetLibrary.hpp"
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/PackageFormat.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

namespace assets_test {

inline std::filesystem::path generatedDir() {
    return std::filesystem::path(GALDRUN_BUILD_DIR) / "assets";
}
inline std::filesystem::path widthDir(int w) {
    return generatedDir() / ("version_" + std::to_string(w));
}
inline const std::vector<int>& shippedWidths() {
    static const std::vector<int> w = {2048, 1280, 1024, 800};
    return w;
}

// Package bytes in the container format, from a manifest text and extra files.
inline std::string makePackage(const std::string& name, const std::string& manifest,
                               const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    nlohmann::json files = nlohmann::json::array();
    std::string payload;
    auto addFile = [&](const std::string& fname, const std::string& content) {
        files.push_back({{"name", fname},
                         {"offset", payload.size()},
                         {"size", content.size()},
                         {"sha256", platform::AssetPackage::sha256Hex(content)}});
        payload += content;
    };
    addFile("manifest.json", manifest);
    for (const auto& [f, c] : extra) addFile(f, c);
    const std::string index = nlohmann::json{{"package", name}, {"width", 1024}, {"files", files}}.dump();
    return std::string(platform::package::kMagicLine) + "index " + std::to_string(index.size()) + " " +
           platform::AssetPackage::sha256Hex(index) + "\n" + index + payload;
}

inline nlohmann::json manifestWith(const std::string& name, nlohmann::json symbols) {
    return {
        {"format", 1}, {"package", name}, {"width", 1024}, {"scale", 0.5}, {"symbols", std::move(symbols)}};
}

// A child reached by a path of instance names joined by points ("mcHp.mcMask").
inline std::shared_ptr<platform::DisplayObject> childAt(const std::shared_ptr<platform::DisplayObject>& root,
                                                        const std::string& path) {
    std::shared_ptr<platform::DisplayObject> cur = root;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        const auto dot = path.find('.', start);
        const std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(cur);
        cur = c ? c->getChildByName(part) : nullptr;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return cur;
}

// The names of a container's children, topmost first: the order of states.
inline std::vector<std::string> namesTopmostFirst(const platform::DisplayObjectContainer& c) {
    std::vector<std::string> v;
    for (int i = c.numChildren() - 1; i >= 0; --i)
        if (!c.getChildAt(i)->name().empty()) v.push_back(c.getChildAt(i)->name());
    return v;
}

// A state made from the class of an authored state child, with its placement: what a state switcher does
// each time it shows a state.
inline std::shared_ptr<platform::DisplayObject> genState(
    const std::shared_ptr<platform::DisplayObject>& authored) {
    auto obj = platform::AssetLibrary::gI().create(platform::getQualifiedClassName(*authored));
    obj->setMatrix(authored->matrix());
    obj->setColorTransform(authored->colorTransform());
    obj->setFilters(authored->filters());
    obj->setName(authored->name());
    return obj;
}

}  // namespace assets_test
