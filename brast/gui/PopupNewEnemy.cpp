/*
 * Introduces a monster kind to the player and holds a solo map still meanwhile. setup() pauses the
 * map if it is running, opens the popup, then fills in the texts and the portrait; destroy() lets
 * the map go on. pausedMap_ links the two, so closing resumes only a pause that this popup made.
 * The text getters read back what the clips show and give an empty string when a clip is missing.
 */
#include "brast/gui/PopupNewEnemy.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/lvld/ALvlD.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/Stage.hpp"
#include "tools/Tools.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <cctype>

namespace brast::gui {

namespace {
std::string upper(std::string s) {
    // The character goes in as unsigned char because toupper is undefined for negative values,
    // which bytes above 127 can be as plain char. The conversion works byte by byte, so it suits
    // plain ASCII kinds.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
std::string textOf(const platform::DisplayObject& root, const char* clip) {
    auto tf = GUITools::txt(GUITools::child(root, clip));
    return tf ? tf->text() : std::string();
}
void setTextOf(const platform::DisplayObject& root, const char* clip, const std::string& text) {
    if (auto tf = GUITools::txt(GUITools::child(root, clip))) tf->setText(text);
}
}  // namespace

PopupNewEnemy::PopupNewEnemy() : APopup(SYMBOL) {
    createSound = std::string("_popup_wood");
    destroyYesNo();
}

PopupNewEnemy::~PopupNewEnemy() = default;

void PopupNewEnemy::setup(const std::string& kind, int monsterLevel) {
    using i18n::I18n;
    // 1. A solo map waits while the player reads.
    auto* clock = lvld::ALvlD::getCurrent();
    const auto* game = game::AGameContent::getCurrent();
    // A map that is already paused is left alone and not recorded, so closing this popup cannot
    // end a pause that something else began.
    if (clock && game && game->civMap() && !game->multiplayer() && !clock->paused()) {
        clock->switchPause(true);
        pausedMap_ = true;
    }
    // 2.
    const std::string key = "_NEWENEMY_INGAME_" + upper(kind);
    // The kind is upper-cased to form the text keys: "SkullVelo" reads
    // "_NEWENEMY_INGAME_SKULLVELO_DESC". The portrait's symbol further down uses the kind as
    // given.
    init(I18n::tr(key + "_DESC"), nullptr, nullptr, I18n::tr("_NEWENEMY_INGAME_TITLE", "New enemy"));
    // 3.
    setTextOf(*this, "mcName", I18n::tr(key + "_NAME", kind));
    setTextOf(*this, "mcProsCons", I18n::tr(key + "_PROCONS"));
    setTextOf(*this, "mcLevel", lower(I18n::tr("_LEVEL", "Level")) + " " + std::to_string(monsterLevel));
    // 4. The portrait, without its window mark.
    if (auto rep = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcMonsterRep")) {
        // The old content is stopped while it still hangs under rep; once removed, a walk from rep
        // would no longer reach it.
        tools::Tools::stopTree(*rep);
        rep->removeChildren();
        auto& lib = platform::AssetLibrary::gI();
        const std::string symbol = SYMBOL_PREFIX + kind + SYMBOL_SUFFIX;
        if (lib.hasSymbol(symbol)) {
            auto portrait = lib.create(symbol);
            if (auto* box = portrait->asContainer())
                if (auto mask = box->getChildByName("mcMask")) box->removeChild(mask.get());
            // This portrait needs a shift, given for a stage 2048 wide and scaled to the real one:
            // at width 1024, s is 0.5 and the offset becomes -20, -15.
            if (kind == "SkullVelo") {
                const auto* st = stage();
                const double width = st ? st->stageWidth() : tools::system::ScreenInfo::designWidth;
                const double s = width / 2048.0;
                portrait->setX(utils::Rounding::round(-40 * s));
                portrait->setY(utils::Rounding::round(-30 * s));
            }
            rep->addChild(portrait);
        }
        // Index 2 is capped at the last child, so a popup with only two children gets index 1
        // instead of one out of range.
        setChildIndex(rep, std::min(2, numChildren() - 1));
    }
}

std::string PopupNewEnemy::name() const {
    return textOf(*this, "mcName");
}

std::string PopupNewEnemy::levelText() const {
    return textOf(*this, "mcLevel");
}

std::string PopupNewEnemy::prosCons() const {
    return textOf(*this, "mcProsCons");
}

void PopupNewEnemy::destroy() {
    // closed_ is set before the base class runs, so a repeated or nested call neither tears down
    // nor resumes twice.
    if (closed_) return;
    closed_ = true;
    APopup::destroy();
    // 5. The map goes on, unless it is being torn down.
    auto* clock = lvld::ALvlD::getCurrent();
    // Clock and game are looked up afresh, since the map seen by setup() may have gone while the
    // popup was open.
    const auto* game = game::AGameContent::getCurrent();
    if (pausedMap_ && clock && game && !game->destroying()) clock->switchPause(false);
    pausedMap_ = false;
}

}  // namespace brast::gui
