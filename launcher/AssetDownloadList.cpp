/*
 * Builds the list of packages to download and turns an entry's name into a relative path.
 * versionedPackages gives the part that is the same for all widths, with the width folder still
 * open as a mark, and forWidth adds the sound packages that suit the width. resolve fills in the
 * mark later, so the list itself names no width folder.
 */
#include "launcher/AssetDownloadList.hpp"

#include <algorithm>

namespace launcher {

namespace {
constexpr int kFirst = 1000001;
constexpr int kSoundVersion = 1000001;
}  // namespace

std::vector<AssetDownloadEntry> AssetDownloadList::versionedPackages() {
    std::vector<AssetDownloadEntry> list;
    // The number both names the server folder an entry is fetched from and decides who fetches it:
    // a storage folder marked 1000010 takes menus (1000014) again but keeps a menus_addons
    // (1000010) it already has.
    auto add = [&](const std::string& name, int version = kFirst) {
        list.push_back({WIDTH_MARK + name, version});
    };
    add("almanach");
    add("base_shooter");
    for (const char* c :
         {"archer", "barbare", "fantassin", "mage", "mage_red", "paladin", "poison", "sniper", "thunder"})
        add(std::string("char_") + c);
    add("main_gui");
    for (int n : {1,  2,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15, 16, 17, 19,
                  22, 26, 27, 28, 29, 30, 31, 32, 33, 34, 44, 45, 47, 51, 53})
        add("map_" + std::to_string(n) + "_gfx");
    add("menus", 1000014);
    add("menus_addons", 1000010);
    add("menusanims");
    for (const char* m : {"barbare", "bossskeleton", "bossspider", "bosstroll", "dragon", "flyingbat",
                          "golem", "golemcontour", "minotaur", "skeleton", "skeletonfire", "skullblue",
                          "skullred", "skullvelo", "snake"})
        add(std::string("mons_") + m);
    add("towers");
    return list;
}

std::vector<AssetDownloadEntry> AssetDownloadList::forWidth(int layoutWidth) {
    auto list = versionedPackages();
    // The limit itself is not low: 819 gives the "_low" packages, 820 the full ones.
    const bool low = layoutWidth < LOFI_WIDTH_LIMIT;
    list.push_back({low ? "sound_fxs_low" : "sound_fxs", kSoundVersion});
    list.push_back({low ? "sound_musics_low" : "sound_musics", kSoundVersion});
    return list;
}

std::string AssetDownloadList::resolve(const std::string& filename, const std::string& widthFolder) {
    const std::string mark = WIDTH_MARK;
    // Only a leading mark counts: "$Vtowers" with "version_800/" becomes "version_800/towers",
    // while "sound_fxs" comes back unchanged.
    if (filename.compare(0, mark.size(), mark) == 0) return widthFolder + filename.substr(mark.size());
    return filename;
}

int AssetDownloadList::newestVersion(const std::vector<AssetDownloadEntry>& entries) {
    int newest = 0;
    for (const auto& e : entries) newest = std::max(newest, e.version);
    return newest;
}

}  // namespace launcher
