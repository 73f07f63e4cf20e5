/*
 * Lays out three option rows with check boxes and reports their ticks together with the Play or
 * Back answer. The constructor swaps the art's boxes for working ones, setOptions stores the
 * starting ticks, and open hands them to the boxes and starts the popup. From then on the ticks
 * live in a shared array that both the box callbacks and the answer callback hold, so the answer
 * does not depend on the boxes still existing.
 */
#include "brast/gui/MultiChooseOptions.hpp"

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/SimpleButton.hpp"
#include "tools/BitmapTools.hpp"
#include "tools/Tools.hpp"
#include "tools/gui/ASimpleCheckBox.hpp"

namespace brast::gui {

using i18n::I18n;

namespace {
// The index ties these names to kLabels, boxes_ and preset_: 0 visible, 1 speed x2, 2 quick game.
// Reordering one means reordering the others.
constexpr const char* kRows[3] = {"mcOptionVisible", "mcOptionSpeedX2", "mcOptionQuickGame"};
constexpr const char* kLabels[3] = {"_MULTI_OPTIONS_VISIBLE", "_MULTI_OPTIONS_SPEEDX2",
                                    "_MULTI_OPTIONS_QUICKGAME"};
}  // namespace

MultiChooseOptions::MultiChooseOptions() : APopup(SYMBOL) {
    if (auto bg = GUITools::child(*this, "mcBg")) tools::Tools::disableMouseTree(*bg);
    for (int i = 0; i < 3; ++i) {
        auto row = GUITools::childAs<platform::DisplayObjectContainer>(*this, kRows[i]);
        if (!row) continue;
        // The art's box marks the place of the code's check box.
        auto box = std::make_shared<tools::gui::ASimpleCheckBox>();
        GUITools::populate(*box, CHECKBOX_SYMBOL);
        // The position is copied before the art's box is destroyed; the new box then takes over
        // its name.
        if (auto place = GUITools::child(*row, "mcCheckBox")) {
            box->setX(place->x());
            box->setY(place->y());
            GUITools::destroyChild(place);
        }
        box->setName("mcCheckBox");
        row->addChild(box);
        boxes_[static_cast<std::size_t>(i)] = box;
        if (auto tf = GUITools::txt(GUITools::child(*row, "mcText"))) {
            tf->setText(I18n::tr(kLabels[i]));
            tools::Tools::disableMouseTree(*GUITools::child(*row, "mcText"));
        }
    }
}

MultiChooseOptions::~MultiChooseOptions() = default;

// This just stores the values; the boxes receive them in open, so a later call does not change
// what is shown.
void MultiChooseOptions::setOptions(bool visible, bool speedX2, bool quickGame) {
    preset_ = {visible, speedX2, quickGame};
}

void MultiChooseOptions::open(Answer answer, const std::optional<std::string>& title) {
    changeButtonsText_beforeInit(I18n::tr("_PLAY", "Play"), I18n::tr("_BACK", "Back"), false);
    for (const char* name : {"btnYes", "btnNo"})
        if (auto b = GUITools::childAs<platform::SimpleButton>(*this, name))
            tools::BitmapTools::rasterizeButton(*b, true, false);
    std::weak_ptr<MultiChooseOptions> w = std::static_pointer_cast<MultiChooseOptions>(sharedFromThis());
    // The ticks are read before the popup closes (closing destroys the boxes).
    auto ticks = std::make_shared<std::array<bool, 3>>();
    // A row missing from the art has no box and so answers with its preset. The array is filled
    // after the loop, so it starts from the preset whatever a box reports during its init.
    for (std::size_t i = 0; i < 3; ++i)
        if (boxes_[i]) boxes_[i]->init(preset_[i], [w, ticks, i](bool on) { (*ticks)[i] = on; });
    *ticks = preset_;
    init(
        std::nullopt,
        [answer, ticks](std::optional<bool> yes) {
            // An empty answer counts as Back, just like false.
            if (answer) answer(yes == true, (*ticks)[0], (*ticks)[1], (*ticks)[2]);
        },
        nullptr, title, false);
}

void MultiChooseOptions::destroy() {
    for (auto& b : boxes_)
        if (b) b->destroy();
    for (auto& b : boxes_) b.reset();
    APopup::destroy();
}

}  // namespace brast::gui
