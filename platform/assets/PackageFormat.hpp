#pragma once
// The asset package container, shared by the asset generator (writer) and the package loader (reader).
//
// A package is one file "<name>.gpk":
//
//   GALDRUN-PACKAGE 1\n
//   index <byte length of the index> <SHA-256 of the index, 64 lower-case hex digits>\n
//   <index: JSON object>
//   <payload: the files of the package, one after the other>
//
// The index names the package and lists every file of the payload:
//   {"package": "loading", "width": 1024, "files": [
//      {"name": "manifest.json", "offset": 0, "size": 1234, "sha256": "..."}, ...]}
// Offsets count from the first byte of the payload. "manifest.json" is always present: the JSON list of
// the package's symbols (see AssetPackage). Further files are PNG images that the manifest names.
//
// A package is data only: nothing in it is ever executed. Every file is checked against its SHA-256 before
// it is used, and the index against the digest of the header line.
#include <cstddef>
#include <string_view>

namespace platform::package {

inline constexpr std::string_view kMagicLine = "GALDRUN-PACKAGE 1\n";
inline constexpr std::string_view kIndexTag = "index ";
inline constexpr std::string_view kExtension = ".gpk";
inline constexpr std::string_view kManifestFile = "manifest.json";
inline constexpr int kManifestFormat = 1;
// Caps on what a reader accepts, so that a damaged or hostile file cannot make it allocate without bound.
inline constexpr std::size_t kMaxIndexBytes = 1u << 20;
inline constexpr std::size_t kMaxPackageBytes = std::size_t{256} << 20;
inline constexpr std::size_t kMaxFiles = 4096;
// The largest map a package carries: the map format's grid of 200 by 200 cells. The caps on one symbol
// follow from it, so that the largest map loads and nothing much larger does:
// - a child list holds one child per cell (the cell layer, the decor of the background) and a few more;
// - a shape holds three commands per cell (the ground's fill and square, the grid's square) and a few more;
// - an instance makes the objects of every cell (kMaxObjectsPerCell each, the cell symbols are small) and
//   as many again as there are cells for the map's other layers (wave layout, fields, ballista).
inline constexpr std::size_t kMaxMapSide = 200;
inline constexpr std::size_t kMaxMapCells = kMaxMapSide * kMaxMapSide;
inline constexpr std::size_t kMaxObjectsPerCell = 8;
inline constexpr std::size_t kSpareEntries = 1024;
inline constexpr std::size_t kMaxChildren = kMaxMapCells + kSpareEntries;
inline constexpr std::size_t kMaxShapeCommands = 3 * kMaxMapCells + kSpareEntries;
inline constexpr std::size_t kMaxInstanceObjects = (kMaxObjectsPerCell + 1) * kMaxMapCells + kSpareEntries;
// The reference layout width: every length in the source art is given in pixels of this width.
inline constexpr int kReferenceWidth = 2048;

}  // namespace platform::package
