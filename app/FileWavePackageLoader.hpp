#pragma once
// The monsters' art of a coming wave, brought in through the game's file loader from the folder of the
// layout width. Packages of monsters still on the map are never unloaded under them.
#include <functional>
#include <set>
#include <string>

#include "brast/lvld/WavePackageLoader.hpp"

namespace app {

class FileWavePackageLoader : public brast::lvld::WavePackageLoader {
  public:
    static constexpr const char* MONSTER_PREFIX = "mons_";
    static constexpr const char* LOADER_GROUP = "FileWavePackageLoader";

    void load(const std::set<std::string>& packages, std::function<void()> done) override;
    void unloadExcept(const std::set<std::string>& keep) override;
};

}  // namespace app
