/*
 * Adds two signed counters to the progress bar. Both setters go through show, which creates the
 * cached text on first use and redraws only when the value differs from the last one drawn.
 */
#include "brast/gui/GUIProgressBarDual.hpp"

#include <cstdlib>

#include "brast/gui/GUITools.hpp"
#include "platform/geom/ColorTransform.hpp"

namespace brast::gui {

GUIProgressBarDual::GUIProgressBarDual() : GUIProgressBar(SYMBOL) {}

GUIProgressBarDual::~GUIProgressBarDual() = default;

void GUIProgressBarDual::show(std::shared_ptr<tools::CachedTextClip>& counter, const char* clipName,
                              int& last, int value) {
    // Each counter is drawn as a bitmap from its first use on.
    if (!counter) counter = cacheText(GUITools::child(*this, clipName));
    if (!counter || value == last) return;
    last = value;
    // The text goes straight into the field, so the bitmap changes only with the redraw below.
    counter->tf()->setText(std::to_string(std::abs(value)));
    // Zero multipliers drop the art's colours and the offset of 255 leaves red alone; the default
    // transform restores them when the value is no longer negative.
    const platform::ColorTransform tint =
        value < 0 ? platform::ColorTransform(0, 0, 0, 1, 255, 0, 0, 0) : platform::ColorTransform();
    if (counter->clip()) counter->clip()->setColorTransform(tint);
    counter->redraw();
    if (counter->bmp()) counter->bmp()->setColorTransform(tint);
}

void GUIProgressBarDual::setLeftCount(int value) {
    show(left_, "mcLeftCount", lastLeft_, value);
}

void GUIProgressBarDual::setRightCount(int value) {
    show(right_, "mcRightCount", lastRight_, value);
}

void GUIProgressBarDual::destroy() {
    for (auto* c : {&left_, &right_})
        if (*c) {
            (*c)->destroy();
            c->reset();
        }
    GUIProgressBar::destroy();
}

}  // namespace brast::gui
