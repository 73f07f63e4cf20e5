#pragma once
// The notice that a purchase went through: a title, the text the goods give (or none) and a tap line,
// with its own sound. It tells the bus when it is gone ("PopupBoughtSuccess_CLOSED").
#include <memory>
#include <optional>
#include <string>

#include "brast/gui/APopup.hpp"

namespace brast::gui {

class PopupBoughtSuccess : public APopup {
  public:
    static constexpr const char* SYMBOL = "PopupBoughtSuccess";
    static constexpr const char* CLOSED = "PopupBoughtSuccess_CLOSED";
    static constexpr const char* TITLE_KEY = "_SHOP_PURCHASE_SUCCESSFULL";

    PopupBoughtSuccess();
    ~PopupBoughtSuccess() override;

    // Opens one on the application root with that text (a language text already) and title.
    static std::shared_ptr<PopupBoughtSuccess> show(const std::optional<std::string>& text,
                                                    const std::string& title);
    // The one open on the application root, or none.
    static std::shared_ptr<PopupBoughtSuccess> gI();

  protected:
    void destroy() override;
};

}  // namespace brast::gui
