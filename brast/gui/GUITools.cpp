/*
 * Static helpers shared by the screens: filling a clip from the art library, finding children and
 * text fields by name, placing things on the visible stage and playing sounds. Most lookups answer
 * a missing part with null, and the screens test for that instead of requiring complete art. The
 * stage helpers try the object's own stage, then the running one, then the values in ScreenInfo.
 */
#include "brast/gui/GUITools.hpp"

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/Runtime.hpp"
#include "sound/MusicMgr.hpp"
#include "sound/QuorlSoundGetTimer.hpp"
#include "sound/SoundMgrGetTimer.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using platform::DisplayObject;
using platform::DisplayObjectContainer;

void GUITools::populate(DisplayObject& target, std::string_view symbol) {
    platform::AssetLibrary::gI().populate(target, std::string(SYMBOL_PATH) + std::string(symbol));
    // The font is applied after the art is filled in, since the text fields don't exist before.
    tools::TextTools::applyGameFont(target);
}

// Walks a dotted path one name at a time: "mcAxes.mcLabel" finds mcAxes in the root, then mcLabel
// inside it. A missing name, or a step into something that is not a container, gives null.
std::shared_ptr<DisplayObject> GUITools::child(const DisplayObject& root, std::string_view path) {
    const DisplayObject* cur = &root;
    std::shared_ptr<DisplayObject> found;
    std::size_t start = 0;
    while (cur) {
        const auto dot = path.find('.', start);
        const auto part =
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        const auto* c = dynamic_cast<const DisplayObjectContainer*>(cur);
        found = c ? c->getChildByName(part) : nullptr;
        if (!found || dot == std::string_view::npos) return found;
        cur = found.get();
        start = dot + 1;
    }
    return nullptr;
}

std::shared_ptr<platform::TextField> GUITools::txt(const std::shared_ptr<DisplayObject>& clip,
                                                   std::string_view field) {
    if (!clip) return nullptr;
    // The clip may itself be the text field; then the field name is not used.
    if (auto tf = std::dynamic_pointer_cast<platform::TextField>(clip)) return tf;
    return childAs<platform::TextField>(*clip, field);
}

void GUITools::labelButton(platform::SimpleButton& button, const std::string& text,
                           const std::optional<std::string>& field) {
    tools::TextTools::setButtonLabel(button, text, field);
}

platform::Point GUITools::stageCentreIn(const DisplayObject& space) {
    const platform::Stage* stage = space.stage();
    if (!stage && platform::Runtime::current()) stage = &platform::Runtime::current()->stage();
    if (!stage) {
        // With no stage at all, the recorded screen centre is returned as it is, without
        // conversion into the given space, or the origin when none is recorded.
        const auto& c = tools::system::ScreenInfo::screenCentre;
        return c ? platform::Point{static_cast<double>(c->x), static_cast<double>(c->y)} : platform::Point{};
    }
    return space.globalToLocal({stage->stageWidth() / 2.0, stage->stageHeight() / 2.0});
}

double GUITools::visibleHeightIn(const DisplayObject& space) {
    const platform::Stage* stage = space.stage();
    if (!stage && platform::Runtime::current()) stage = &platform::Runtime::current()->stage();
    if (!stage) return tools::system::ScreenInfo::designHeight;
    // Subtracting the converted top cancels the space's offset and leaves only its scale: a stage
    // 800 high seen from a space scaled by 2 gives 400.
    return space.globalToLocal({0.0, static_cast<double>(stage->stageHeight())}).y -
           space.globalToLocal({0.0, 0.0}).y;
}

// Tells how far the visible bottom falls short of the height that the design width needs at this
// ratio. With a design width of 1000 and a ratio of 1.6, 625 is needed; a visible bottom at 600
// gives 25. Screens no wider than the ratio, or with enough height, give 0.
double GUITools::wideScreenLift(double ratio) {
    using tools::system::ScreenInfo;
    const double needed = ScreenInfo::designWidth / ratio;
    if (ScreenInfo::aspect <= ratio || !ScreenInfo::visibleBottomRight ||
        ScreenInfo::visibleBottomRight->y >= needed)
        return 0;
    return utils::Rounding::round(needed - ScreenInfo::visibleBottomRight->y);
}

// Centres the drawn bounds, not the registration point: bounds from -10 to 30 around a centre of
// 200 give x = 190. The space should be the object's parent, since x and y are set in the parent's
// coordinates, and the object's own scale is not counted in.
void GUITools::centreOnStage(DisplayObject& o, const DisplayObject& space) {
    const auto b = o.getBounds(&o);
    const auto c = stageCentreIn(space);
    o.setX(utils::Rounding::round(c.x - (b.left() + b.right()) / 2));
    o.setY(utils::Rounding::round(c.y - (b.top() + b.bottom()) / 2));
}

void GUITools::destroyChild(const std::shared_ptr<DisplayObject>& o) {
    tools::Tools::destroyDO(o);
}

// Prefers the recorded root while it is alive, then the running stage, and gives null when there
// is neither.
std::shared_ptr<DisplayObjectContainer> GUITools::appRoot() {
    if (auto r = tools::system::ScreenInfo::root.lock()) return r;
    if (auto* rt = platform::Runtime::current()) return rt->stagePtr();
    return nullptr;
}

void GUITools::playSound(const std::string& soundId) {
    auto* mgr = sound::SoundMgrGetTimer::gI();
    // Without a sound manager, or with an unknown sound, the call is silently skipped.
    if (!mgr) return;
    if (auto s = mgr->getSound(soundId)) s->play();
}

void GUITools::playMenuMusic(double step) {
    // The music is requested only when the manager exists and knows the track, so menus also work
    // without sound.
    if (!sound::SoundMgrGetTimer::gI() || !sound::SoundMgrGetTimer::gI()->getSound(MENU_MUSIC)) return;
    sound::MusicMgr::gI().playMusic(MENU_MUSIC, step);
}

}  // namespace brast::gui
