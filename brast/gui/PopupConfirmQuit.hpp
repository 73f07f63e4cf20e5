#pragma once
// The question before the game quits: at most one is open at a time.
#include <functional>
#include <memory>

#include "brast/gui/PopupYesNo.hpp"

namespace brast::gui {

class PopupConfirmQuit : public PopupYesNo {
  public:
    static constexpr const char* SYMBOL = "PopupConfirmQuit";
    PopupConfirmQuit();
    ~PopupConfirmQuit() override;
    static std::shared_ptr<PopupConfirmQuit> create() { return std::make_shared<PopupConfirmQuit>(); }
    // The flow's question: nothing while `open` (the asker's last question) is still open; otherwise
    // "_CONFIRM_QUIT_GAME" (with a line break and "_WARNING_LOSE_PROGRESS" while a map is played), and
    // Yes runs `quit`. The new question becomes `open`.
    static std::shared_ptr<PopupConfirmQuit> ask(std::weak_ptr<PopupConfirmQuit>& open, bool mapInPlay,
                                                 std::function<void()> quit);
};

}  // namespace brast::gui
