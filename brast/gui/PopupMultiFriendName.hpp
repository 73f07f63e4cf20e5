#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "brast/gui/APopup.hpp"

namespace brast::gui {

// The name of the friend to play against; it opens with the name launched last in the run.
class PopupMultiFriendName : public APopup {
  public:
    static constexpr const char* SYMBOL = "PopupMultiFriendName";

    // `lastName`: the name launched last, kept by the caller and updated by each launch.
    explicit PopupMultiFriendName(std::string& lastName);

    // `answer(name)` on Launch with a name; nothing on Cancel.
    void open(const std::string& text, std::function<void(const std::string&)> answer,
              const std::optional<std::string>& title = std::nullopt);
    void setName(const std::string& name);
    std::string typedName() const;
    void pressLaunch();

  protected:
    bool keepsOpenOn(bool yes) override;

  private:
    std::string& lastName_;
    std::function<void(const std::string&)> answer_;
};

}  // namespace brast::gui
