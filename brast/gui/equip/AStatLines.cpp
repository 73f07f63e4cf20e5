/*
 * Writes the present stats into numbered line children and reads the visible ones back. Both
 * methods count up from mcLine0 and stop at the first number that is missing, so the art must
 * number its lines without a gap.
 */
#include "brast/gui/equip/AStatLines.hpp"

#include "brast/equip/EquipStats.hpp"
#include "brast/gui/GUITools.hpp"

namespace brast::gui::equip {

void AStatLines::update(const brast::equip::EquipStats* stats, bool longForm) {
    std::vector<std::string> texts;
    if (stats)
        for (const auto* s : stats->statList())
            if (s->isPresent()) texts.push_back(longForm ? s->longText() : s->text());
    for (std::size_t k = 0;; ++k) {
        auto line = GUITools::child(*this, "mcLine" + std::to_string(k));
        if (!line) break;
        line->setVisible(k < texts.size());
        if (auto tf = GUITools::txt(GUITools::child(*line, "mcLabel")))
            tf->setText(k < texts.size() ? texts[k] : "");
    }
}

std::vector<std::string> AStatLines::shownLines() const {
    std::vector<std::string> out;
    for (std::size_t k = 0;; ++k) {
        auto line = GUITools::child(*this, "mcLine" + std::to_string(k));
        if (!line) break;
        if (!line->visible()) continue;
        if (auto tf = GUITools::txt(GUITools::child(*line, "mcLabel"))) out.push_back(tf->text());
    }
    return out;
}

}  // namespace brast::gui::equip
