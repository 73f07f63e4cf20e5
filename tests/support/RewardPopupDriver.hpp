#pragma once
// Drives an end-of-map reward popup on screen to its end as a player would: frames run until the
// bonus offer (where the tile of `category` is tapped, -1: "none") and on until the popup is done.
// Anything else than a reward popup is left as it is. Taps go through the pointer (hit testing), as a
// player's do.
#include <memory>
#include <string>

#include "brast/gui/GUIChooseBonusXP.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupRewardXP.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "tests/support/StartupRun.hpp"

namespace test_support {

// A tap with the pointer on the middle of `o` (false when it is not on the stage).
inline bool pointerTap(StartupRun& run, const std::shared_ptr<platform::DisplayObject>& o) {
    if (!o || !o->stage()) return false;
    platform::PointerInput input(run.runtime().stagePtr());
    platform::PointerDriver driver(input, [&run] { run.frames(1); });
    const auto b = o->getBounds(o->stage());
    driver.click(b.x + b.width / 2, b.y + b.height / 2);
    run.frames(1);
    return true;
}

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
        if (!pointerTap(run, tile)) return false;
    }
    return run.runUntil([&] { return window->stage() == Stage::Done; });
}

}  // namespace test_support
