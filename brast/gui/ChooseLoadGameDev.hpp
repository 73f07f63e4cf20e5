#pragma once
// The developers' choice of a developer save of the slot (the three saved-game texts kept beside the
// slot's own save) to start its map from. The buttons show the saves from the newest (btn0) to the
// oldest, an empty save reading "Empty" and taking no tap; Cancel closes. Reached from the developer
// panel's "Load DEV map" in developer configurations only; its labels are fixed developer texts.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace tools::gui {
class ModalShade;
}

namespace brast::gui {

class ChooseLoadGameDev : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "ChooseLoadGameDev";
    using Saves = std::array<std::optional<std::string>, 3>;

    // `load`: starts the map of a saved-game text.
    explicit ChooseLoadGameDev(std::function<void(const std::string&)> load);
    ~ChooseLoadGameDev() override;

    // The saves' order: repeatedly, of the indices not taken yet, the lowest empty one, else the one
    // with the smallest save time (the first found on a tie): from empty saves to the newest.
    static std::array<int, 3> order(const Saves& saves);
    // A save's label: "\nEmpty", or its date, its map id and its wave.
    static std::string label(const std::optional<std::string>& save, const std::string& lang);

    // Shows the saves over `container`, centred, above a modal shade.
    void init(const Saves& saves, std::shared_ptr<platform::DisplayObjectContainer> container);
    // Button k (0 to 2) or Cancel (3), as a tap does.
    void press(int button);
    void close();
    bool isOpen() const { return open_; }
    const std::string& buttonText(int k) const { return texts_.at(static_cast<std::size_t>(k)); }

  private:
    std::function<void(const std::string&)> load_;
    std::array<std::optional<std::string>, 3> shown_;
    std::array<std::string, 3> texts_;
    std::shared_ptr<tools::gui::ModalShade> shade_;
    std::string group_;
    std::vector<platform::Listener> listeners_;
    bool open_ = false;
};

}  // namespace brast::gui
