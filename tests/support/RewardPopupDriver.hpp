#pragma once
// Drives an end-of-map reward popup on screen to its end as a player would: frames run until the
// bonus offer (where the tile of `category` is tapped, -1: "none") and on until the popup is done.
// Anything else than a reward popup is left as it is.
#include <memory>
#include <string>

#include "brast/gui/GUIChooseBonusXP.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupRewardXP.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/support/StartupRun.hpp"

namespace test_support {

inline bool countRewardToTheEnd(StartupRun& run, const std::shared_ptr<brast::gui::APopup>& shown,
                                int category = -1) {
    auto window = std::dynamic_pointer_cast<brast::gui::PopupRewardXP>(shown);
    if (!window) return false;
    using Stage = brast::gui::PopupRewardXP::Stage;
    if (!run.runUntil([&] { return window->stage() == Stage::Choosing || window->stage() == Stage::Done; }))
        return false;
    if (window->stage() == Stage::Choosing) {
        const std::string path =
            dynamic_cast<brast::gui::GUIChooseBonusXP*>(window.get()) ? "mcPanel." : "mcChooseBonusXP.";
        auto tile = brast::gui::GUITools::child(
            *window, path + (category < 0 ? "mcBonusNone" : "mcBonus" + std::to_string(category)));
        if (!tile) return false;
        tile->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    }
    return run.runUntil([&] { return window->stage() == Stage::Done; });
}

}  // namespace test_support
