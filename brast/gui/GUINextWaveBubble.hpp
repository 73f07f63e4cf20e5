#pragma once

#include "brast/lvld/MonsterSpawn.hpp"
#include "brast/lvld/WaveComposition.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class DisplayObjectContainer;
}

namespace brast::gui {

class GUINextWaveItem;

// The flag standing at a monster entrance between waves. A first tap opens the list of the monsters
// that the next wave sends through that entrance (with the whole wave's count of each kind when the
// map has several entrances); a tap on the open list closes it; a tap on the flag while the list is
// open calls the next wave.
class GUINextWaveBubble : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUINextWaveBubble";
    static constexpr const char* LISTENER_GROUP = "GUINextWaveBubble";

    // What the bubbles ask of the bar that shows them: the call of the next wave (none: the level
    // manager launches it) and the top of the bar in stage pixels (none: the bottom of the stage).
    struct Bar {
        std::function<void()> callNextWave;
        std::function<double()> top;
    };

    GUINextWaveBubble();
    ~GUINextWaveBubble() override;

    // Places the bubble at the entrance cell and builds its list from this entrance's spawns of the
    // next wave; wholeWave: the whole next wave, when the map has more than one entrance.
    void init(int column, int row, const std::vector<lvld::MonsterSpawn>& spawns,
              const std::optional<lvld::WaveComposition>& wholeWave);
    bool isOpen() const;
    void showList(bool on);
    void destroy();

    // One bubble per entrance of the map being played for the next wave, on its game layer (or on
    // `container`); they go when a wave is launched.
    static void showForNextWave(std::shared_ptr<platform::DisplayObjectContainer> container = nullptr,
                                Bar bar = {});
    static void destroyAllInstances();
    static const std::vector<std::shared_ptr<GUINextWaveBubble>>& instances() { return instances_; }

    const std::shared_ptr<platform::DisplayObject>& flag() const { return flag_; }
    const std::shared_ptr<platform::DisplayObjectContainer>& panel() const { return panel_; }
    const std::vector<std::shared_ptr<GUINextWaveItem>>& lines() const { return lines_; }
    bool greyFlag() const { return grey_; }

  private:
    void buildList(const std::vector<lvld::MonsterSpawn>& spawns,
                   const std::optional<lvld::WaveComposition>& wholeWave);
    void keepOnScreen();
    void onFlagTap();

    static inline std::vector<std::shared_ptr<GUINextWaveBubble>> instances_;

    std::shared_ptr<platform::DisplayObject> flag_;
    std::shared_ptr<platform::DisplayObjectContainer> panel_;
    std::shared_ptr<platform::DisplayObject> bg_;
    std::vector<std::shared_ptr<GUINextWaveItem>> lines_;
    platform::Listener flagListener_, panelListener_;
    bool grey_ = false;
    Bar bar_;
    bool destroyed_ = false;
};

}  // namespace brast::gui
