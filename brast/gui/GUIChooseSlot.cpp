/*
 * Builds the save slot screen and carries out what is tapped on it. launch() opens the screen and
 * init() fits the layout, labels the slots and wires the buttons; from there onSlotChosen() and
 * onErase() hand over to the flow in links_. The screen is destroyed before the flow is asked for
 * the next step, and callbacks that need the screen hold it weakly. init() also takes over the
 * database's recovery notice and listens for failed saves.
 */
#include "brast/gui/GUIChooseSlot.hpp"

#include <stdexcept>

#include "brast/gui/GUIFlow.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupError.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "db/ASaveSlotSQL.hpp"
#include "db/GlobalSQLData.hpp"
#include "db/SaveSlotEvent.hpp"
#include "db/SqlDatabase.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/GameConfig.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using i18n::I18n;
using platform::DisplayObject;
using platform::MouseEvent;
using tools::ListenerMgr;
using tools::system::ScreenInfo;

GUIChooseSlot::GUIChooseSlot(Links links, int bannerHeight)
    : AGUIScreen(SYMBOL), links_(links), bannerHeight_(bannerHeight) {}

GUIChooseSlot::~GUIChooseSlot() = default;

std::shared_ptr<GUIChooseSlot> GUIChooseSlot::launch(
    std::shared_ptr<platform::DisplayObjectContainer> container, Links links, int bannerHeight) {
    auto screen = std::make_shared<GUIChooseSlot>(links, bannerHeight);
    screen->open(std::move(container));
    screen->init();
    return screen;
}

bool GUIChooseSlot::isDevSlot(int slot) {
    return slot == 2 && tools::GameConfig::debugLevel > 0;
}

// "mcSlot12" gives 1, then 1 * 10 + 2 = 12. The bare prefix and names with more than two
// characters after it give -1, which onSlotChosen() and onErase() ignore; the length limit also
// keeps n at 99 or less.
int GUIChooseSlot::slotIndexOf(const std::string& clipName) {
    static const std::string prefix = "mcSlot";
    if (clipName.rfind(prefix, 0) != 0 || clipName.size() == prefix.size() ||
        clipName.size() > prefix.size() + 2)
        return -1;
    int n = 0;
    for (std::size_t i = prefix.size(); i < clipName.size(); ++i) {
        if (clipName[i] < '0' || clipName[i] > '9') return -1;
        n = n * 10 + (clipName[i] - '0');
    }
    return n;
}

