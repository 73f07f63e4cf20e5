#pragma once
// The difficulty question that Play opens: Normal, or Hardcore once the map is won and the player's
// level reaches the map's hardcore level (always in the developer's slot). The tutorials have no
// hardcore: the question answers Normal at once. The callback gets true for Normal, false for
// Hardcore; Back closes it without an answer. One is open at a time.
#include <memory>
#include <string>

#include "brast/gui/APopup.hpp"

namespace brast::gui {

class PopupChooseMode : public APopup {
  public:
    static constexpr const char* SYMBOL = "PopupChooseMode";
    static constexpr double SHADE_ALPHA = 0.85;

    // One at a time is the asker's concern (the main menu keeps the one it opened).
    PopupChooseMode();
    ~PopupChooseMode() override;
    static std::shared_ptr<PopupChooseMode> create() { return std::make_shared<PopupChooseMode>(); }

    void init(const std::optional<std::string>& text, Callback callback = nullptr,
              std::shared_ptr<platform::DisplayObjectContainer> container = nullptr,
              const std::optional<std::string>& title = std::nullopt, bool leadingNewline = false);
    // Tells which map the question is about (its number, "6"), and whether the slot is the developer's.
    void setMap(const std::string& mapId, bool devSlot);
    // The level the map asks for its hardcore mode (1 for a map outside the campaign; below 0: none).
    static int hardcoreMinLevel(const std::string& mapId);
    bool hardcoreEnabled() const { return hardcoreEnabled_; }

  private:
    void setHardcoreEnabled(bool on);

    bool hardcoreEnabled_ = false;
    platform::Listener onBack_;
};

}  // namespace brast::gui
