/*
 * Fills itself from the library art with the pointer switched off, and looks the gold counter up
 * by name and type on each call.
 */
#include "brast/gui/GUIResources.hpp"

#include "brast/gui/GUIResource.hpp"
#include "brast/gui/GUITools.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

GUIResources::GUIResources() {
    GUITools::populate(*this, SYMBOL);
    tools::Tools::disableMouseTree(*this);
}

GUIResources::~GUIResources() = default;

std::shared_ptr<GUIResource> GUIResources::mcGold() const {
    return GUITools::childAs<GUIResource>(*this, "mcGold");
}

}  // namespace brast::gui
