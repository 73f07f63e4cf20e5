#pragma once

#include <functional>
#include <set>
#include <string>

namespace brast::lvld {

// Loads the art packages of the monster kinds of a coming wave. The game's file loader implements it;
// `load` calls `done` when every package is there (at once when they all are already loaded).
class WavePackageLoader {
  public:
    virtual ~WavePackageLoader() = default;
    virtual void load(const std::set<std::string>& packages, std::function<void()> done) = 0;
    // Unloads every loaded monster package that is not in `keep`.
    virtual void unloadExcept(const std::set<std::string>& keep) = 0;
};

}  // namespace brast::lvld
