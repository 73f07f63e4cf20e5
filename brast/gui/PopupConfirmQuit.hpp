#pragma once
// The question before the game quits: at most one is open at a time.
#include <functional>
#include <memory>

#include "brast/gui/PopupYesNo.hpp"

namespace brast::gui {

class PopupConfirmQuit : public PopupYesNo {
  public:
    static constexpr const char* SYMBOL = "PopupConfirmQuit";
    // Throws std::logic_error("singleton") while another one is open.
    PopupConfirmQuit();
    ~PopupConfirmQuit() override;
    static std::shared_ptr<PopupConfirmQuit> create() { return std::make_shared<PopupConfirmQuit>(); }
    // The open one, or none.
    static PopupConfirmQuit* getInstance() { return current_; }
    static void resetForTests() { current_ = nullptr; }
    // The flow's question: nothing while one is open; otherwise "_CONFIRM_QUIT_GAME" (with a line break
    // and "_WARNING_LOSE_PROGRESS" while a map is played), and Yes runs `quit`.
    static std::shared_ptr<PopupConfirmQuit> ask(bool mapInPlay, std::function<void()> quit);

  protected:
    void destroy() override;

  private:
    static inline PopupConfirmQuit* current_ = nullptr;
};

}  // namespace brast::gui
