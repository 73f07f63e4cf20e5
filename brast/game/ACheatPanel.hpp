#pragma once

#include <functional>
#include <string>

namespace brast::game {

// The developer panel of labelled entries that a separate developer tool shows in developer
// configurations (the game configuration's cheats on and a debug level above 1). The game adds and
// removes entries; this base does nothing, the tool's panel shows them. The tool hands its panel to the
// run's developer options (DevOptions::onCheatPanelReady), which own it from then on.
class ACheatPanel {
  public:
    using TextHandler = std::function<void(const std::string&)>;
    using ButtonHandler = std::function<void()>;
    using CheckHandler = std::function<void(bool)>;

    virtual ~ACheatPanel() = default;

    virtual void addTextEntry(const std::string& label, const std::string& defaultText, TextHandler handler) {
        (void)label, (void)defaultText, (void)handler;
    }
    virtual void addButton(const std::string& label, ButtonHandler handler) { (void)label, (void)handler; }
    virtual void addCheckBox(const std::string& label, bool state, CheckHandler handler) {
        (void)label, (void)state, (void)handler;
    }
    virtual void removeEntry(const std::string& label) { (void)label; }
    virtual void clearEntries() {}
};

}  // namespace brast::game
