#pragma once
// The base of every item clip of the shop: an icon and a button part ("mcBtn") whose background
// ("mcBg") is the only part that takes the pointer. It is given its catalogue entry and the shop it
// stands in by init; a click on the button part runs onClickBuy.
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace brast::gui {

class ShopMgr;
class ShopPurchaseInfo;

class AMCShopItem : public platform::Sprite {
  public:
    static constexpr const char* BUTTON = "mcBtn";

    explicit AMCShopItem(std::string_view symbol);
    ~AMCShopItem() override;

    // Takes the entry (again with a new one: the listeners are replaced) and the shop (not owned; it
    // outlives its items).
    virtual void init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop);
    virtual void onClickBuy() {}
    virtual void destroy();

    std::shared_ptr<platform::DisplayObject> button() const;
    const std::shared_ptr<ShopPurchaseInfo>& entry() const { return entry_; }
    bool isDestroyed() const { return destroyed_; }

  protected:
    // Writes a text into the field "txt" of the child at `path` (a field itself also does).
    void setText(std::string_view path, const std::string& text, bool fit = true) const;

    ShopMgr* shop_ = nullptr;
    std::shared_ptr<ShopPurchaseInfo> entry_;

  private:
    platform::Listener onClick_;
    bool destroyed_ = false;
};

}  // namespace brast::gui
