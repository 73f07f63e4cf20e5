/*
 * Shows a level number and the progress inside that level. Both entry points meet in showXp, which
 * turns an XP total into a level, writes the label and slides the mask. shownLevel_ links the
 * calls, since the level search starts from it.
 */
#include "brast/gui/GUIPlayerLevel.hpp"

#include <string>

#include "brast/gui/GUITools.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "tools/Assert.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using brast::rules::MathGdrValues;

GUIPlayerLevel::GUIPlayerLevel() {
    GUITools::populate(*this, SYMBOL);
    tools::Tools::disableMouseTree(*this);
    auto mask = GUITools::child(*this, "mcXp.mcMask");
    if (mask) {
        maskStartX_ = mask->x();
        // The fill shows only where the sliding mask covers it.
        if (auto bar = GUITools::child(*this, "mcXp.mcBar")) bar->setMask(mask);
    }
}

GUIPlayerLevel::~GUIPlayerLevel() = default;

void GUIPlayerLevel::showLevel(int level) {
    shownLevel_ = level;
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcLevel.mcLabel"))) {
        tf->setText(std::to_string(level));
        tools::TextTools::fitWidth(tf.get());
    }
}

// The level is set first because showXp counts up from it; passing false keeps the given level on
// the badge even when the XP leads to another one.
void GUIPlayerLevel::setLevelAndXp(int level, std::int64_t xpTotal) {
    showLevel(level);
    const int fromXp = showXp(xpTotal, false);
    if (fromXp != level)
        tools::Assert::raise("GUIPlayerLevel::setLevelAndXp level " + std::to_string(level) + " but " +
                                 std::to_string(xpTotal) + " XP give level " + std::to_string(fromXp),
                             4);
}

// If the levels before 3 take 300 XP and level 3 takes 200, a total of 350 reads "50 / 200". The
// fraction 0.25 then moves a mask that starts at -100, with its end at 0, to -75.
int GUIPlayerLevel::showXp(std::int64_t xpTotal, bool updateLevel) {
    const int level = MathGdrValues::getLevelForXp(xpTotal, shownLevel_);
    const std::int64_t inLevel =
        level <= 1 ? xpTotal : xpTotal - MathGdrValues::xpTotalForLeveling(level - 1);
    const std::int64_t span = MathGdrValues::xpForLeveling(level);
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcXp.mcLabel"))) {
        tf->setText(std::to_string(inLevel) + " / " + std::to_string(span));
        tools::TextTools::fitWidth(tf.get());
    }
    // A span of zero gives an empty bar instead of a division by zero.
    const double fraction = span > 0 ? static_cast<double>(inLevel) / static_cast<double>(span) : 0;
    auto mask = GUITools::child(*this, "mcXp.mcMask");
    auto end = GUITools::child(*this, "mcXp.mcHighlight");
    if (mask && end) mask->setX(utils::Rounding::round(maskStartX_ + fraction * (end->x() - maskStartX_)));
    if (updateLevel) showLevel(level);
    return level;
}

}  // namespace brast::gui
