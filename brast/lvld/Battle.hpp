#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace brast::lvld {

class ALvlD;
class AMapContainer;
class BattleHost;
namespace sprites {
class SpritesLayer;
}

// Everything of one battle: its clock, map container and sprites layer, the numbering of its sprites
// and the state each battle class keeps for the battle (running waves, monsters, cool-downs, shot
// layers and replay log ...). The map being played makes it with the map and destroys it with the map,
// so nothing of one battle reaches the next and two battles in one process never touch each other.
//
// The "current" accessors the battle classes keep (ALvlD::getCurrent, AMapContainer::getCurrent ...)
// read the running battle: the one whose code runs now (Scope). A clock made while no battle runs
// makes a battle of its own (a test's small scene).
class Battle : public std::enable_shared_from_this<Battle> {
  public:
    // host: what the battle asks of the game; none: a host that offers nothing. Objects of the battle
    // keep weak links to it, so it is always held by a shared pointer.
    static std::shared_ptr<Battle> make(std::shared_ptr<BattleHost> host = nullptr);
    explicit Battle(std::shared_ptr<BattleHost> host = nullptr);
    ~Battle();
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    // The battle whose code runs now; none outside every battle.
    static Battle* running();

    // Makes a battle the running one while it lives; then the one before runs again (if it still
    // exists and nothing else was made running meanwhile).
    class Scope {
      public:
        explicit Scope(Battle& battle);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Battle* battle_;
        Battle* previous_;
        std::weak_ptr<const Battle*> previousAlive_;
    };

    BattleHost& host() const { return *host_; }
    const std::shared_ptr<BattleHost>& hostHandle() const { return host_; }

    // The battle's own state of type T (made on first use, destroyed with the battle, the last made
    // first). T is the state a battle class keeps per battle, declared beside that class.
    template <class T>
    T& part() {
        const std::size_t i = partIndex<T>();
        if (i >= parts_.size()) parts_.resize(i + 1);
        if (!parts_[i]) {
            auto made = std::make_shared<T>();
            parts_[i] = made;
            made_.push_back(i);
        }
        return *static_cast<T*>(parts_[i].get());
    }

    // The running battle's state of type T; none when no battle runs.
    template <class T>
    static T* runningPart() {
        Battle* b = running();
        return b ? &b->part<T>() : nullptr;
    }

    // The same, or a blank T when no battle runs (what is written to it then is lost at the next call).
    template <class T>
    static T& runningPartOrBlank() {
        if (Battle* b = running()) return b->part<T>();
        thread_local T blank;
        blank = T();
        return blank;
    }

    // The battle's current objects (each registers itself when made in the battle).
    ALvlD* clock = nullptr;
    AMapContainer* map = nullptr;
    sprites::SpritesLayer* spritesLayer = nullptr;
    // The id the last sprite of the battle was given.
    std::int32_t lastSpriteId = 0;

  private:
    static std::size_t nextPartIndex();
    template <class T>
    static std::size_t partIndex() {
        static const std::size_t index = nextPartIndex();
        return index;
    }

    std::shared_ptr<BattleHost> host_;
    std::vector<std::shared_ptr<void>> parts_;
    std::vector<std::size_t> made_;
    // Lives as long as the battle: a scope that comes back to it checks it still exists.
    std::shared_ptr<const Battle*> alive_;
};

}  // namespace brast::lvld
