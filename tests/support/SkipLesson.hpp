#pragma once
// For tests about something else that play the first campaign map (a guided lesson): the lesson's popup
// and shade taken away, and the quiet tutorial (everything allowed, no step) in its place for the rest of
// that map. The next map started gets the game's tutorial again.
#include <memory>

#include "brast/game/GameLinks.hpp"
#include "brast/game/TutorialLink.hpp"
#include "brast/gui/APopup.hpp"
#include "brast/gui/TutorialMgr.hpp"

namespace test_support {

inline void skipLesson() {
    brast::gui::TutorialMgr::leaveLesson(brast::game::GameLinks::get());
}

}  // namespace test_support
