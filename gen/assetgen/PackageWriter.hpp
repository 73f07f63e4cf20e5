#pragma once
// Writes the art model as asset packages: one manifest per package and width, lengths scaled from the
// 2048 reference, wrapped in the package container with the SHA-256 of every file.
#include <filesystem>
#include <string>
#include <vector>

#include "gen/assetgen/ArtModel.hpp"

namespace tools::assetgen {

class PackageWriter {
  public:
    explicit PackageWriter(const Library& lib) : lib_(lib) {}

    // The manifest text of one package at one width.
    std::string manifest(const std::string& package, int width) const;
    // The whole package file: header, index and payload.
    static std::string container(const std::string& package, int width, const std::string& manifestText);
    // Writes every package for every width below outDir; returns the number of files written or refreshed.
    int writeAll(const std::filesystem::path& outDir, const std::vector<int>& widths) const;

    static std::string sha256Hex(const std::string& bytes);

  private:
    std::vector<std::string> closure(const std::string& package) const;

    const Library& lib_;
};

}  // namespace tools::assetgen
