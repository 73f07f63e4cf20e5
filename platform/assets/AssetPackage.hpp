#pragma once
// One asset package read from its file and checked: the container and the SHA-256 of every file, then
// the manifest of symbols with every reference resolved inside the package. Nothing in a package is
// executed; whatever fails a check is refused with a PackageError naming the package and the symbol.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetSymbol.hpp"

namespace platform {

class AssetPackage {
  public:
    // Reads a package file ("<name>.gpk"); the package must carry the name of its file.
    static std::shared_ptr<AssetPackage> fromFile(const std::filesystem::path& file);
    // Checks package bytes; `fileLabel` names them in errors, `expectedName` (when not empty) must be
    // the name the package gives itself.
    static std::shared_ptr<AssetPackage> fromBytes(std::string_view bytes, const std::string& fileLabel,
                                                   const std::string& expectedName = "");
    // Checks the container only: the header, the SHA-256 of the index and of every file it lists, and
    // that a manifest is there; the manifest itself is not read. Gives the package's name. Throws
    // PackageError. For packages that are stored (downloads) rather than loaded.
    static std::string checkContainer(std::string_view bytes, const std::string& fileLabel,
                                      const std::string& expectedName = "");
    // Checks a manifest on its own, as the one file of a package named `packageName` (no container, no
    // images): the checks fromBytes makes of its manifest, for tests and fuzzing.
    static std::shared_ptr<AssetPackage> fromManifest(std::string_view manifest,
                                                      const std::string& packageName);

    // The SHA-256 of some bytes, 64 lower-case hex digits.
    static std::string sha256Hex(std::string_view bytes);
    // The runtime's own base kinds. Any other base must be a plain or qualified name; the library that
    // loads the package accepts it only when code registered it as a base kind or a class (AssetLibrary).
    static bool isBuiltinBase(std::string_view base);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    int width() const { return width_; }
    double scale() const { return scale_; }

    const std::vector<std::unique_ptr<AssetSymbol>>& symbols() const { return symbols_; }
    // By package id or by full name (dotted or runtime form); nullptr when absent.
    const AssetSymbol* find(std::string_view name) const;
    // The encoded bytes of a sound asset of the package ("Sound_clickbtn"), or nullptr.
    const std::string* findSound(std::string_view soundName) const;
    const std::map<std::string, std::string, std::less<>>& sounds() const { return sounds_; }

  private:
    AssetPackage() = default;
    // Checks the container and gives the package name and its files (views into `bytes`).
    static std::string readContainer(std::string_view bytes, const std::string& fileLabel,
                                     const std::string& expectedName,
                                     std::map<std::string, std::string_view>& files);
    // Reads the manifest; whatever it holds, the only error is a PackageError.
    void readManifest(std::string_view text, const std::map<std::string, std::string_view>& files);
    void parseManifest(std::string_view text, const std::map<std::string, std::string_view>& files);

    std::string name_, file_;
    int width_ = 0;
    double scale_ = 1;
    std::vector<std::unique_ptr<AssetSymbol>> symbols_;
    std::map<std::string, AssetSymbol*, std::less<>> byId_;
    std::map<std::string, std::string, std::less<>> sounds_;
};

}  // namespace platform