void GUIChooseSlot::init() {
    std::weak_ptr<GUIChooseSlot> w = std::static_pointer_cast<GUIChooseSlot>(sharedFromThis());
    auto& lm = ListenerMgr::gI();
    // 1. The banner's room.
    const int banner = bannerHeight_;
    // Scale from a layout 2048 wide: a design width of 1024 gives 0.5, and the panel's x of 14
    // becomes 7.
    const double s = ScreenInfo::designWidth / 2048.0;
    // 2. The options panel.
    if (!GUITools::child(*this, "mcOptions")) {
        options_ = std::make_shared<GUIOptionsPanel>(links_.flow ? &links_.flow->urlOpener() : nullptr,
                                                     GUIOptionsPanel::SYMBOL, links_.restore);
        options_->setName("mcOptions");
        options_->setX(utils::Rounding::round(14 * s));
        options_->setY(0);
        addChild(options_);
        options_->init();
    }
    // 3. Exit, except on iOS.
    if (auto exit = GUITools::child(*this, "mcExit")) {
        if (tools::system::DeviceInfo::device() == tools::system::DeviceInfo::IOS_DEVICE) {
            GUITools::destroyChild(exit);
        } else {
            if (auto btn = GUITools::childAs<platform::SimpleButton>(*exit, "btn")) {
                GUITools::labelButton(*btn, I18n::tr("_EXIT", "Exit"));
                onExit_ = platform::makeListener([flow = links_.flow](platform::Event&) {
                    if (flow) flow->confirmQuit();
                });
                lm.addListenerReplace(btn, MouseEvent::CLICK, onExit_, TAG);
            }
            if (banner > 0) exit->setY(exit->y() + banner);
        }
    }
    // 4. Screens wider than the layout: the slots move up by the height that the screen lacks.
    if (const double up = GUITools::wideScreenLift(WIDE_RATIO); up > 0) {
        if (auto slots = GUITools::child(*this, "mcSlots")) slots->setY(slots->y() - up);
        // Shapes among the three lowest children move by the same amount, so they stay aligned
        // with the slots; other kinds of children there keep their place.
        for (int i = 0; i < std::min(3, numChildren()); ++i)
            if (auto shape = std::dynamic_pointer_cast<platform::Shape>(getChildAt(i)))
                shape->setY(shape->y() - up);
    }
    // 5. The floating decoration, at the depth of its placeholder.
    if (auto holder = GUITools::child(*this, "mcFloatingPlaceholder")) {
        // The index is read while the placeholder is still there. The decoration goes in at that
        // index and pushes the placeholder up by one, and removing the placeholder leaves the
        // decoration at the old depth. Without the symbol the placeholder just goes.
        const int at = getChildIndex(holder);
        if (platform::AssetLibrary::gI().hasSymbol(FLOATING_PARTS)) {
            auto deco = platform::AssetLibrary::gI().create(FLOATING_PARTS);
            deco->setName("mcFloatingParts");
            deco->setX(holder->x());
            deco->setY(holder->y());
            tools::Tools::disableMouseTree(*deco);
            addChildAt(deco, at);
        }
        GUITools::destroyChild(holder);
    }
    // 6. The slots.
    slots_.clear();
    listeners_.clear();
    // Clips are looked up by counting names, so the first missing number ends the loop: mcSlot0,
    // mcSlot1 and mcSlot3 would give two slots.
    if (auto box = GUITools::child(*this, "mcSlots"))
        for (int i = 0;; ++i) {
            auto clip = GUITools::child(*box, "mcSlot" + std::to_string(i));
            if (!clip) break;
            // Stored before labelSlot(i), which reads slots_.at(i) and would throw on an index not
            // yet there.
            slots_.push_back(clip);
            labelSlot(i);
            const int index = slotIndexOf(clip->name());
            auto chosen = platform::makeListener([w, index](platform::Event&) {
                if (auto p = w.lock()) p->onSlotChosen(index);
            });
            auto erase = platform::makeListener([w, index](platform::Event&) {
                if (auto p = w.lock()) p->onErase(index);
            });
            if (auto btn = GUITools::child(*clip, "btnSlot"))
                lm.addListenerReplace(btn, MouseEvent::CLICK, chosen, TAG);
            if (auto btn = GUITools::child(*clip, "btnErase"))
                lm.addListenerReplace(btn, MouseEvent::CLICK, erase, TAG);
            listeners_.push_back(chosen);
            listeners_.push_back(erase);
        }
    // Save problems met while the screen is up, and the database kept aside at start-up.
    onSaveFailed_ = platform::makeListener([w](platform::Event& e) {
        auto p = w.lock();
        if (!p) return;
        const auto* ev = dynamic_cast<const db::SaveSlotEvent*>(&e);
        p->showSaveProblem(ev ? ev->textKey : std::string(db::ASaveSlotSQL::SAVE_FAILED_KEY));
    });
    lm.addListenerReplace(tools::GlobalEventBus::gI(), db::ASaveSlotSQL::SAVE_FAILED, onSaveFailed_, TAG);
    if (const auto& notice = db::SqlDatabase::recoveryNotice()) {
        // Key and file name are copied first, because notice may refer to the very object that
        // clearRecoveryNotice() empties. Clearing it keeps a later slot screen from showing the
        // same notice again.
        const auto key = notice->textKey;
        const auto name = notice->keptAside.filename().string();
        db::SqlDatabase::clearRecoveryNotice();
        showSaveProblem(key, name);
    }
}

void GUIChooseSlot::showSaveProblem(const std::string& key, const std::string& x) {
    PopupError::showKey(key, x.empty() ? std::nullopt : std::optional<std::string>(x));
}

