#pragma once
// The developer cheat panel's command hooks. Game code registers its developer commands here whether or
// not a real panel exists: the empty panel (this class) does nothing with them. In a developer
// configuration (the `cheats` switch on and a debug level above 1) load() makes the real panel,
// CheatPanelMgr, which lists the entries on the stage. The last panel made is the current one, and its
// construction runs the ready callback, so the registration runs once the panel is known.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"

namespace platform {
class DisplayObjectContainer;
}

namespace launcher {

class ACheatPanel : public platform::Sprite {
  public:
    using ReadyCallback = std::function<void()>;

    // The real panel in a developer configuration (added to `container` when given), else the empty
    // panel, which is not shown; the current panel either way.
    static std::shared_ptr<ACheatPanel> load(const std::shared_ptr<platform::DisplayObjectContainer>& container);
    static void setReadyCallback(ReadyCallback callback);
    static ACheatPanel* getCurrent() { return current_.get(); }
    static bool isRealPanel();
    static inline bool visibleRedButton = false;

    ACheatPanel() = default;
    ~ACheatPanel() override = default;

    virtual void addButton(const std::string& label, std::function<void()> callback) {
        (void)label;
        (void)callback;
    }
    virtual void addCheckBox(const std::string& label, bool state, std::function<void(bool)> callback) {
        (void)label;
        (void)state;
        (void)callback;
    }
    virtual void addTextInput(const std::string& label, const std::string& text,
                              std::function<void(const std::string&)> callback) {
        (void)label;
        (void)text;
        (void)callback;
    }
    virtual void setEntryText(const std::string& label, const std::string& text) {
        (void)label;
        (void)text;
    }
    virtual void removeEntry(const std::string& label) { (void)label; }
    virtual void clearEntries() {}
    virtual void setCheckBox(const std::string& label, bool state) {
        (void)label;
        (void)state;
    }
    virtual void setEntryInt(const std::string& label, int value) {
        (void)label;
        (void)value;
    }

    static void resetForTests();

  protected:
    // Makes `panel` the current one and runs the ready callback.
    static void becomeCurrent(const std::shared_ptr<ACheatPanel>& panel);

  private:
    static inline std::shared_ptr<ACheatPanel> current_;
    static inline ReadyCallback ready_;
};

}  // namespace launcher
