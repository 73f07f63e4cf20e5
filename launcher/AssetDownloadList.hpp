#pragma once
// The versioned list of the asset packages that builds without shipped assets download. Each entry
// names a package (no extension) and the version code of the application version in which it last
// changed; a name beginning with "$V" is a package of the layout width, "$V" standing for the width
// folder "version_" + width + "/".
#include <string>
#include <vector>

namespace launcher {

struct AssetDownloadEntry {
    std::string filename;
    int version = 0;
};

class AssetDownloadList {
  public:
    AssetDownloadList() = delete;

    static constexpr const char* WIDTH_MARK = "$V";
    // Below this layout width the low-fidelity sound packages are used.
    static constexpr int LOFI_WIDTH_LIMIT = 820;

    // The 61 packages of the layout width, in download order.
    static std::vector<AssetDownloadEntry> versionedPackages();
    // The list with the two sound packages of that width appended (not in a width folder).
    static std::vector<AssetDownloadEntry> forWidth(int layoutWidth);
    // The entry's name with "$V" replaced by the width folder.
    static std::string resolve(const std::string& filename, const std::string& widthFolder);
    // The newest version code in a list (0 for an empty one).
    static int newestVersion(const std::vector<AssetDownloadEntry>& entries);
};

}  // namespace launcher