void GUIChooseSlot::labelSlot(int index) {
    auto clip = slots_.at(static_cast<std::size_t>(index));
    auto btn = GUITools::childAs<platform::SimpleButton>(*clip, "btnSlot");
    auto erase = GUITools::child(*clip, "btnErase");
    // The mark goes on the name line of an empty slot but on the level line of a used one, which
    // leaves the player's own name as saved: "New game (dev)" or "Level 7 (dev)".
    const std::string dev = isDevSlot(index) ? " (dev)" : "";
    const auto row = db::GlobalSQLData::getSlotRow(index);
    std::string name, level;
    if (!row) {
        name = I18n::tr("_EMPTY_SLOT", "New game") + dev;
        if (erase) erase->setVisible(false);
    } else {
        const auto saved = row->getOptText("player_name");
        // A missing, empty or literal "null" name falls back to the slot number counted from 1, so
        // index 0 shows "Slot 1".
        name = (!saved || saved->empty() || *saved == "null")
                   ? I18n::tr("_SLOT", "Slot") + " " + std::to_string(index + 1)
                   : *saved;
        level = I18n::tr("_LEVEL", "Level") + " " + std::to_string(row->getInt("level")) + dev;
        if (erase) erase->setVisible(true);
    }
    if (!btn) return;
    GUITools::labelButton(*btn, name, std::string("txtSlotName"));
    GUITools::labelButton(*btn, level, std::string("txtLvl"));
}

void GUIChooseSlot::onSlotChosen(int index) {
    if (isDestroyed() || index < 0) return;
    // Keeps the screen alive to the end of this method, as destroy() may drop the last other
    // reference while the method still runs.
    auto keep = sharedFromThis();
    destroy();
    if (auto* flow = links_.flow) flow->chooseSlot(index);
}

void GUIChooseSlot::onErase(int index) {
    if (isDestroyed() || index < 0) return;
    std::weak_ptr<GUIChooseSlot> w = std::static_pointer_cast<GUIChooseSlot>(sharedFromThis());
    auto popup = PopupYesNo::create();
    popup->init(I18n::tr("_CONFIRM_ERASE_SLOT", "Erase this save slot?"),
                [w, index, flow = links_.flow](std::optional<bool> yes) {
                    auto screen = w.lock();
                    // Only an explicit yes goes on; a popup closed without an answer leaves the
                    // slot alone, as does a screen that has gone meanwhile.
                    if (!screen || screen->isDestroyed() || yes != true) return;
                    auto* data = db::GlobalSQLData::gI();
                    // Checked before the screen is destroyed, so an index without a slot leaves
                    // the player on the present screen.
                    if (!data || index >= static_cast<int>(data->slots().size())) return;
                    // The screen goes first: the erase may call back at once, and its callback builds the
                    // next one.
                    screen->destroy();
                    screen.reset();
                    bool erased = false;
                    try {
                        data->slots()[static_cast<std::size_t>(index)]->resetEraseSlot([&erased, flow] {
                            erased = true;
                            if (flow) flow->launchChooseSlot();
                        });
                    } catch (const std::exception&) {
                        // A throw counts as not erased, so the player gets a slot screen and the
                        // error popup instead of an empty stage.
                        erased = false;
                    }
                    if (!erased) {
                        // Nothing was erased as asked: a fresh screen shows what the save data holds now.
                        if (flow) flow->launchChooseSlot();
                        PopupError::showKey(db::ASaveSlotSQL::SAVE_FAILED_KEY);
                    }
                });
}

void GUIChooseSlot::destroy() {
    if (isDestroyed()) return;
    // TAG belongs to the class, not to one screen, so this covers the buttons and the save-failure
    // listener on the global bus alike. An old screen therefore has to be destroyed before the
    // next one runs init(), or the new buttons would lose their listeners.
    ListenerMgr::gI().destroyGroup(TAG);
    listeners_.clear();
    if (options_) {
        options_->destroy();
        options_.reset();
    }
    AGUIScreen::destroy();
}

}  // namespace brast::gui
