#pragma once
// The three options of the match about to be searched, each a check box with its label: the
// opponent's wave shown between waves, speed x2, and the quick game. Play and Back both answer with
// the ticks as they are (the lobby keeps them either way and searches only on Play).
#include <functional>
#include <memory>
#include <string>

#include "brast/gui/APopup.hpp"

namespace tools::gui {
class ASimpleCheckBox;
}

namespace brast::gui {

class MultiChooseOptions : public APopup {
  public:
    static constexpr const char* SYMBOL = "MultiChooseOptions";
    static constexpr const char* CHECKBOX_SYMBOL = "MultiOptionCheckBox";
    using Answer = std::function<void(bool play, bool visible, bool speedX2, bool quickGame)>;

    MultiChooseOptions();
    ~MultiChooseOptions() override;

    // Before open: the ticks shown.
    void setOptions(bool visible, bool speedX2, bool quickGame);
    void open(Answer answer, const std::optional<std::string>& title);

    const std::shared_ptr<tools::gui::ASimpleCheckBox>& box(int row) const {
        return boxes_.at(static_cast<std::size_t>(row));
    }

  protected:
    void destroy() override;

  private:
    std::array<std::shared_ptr<tools::gui::ASimpleCheckBox>, 3> boxes_;
    std::array<bool, 3> preset_{true, false, false};
};

}  // namespace brast::gui
