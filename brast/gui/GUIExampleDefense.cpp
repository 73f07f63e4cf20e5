/*
 * Puts a two-line caption over the map being played. showOnMap() finds the panel in the running
 * game's container, makes the caption, lets init() place and word it, and only then adds it. The
 * constructor turns the mouse off for the whole caption. firstLine() and secondLine() read the
 * texts back from the fields, giving an empty string when a field is missing.
 */
#include "brast/gui/GUIExampleDefense.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "tools/Tools.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

GUIExampleDefense::GUIExampleDefense() {
    setName("GUIExampleDefense");
    GUITools::populate(*this, SYMBOL);
    tools::Tools::disableMouseTree(*this);
}

GUIExampleDefense::~GUIExampleDefense() = default;

void GUIExampleDefense::init(int wave) {
    using i18n::I18n;
    using tools::system::ScreenInfo;
    setAlpha(0.8);
    const double width = ScreenInfo::designWidth;
    // While ScreenInfo has no centre or corner, a 4:3 layout is assumed: a design width of 2000
    // would give centre 1000 and bottom 1500.
    const double centreX = ScreenInfo::screenCentre ? ScreenInfo::screenCentre->x : width / 2;
    const double bottom = ScreenInfo::visibleBottomRight ? ScreenInfo::visibleBottomRight->y : width * 3 / 4;
    setX(utils::Rounding::round(centreX));
    setY(utils::Rounding::round(bottom));
    // sharedFromThis() needs a caption already held by a shared_ptr, so this cannot be done in the
    // constructor.
    if (auto tf = GUITools::txt(sharedFromThis()))
        tf->setText(I18n::tr("_SOLO_EXEMPLE_DEFENSE_1", "An example of defence"));
    if (auto tf = GUITools::txt(sharedFromThis(), "txt2"))
        tf->setText(I18n::replaceFirst(I18n::tr("_SOLO_EXEMPLE_DEFENSE_2", "Saved before wave $X"), "$X",
                                       std::to_string(wave)));
}

std::string GUIExampleDefense::firstLine() const {
    auto tf = GUITools::childAs<platform::TextField>(*this, "txt");
    return tf ? tf->text() : std::string();
}

std::string GUIExampleDefense::secondLine() const {
    auto tf = GUITools::childAs<platform::TextField>(*this, "txt2");
    return tf ? tf->text() : std::string();
}

void GUIExampleDefense::destroy() {
    if (auto* p = parent()) p->removeChild(this);
}

// Gives null, with nothing made, when no game is running or its container has no such panel.
std::shared_ptr<GUIExampleDefense> GUIExampleDefense::showOnMap(int wave) {
    const auto* game = game::AGameContent::getCurrent();
    if (!game || !game->getGameContainer()) return nullptr;
    auto panel = GUITools::childAs<platform::DisplayObjectContainer>(*game->getGameContainer(), PANEL_NAME);
    if (!panel) return nullptr;
    auto caption = std::make_shared<GUIExampleDefense>();
    caption->init(wave);
    panel->addChild(caption);
    return caption;
}

}  // namespace brast::gui
