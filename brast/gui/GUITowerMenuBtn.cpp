/*
 * Drives the named parts of a tower menu button: price plate, highlight and clickable face. The
 * constructor fills in the art and leaves the highlight off; init then loads each new offer into
 * the same button. Parts are looked up by name when needed and a missing one is skipped, so price,
 * key and place are kept even without art.
 */
#include "brast/gui/GUITowerMenuBtn.hpp"

#include "brast/gui/GUITools.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

GUITowerMenuBtn::GUITowerMenuBtn(std::string_view symbol) {
    if (platform::AssetLibrary::gI().hasSymbol(std::string(GUITools::SYMBOL_PATH) + std::string(symbol)))
        GUITools::populate(*this, symbol);
    for (const char* part : {"mcCost", "mcSelected"})
        if (auto c = GUITools::childAs<platform::InteractiveObject>(*this, part)) {
            // Keeps the plate and the highlight from catching a tap meant for the face beneath; a
            // container's children need their own switch.
            c->setMouseEnabled(false);
            if (auto* box = c->asContainer()) box->setMouseChildren(false);
        }
    if (auto s = GUITools::child(*this, "mcSelected")) s->setVisible(false);
}

GUITowerMenuBtn::~GUITowerMenuBtn() = default;

void GUITowerMenuBtn::setAuthoredPosition(const platform::Point& p) {
    authored_ = {utils::Rounding::round(p.x), utils::Rounding::round(p.y)};
}

std::shared_ptr<platform::DisplayObject> GUITowerMenuBtn::face() const {
    return GUITools::child(*this, "btn");
}

std::string GUITowerMenuBtn::plateText() const {
    auto tf = GUITools::txt(GUITools::child(*this, "mcCost"));
    return tf ? tf->text() : std::string();
}

void GUITowerMenuBtn::setPlateText(const std::string& text) {
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcCost"))) tf->setText(text);
}

void GUITowerMenuBtn::init(const std::optional<rules::Cost>& price, bool /*isLocked*/, int /*choiceIndex*/,
                           const std::optional<platform::Point>& position, int /*iconFrame*/,
                           const std::optional<std::string>& key) {
    cost_ = price;
    textKey_ = key;
    // Virtual: a derived class must first set whatever its own setSelected reads, as GUIUpgradeBtn
    // does with its locked flag.
    setSelected(false);
    if (cost_) setPlateText(std::to_string(cost_->wood()));
    if (auto plate = GUITools::child(*this, "mcCost")) plate->setVisible(cost_.has_value());
    // A given position is used as it is, while the authored one was rounded by its setter.
    const platform::Point at = position.value_or(authored_);
    setX(at.x);
    setY(at.y);
}

void GUITowerMenuBtn::setSelected(bool on) {
    selected_ = on;
    if (auto s = GUITools::child(*this, "mcSelected")) s->setVisible(on);
}

}  // namespace brast::gui
