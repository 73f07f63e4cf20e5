/*
 * Builds the counter from its library art, switches the pointer off for the whole tree, and finds
 * its two parts by name on each call, so nothing is cached.
 */
#include "brast/gui/GUIResource.hpp"

#include "brast/gui/GUITools.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

GUIResource::GUIResource() {
    GUITools::populate(*this, SYMBOL);
    tools::Tools::disableMouseTree(*this);
}

GUIResource::~GUIResource() = default;

std::shared_ptr<platform::DisplayObject> GUIResource::mcIcon() const {
    return GUITools::child(*this, "mcIcon");
}

std::shared_ptr<platform::DisplayObject> GUIResource::mcValue() const {
    return GUITools::child(*this, "mcValue");
}

}  // namespace brast::gui
