#pragma once
// The small drop-down of the slot choice screen: closed, an Options button; opened, sound on or off,
// the forum page, the restore of the saved games from the server copy, and Close.
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"
#include "platform/runtime/UrlOpener.hpp"

namespace brast::gui {

class SavedGamesRestore;

class GUIOptionsPanel : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIOptionsPanel";
    static constexpr const char* TAG = "GUIOptionsPanel";
    // The setting of the forum page's address, and its default.
    static constexpr const char* FORUM_URL_SETTING = "forumUrl";
    static constexpr const char* DEFAULT_FORUM_URL = "https://forum.galdrun.example/";

    // Takes its art: the symbol's children, or those of `symbol` (a layout of its own). Forum opens its
    // page with `browser` (none: the button does nothing); Restore asks `restore` (none: the restore
    // failed). Both outlive the panel.
    explicit GUIOptionsPanel(platform::UrlOpener* browser, const std::string& symbol = SYMBOL,
                             SavedGamesRestore* restore = nullptr);
    ~GUIOptionsPanel() override;

    void init();
    void destroy();

    void open();
    void closePanel();
    bool isOpen() const;
    // The forum address from the settings; only an https address is used, else the default.
    static std::string forumUrl();

  private:
    void toggleSound(bool on);
    void showSoundButton();
    void onRestore();

    platform::UrlOpener* browser_;
    SavedGamesRestore* restore_;
    std::shared_ptr<platform::DisplayObject> optionsBtn_, panel_;
    platform::Listener onOpen_, onClose_, onForum_, onRestore_, onSoundOn_, onSoundOff_;
};

}  // namespace brast::gui
