/*
 * Fills a tower's three figures into named text fields of the art and takes no mouse input, so
 * taps are not caught by the panel. Attack and range are written as integers; speed goes through
 * numberText.
 */
#include "brast/gui/GUITowerStats.hpp"

#include "brast/gui/GUITools.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "utils/Rounding.hpp"

#include <cmath>
#include <cstdio>

namespace brast::gui {

GUITowerStats::GUITowerStats() {
    setName("mcStats");
    if (platform::AssetLibrary::gI().hasSymbol(std::string(GUITools::SYMBOL_PATH) + SYMBOL))
        GUITools::populate(*this, SYMBOL);
    setMouseEnabled(false);
    setMouseChildren(false);
}

std::string GUITowerStats::numberText(double v) {
    const double r = utils::Rounding::round2(v);
    char buf[64];
    // The fixed two decimals guarantee a point, so stripping zeros stops there: 100 gives
    // "100.00", then "100.", then "100", and 1.5 gives "1.5". A tiny negative can end as "-0",
    // which is shown as "0".
    std::snprintf(buf, sizeof buf, "%.2f", r);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

void GUITowerStats::setStats(int attack, double speed, int range) {
    const auto write = [this](const char* part, const std::string& value) {
        if (auto tf = GUITools::txt(GUITools::child(*this, part))) tf->setText(value);
    };
    write("mcAttack", std::to_string(attack));
    write("mcSpeed", numberText(speed));
    write("mcRange", std::to_string(range));
}

std::string GUITowerStats::text(const std::string& part) const {
    auto tf = GUITools::txt(GUITools::child(*this, part));
    return tf ? tf->text() : std::string();
}

}  // namespace brast::gui
