#pragma once
// The real developer cheat panel: one line per entry, top left of the stage, drawn as text. A button's
// line runs its callback when pressed; a check box flips its state and gives it to its callback; a text
// input gives its text. Made only in developer configurations (ACheatPanel::load).
#include <map>
#include <string>
#include <vector>

#include "launcher/ACheatPanel.hpp"

namespace platform {
class TextField;
}

namespace launcher {

class CheatPanelMgr : public ACheatPanel {
  public:
    enum class Kind { Button, CheckBox, TextInput };
    struct Entry {
        Kind kind = Kind::Button;
        std::string text;
        bool state = false;
        int value = 0;
        std::function<void()> button;
        std::function<void(bool)> checkBox;
        std::function<void(const std::string&)> textInput;
    };

    CheatPanelMgr();

    void addButton(const std::string& label, std::function<void()> callback) override;
    void addCheckBox(const std::string& label, bool state, std::function<void(bool)> callback) override;
    void addTextInput(const std::string& label, const std::string& text,
                      std::function<void(const std::string&)> callback) override;
    void setEntryText(const std::string& label, const std::string& text) override;
    void removeEntry(const std::string& label) override;
    void clearEntries() override;
    void setCheckBox(const std::string& label, bool state) override;
    void setEntryInt(const std::string& label, int value) override;

    // What a press of the entry's line does (a check box flips; a text input gives `text`).
    bool press(const std::string& label, const std::string& text = {});
    const std::vector<std::string>& labels() const { return order_; }
    const Entry* entry(const std::string& label) const;

  private:
    void redraw();

    std::map<std::string, Entry> entries_;
    std::vector<std::string> order_;
    std::shared_ptr<platform::TextField> field_;
};

}  // namespace launcher
