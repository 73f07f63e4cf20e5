#include "app/FileWavePackageLoader.hpp"

#include <memory>

#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "launcher/FileLoader.hpp"
#include "launcher/FileLoaderAir.hpp"
#include "tools/ListenerMgr.hpp"

namespace app {

void FileWavePackageLoader::load(const std::set<std::string>& packages, std::function<void()> done) {
    auto loader = std::make_shared<launcher::FileLoaderAir>();
    loader->pathPrefix = launcher::FileLoader::versionFolder();
    int queued = 0;
    for (const auto& name : packages) {
        if (launcher::FileLoader::getLoadedPackage(name)) continue;
        loader->addSwf(name);
        ++queued;
    }
    if (queued == 0) {
        if (done) done();
        return;
    }
    // A package that cannot be read is skipped by the loader (its failure is reported there): the wave
    // is launched with the monsters whose art is there.
    launcher::FileLoader::loadThen(loader, done, LOADER_GROUP);
}

void FileWavePackageLoader::unloadExcept(const std::set<std::string>& keep) {
    std::set<std::string> kept = keep;
    // A wave called early may still have its monsters on the map.
    for (const auto& monster : brast::lvld::sprites::monsters::AMonster::livingMonsters())
        brast::lvld::Wave::addPackageOf(monster->className(), kept);
    for (const auto& [name, package] : launcher::FileLoader::getLoadedPackageInfos()) {
        (void)package;
        if (name.rfind(MONSTER_PREFIX, 0) == 0 && !kept.contains(name)) launcher::FileLoader::unloadSWF(name);
    }
}

}  // namespace app
