#pragma once
// The base of every modal popup: a clip of the art with an optional title and text, Yes and No
// buttons or a tap-to-continue line, a shade under it that blocks the rest of the screen, an opening
// sound, and one callback told how the popup was closed (true: Yes, false: No, nothing: a tap). The
// callback runs after the popup is gone, so it may open the next popup at once. Every popup but the
// error popup closes itself, without its callback, when the current game is torn down.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"
#include "tools/gui/ModalShade.hpp"

namespace brast::gui {

class APopup : public platform::Sprite {
  public:
    using Callback = std::function<void(std::optional<bool>)>;
    static constexpr const char* DESTROY_CURRENT_GAME = "DESTROY_CURRENT_GAME";
    // Texts shorter than this get a line break in front of them (when asked).
    static constexpr std::size_t LEADING_NEWLINE_BELOW = 160;

    // Takes the children of the art symbol (com.quorl.brast.gui.<symbol>); nothing shows before init.
    explicit APopup(const std::string& symbol);
    ~APopup() override;

    // Fills, places and shows the popup on top of `container` (the application root when none).
    void init(const std::optional<std::string>& text, Callback callback = nullptr,
              std::shared_ptr<platform::DisplayObjectContainer> container = nullptr,
              const std::optional<std::string>& title = std::nullopt, bool leadingNewline = true);
    // Before init: removes the Yes and/or No button; with neither left the popup is a tap-to-continue
    // notice.
    void destroyYesNo(bool removeYes = true, bool removeNo = true);
    // Before init: other labels; `wide` puts two wide buttons in place of the standard ones.
    void changeButtonsText_beforeInit(const std::string& yesLabel, const std::string& noLabel, bool wide);
    // Takes the buttons (or the tap line) away and stops answering taps; with frames > -1 they come
    // back on the (frames + 1)-th frame event.
    void disableButtons(int frames = -1);
    void enableButtons();
    // Closes as a tap does (callback without argument).
    void close();
    // Tears the popup down without calling its callback.
    void dismiss() { destroy(); }

    // The newest popup open on the application root (the one over all the others), or none.
    static std::shared_ptr<APopup> topOpen();

    bool isDestroyed() const { return destroyed_; }
    bool isOpen() const { return initialised_ && !destroyed_; }
    const std::shared_ptr<tools::gui::ModalShade>& shade() const { return shade_; }

    double shadeAlpha = 0.5;
    double overflowShift = 0;
    std::optional<std::string> createSound = std::string("_popup_paper");

  protected:
    virtual void destroy();
    // Closes as the answer would (callback with it), for popups that answer on their own.
    void answer(std::optional<bool> given) { choose(given); }
    // Yes (true) or No (false) pressed: a popup that handles the press itself and stays open (a form
    // that checks what was typed) returns true; by default the popup closes with that answer.
    virtual bool keepsOpenOn(bool yes) {
        (void)yes;
        return false;
    }
    // Whether the teardown of the current game closes this popup.
    virtual bool closesWithGame() const { return true; }
    // The listener group of this popup (one per instance: popups stack).
    const std::string& group() const { return group_; }

  private:
    void choose(std::optional<bool> answer);
    void listenButtons();
    void ensureListeners();
    bool hasButtons() const { return yes_ || no_; }

    std::string group_;
    std::shared_ptr<platform::DisplayObject> yes_, no_, tap_;
    std::shared_ptr<tools::gui::ModalShade> shade_;
    Callback callback_;
    bool buttonsRelabelled_ = false;
    bool initialised_ = false;
    bool destroyed_ = false;
    platform::Listener onYes_, onNo_, onTap_, onGameGone_;
};

}  // namespace brast::gui
