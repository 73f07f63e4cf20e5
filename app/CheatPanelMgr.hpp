#pragma once
// The real developer cheat panel: one line per entry, top left of the stage, drawn as text on a dark
// ground. A button's line runs its handler when pressed; a check box flips its state and gives it to its
// handler; a text entry gives its text. With the pointer: a tap on a button's or a check box's line
// presses it; a tap on a text entry's line starts typing into it (its text then reads "_" at its end),
// Enter gives the typed text, Escape leaves it as it was. Made only in developer configurations (the
// `cheats` switch on and a debug level above 1); elsewhere the game's entries go to no panel at all.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brast/game/ACheatPanel.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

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

    // In a developer configuration: the panel, added to `container` when given (its owner hands it to
    // the run's developer options). Elsewhere nothing.
    static std::shared_ptr<CheatPanelMgr> load(
        const std::shared_ptr<platform::DisplayObjectContainer>& container);
    static bool allowed();

    CheatPanelMgr();
    ~CheatPanelMgr() override;

    void addTextEntry(const std::string& label, const std::string& defaultText, TextHandler handler) override;
    void addButton(const std::string& label, ButtonHandler handler) override;
    void addCheckBox(const std::string& label, bool state, CheckHandler handler) override;
    void removeEntry(const std::string& label) override;
    void clearEntries() override;

    // What a press of the entry's line does (a check box flips; a text entry gives `text`).
    bool press(const std::string& label, const std::string& text = {});
    const std::vector<std::string>& labels() const { return order_; }
    const Entry* entry(const std::string& label) const;
    // What a tap at that point of the panel (its own coordinates) does; a key typed (a character, or
    // Enter, Backspace, Escape by their key codes). Both are what the pointer and the keyboard reach.
    void tapAt(double localY);
    void typeKey(std::uint32_t charCode, std::uint32_t keyCode);
    // The text entry being typed into, or "".
    const std::string& typing() const { return typing_; }

  private:
    void put(const std::string& label, Entry e);
    void redraw();
    void listenToKeys();

    std::map<std::string, Entry> entries_;
    std::vector<std::string> order_;
    std::shared_ptr<platform::TextField> field_;
    std::string typing_;
    std::string typed_;
    platform::Listener tapListener_, keyListener_;
};

}  // namespace app
