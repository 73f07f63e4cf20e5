#pragma once
// The picture of one XP bonus category (+ 50%, + 100%, + 200%), with an optional get button; shown by
// the shop's XP items and by the end-of-map bonus choosers.
#include "platform/display/Sprite.hpp"

namespace brast::gui {

class XPBonus : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "XPBonus";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::XPBonus";

    XPBonus();
    ~XPBonus() override;

    // The label "+ <percent>%"; the get button ("_GET") shown only with `showGet`.
    void init(int category, bool showGet);
    int category() const { return category_; }
    void destroy() {}

    static std::string labelOf(int category);

  private:
    int category_ = 0;
};

}  // namespace brast::gui
