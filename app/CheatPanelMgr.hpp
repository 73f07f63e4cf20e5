#pragma once
// The real developer cheat panel: one line per entry, top left of the stage, drawn as text. A button's
// line runs its handler when pressed; a check box flips its state and gives it to its handler; a text
// entry gives its text. Made only in developer configurations (the `cheats` switch on and a debug
// level above 1); elsewhere the game's entries go to no panel at all.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brast/game/ACheatPanel.hpp"
#include "platform/display/Sprite.hpp"

namespace platform {
class DisplayObjectContainer;
class TextField;
}  // namespace platform

namespace app {

class CheatPanelMgr : public platform::Sprite, public brast::game::ACheatPanel {
  public:
    enum class Kind { Button, CheckBox, TextEntry };
    struct Entry {
        Kind kind = Kind::Button;
        std::string text;
        bool state = false;
        ButtonHandler button;
        CheckHandler checkBox;
        TextHandler textEntry;
    };

    // In a developer configuration: the panel, added to `container` when given and made the game's
    // current panel (its ready handler runs). Elsewhere nothing.
    static std::shared_ptr<CheatPanelMgr> load(
        const std::shared_ptr<platform::DisplayObjectContainer>& container);
    static bool allowed();

    CheatPanelMgr();

    void addTextEntry(const std::string& label, const std::string& defaultText, TextHandler handler) override;
    void addButton(const std::string& label, ButtonHandler handler) override;
    void addCheckBox(const std::string& label, bool state, CheckHandler handler) override;
    void removeEntry(const std::string& label) override;
    void clearEntries() override;

    // What a press of the entry's line does (a check box flips; a text entry gives `text`).
    bool press(const std::string& label, const std::string& text = {});
    const std::vector<std::string>& labels() const { return order_; }
    const Entry* entry(const std::string& label) const;

  private:
    void put(const std::string& label, Entry e);
    void redraw();

    std::map<std::string, Entry> entries_;
    std::vector<std::string> order_;
    std::shared_ptr<platform::TextField> field_;
};

}  // namespace app
