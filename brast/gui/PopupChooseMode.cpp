/*
 * Asks for Normal or Hardcore and decides whether Hardcore may be chosen. init prepares the
 * buttons with Hardcore switched off; setMap must follow, as it compares the map's demands with
 * the current save and then unlocks the choice, explains the lock, or answers Normal by itself. A
 * map can thus end the question inside setMap, so the callback has to be in place before that
 * call.
 */
#include "brast/gui/PopupChooseMode.hpp"

#include <stdexcept>

#include "brast/game/MapsCatalog.hpp"
#include "brast/gui/GUITools.hpp"
#include "db/SaveContext.hpp"
#include "db/SlotPlayer.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"
#include "tools/query/RasterBitmap.hpp"

namespace brast::gui {

using brast::game::MapsCatalog;
using i18n::I18n;

namespace {

// Runs while the base's argument is evaluated, so a second popup throws before its construction
// begins and the first one's registration stays as it was.
const char* claim(const char* symbol) {
    if (PopupChooseMode::getInstance()) throw std::logic_error("singleton");
    return symbol;
}

void setChoiceText(const std::shared_ptr<platform::DisplayObject>& choice, const std::string& text) {
    if (!choice) return;
    if (auto tf = GUITools::txt(GUITools::child(*choice, "mcText"))) {
        tf->setText(text);
        tools::TextTools::fitWidth(tf.get());
    }
}

}  // namespace

PopupChooseMode::PopupChooseMode() : APopup(claim(SYMBOL)) {
    current_ = this;
    shadeAlpha = SHADE_ALPHA;
}

// By now current_ may point to a newer popup, which must keep its place.
PopupChooseMode::~PopupChooseMode() {
    if (current_ == this) current_ = nullptr;
}

// The last argument is ignored: the base gets false whatever the caller passes.
void PopupChooseMode::init(const std::optional<std::string>& text, Callback callback,
                           std::shared_ptr<platform::DisplayObjectContainer> container,
                           const std::optional<std::string>& title, bool /*leadingNewline*/) {
    APopup::init(text, std::move(callback), std::move(container), title, false);
    if (isDestroyed()) return;
    if (auto bg = GUITools::child(*this, "mcBg")) tools::Tools::disableMouseTree(*bg);
    // Back closes without an answer.
    if (auto back = GUITools::childAs<platform::SimpleButton>(*this, "mcBack.btn")) {
        GUITools::labelButton(*back, I18n::tr("_BACK", "Back"));
        // The popup itself holds this listener through onBack_; a strong pointer in it would form
        // a cycle and keep the popup alive.
        std::weak_ptr<PopupChooseMode> w = std::static_pointer_cast<PopupChooseMode>(sharedFromThis());
        onBack_ = platform::makeListener([w](platform::Event&) {
            if (auto p = w.lock()) p->dismiss();
        });
        tools::ListenerMgr::gI().addListenerReplace(back, platform::MouseEvent::CLICK, onBack_, group());
    }
    if (auto mcTitle = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcTitle");
        mcTitle && mcTitle->numChildren() > 0)
        tools::query::RasterBitmap::flatten(*mcTitle, true, true);
    for (const char* name : {"btnYes", "btnNo"})
        if (auto choice = GUITools::childAs<platform::Sprite>(*this, name)) {
            choice->setButtonMode(true);
            choice->setUseHandCursor(true);
            // With its children out of the mouse's reach, the choice itself is the target of a
            // click on its label.
            choice->setMouseChildren(false);
        }
    setChoiceText(GUITools::child(*this, "btnYes"), I18n::tr("_MODE_NORMAL", "Normal"));
    setChoiceText(GUITools::child(*this, "btnNo"), I18n::tr("_MODE_HARDCORE", "Hardcore"));
    // Locked until setMap has judged the map.
    setHardcoreEnabled(false);
}

// Just enabling touches the colours; the locked look relies on the grey the art starts with.
void PopupChooseMode::setHardcoreEnabled(bool on) {
    hardcoreEnabled_ = on;
    auto choice = GUITools::childAs<platform::InteractiveObject>(*this, "btnNo");
    if (!choice) return;
    choice->setMouseEnabled(on);
    // Enabled, it shows in its own colours instead of the art's grey.
    if (on) choice->setColorTransform(platform::ColorTransform());
}

// Three outcomes: an unknown map gives 1, a negative value means there is no hardcore, and
// otherwise it is the level to reach.
int PopupChooseMode::hardcoreMinLevel(const std::string& mapId) {
    const int index = MapsCatalog::indexOfNumber(mapId);
    if (index < 0) return 1;
    return MapsCatalog::MAPS()[static_cast<std::size_t>(index)].levelHardcore;
}

void PopupChooseMode::setMap(const std::string& mapId, bool devSlot) {
    if (isDestroyed()) return;
    const int minLevel = hardcoreMinLevel(mapId);
    if (minLevel < 0) {
        // No hardcore on this map: Normal, at once.
        answer(true);
        return;
    }
    auto lockMsg = GUITools::child(*this, "mcLockMsg");
    // The developer's slot skips both tests below, but not the check for a map without hardcore.
    if (!devSlot) {
        const db::SlotPlayer* player = db::SaveContext::currentPlayer();
        // Without a current player the defaults are no map reached and level 1, so each map of the
        // catalogue stays locked.
        const std::int64_t reached = player ? player->mapReached : 0;
        const std::int64_t level = player ? player->level : 1;
        const int index = MapsCatalog::indexOfNumber(mapId);
        std::optional<std::string> why;
        // With mapReached 3, indexes 0 to 2 pass and index 3 still has to be won. This reason goes
        // before the level, so a player failing both tests reads about the win first. A map
        // outside the catalogue has index -1 and passes here.
        if (index >= reached)
            why = I18n::tr("_NEED_WIN_MAP", "Win this map in normal mode first.");
        else if (level < minLevel)
            why = I18n::replaceFirst(I18n::tr("_NEED_MIN_LEVEL", "You need level $X."), "$X",
                                     std::to_string(minLevel));
        if (why) {
            if (auto tf = GUITools::txt(GUITools::child(*this, "mcLockMsg.mcText"))) {
                tf->setText(*why);
                tools::TextTools::fitHeight(tf.get());
            }
            setHardcoreEnabled(false);
            return;
        }
    }
    // The label names the required level even when the choice is open, and the lock message is
    // removed.
    setChoiceText(GUITools::child(*this, "btnNo"),
                  I18n::replaceFirst(I18n::tr("_MODE_HARDCORE_WITH_LEVEL", "Hardcore (level $X)"), "$X",
                                     std::to_string(minLevel)));
    setHardcoreEnabled(true);
    GUITools::destroyChild(lockMsg);
}

// current_ is released before the base tears the popup down, not when the last pointer to it goes.
void PopupChooseMode::destroy() {
    if (current_ == this) current_ = nullptr;
    APopup::destroy();
}

}  // namespace brast::gui
