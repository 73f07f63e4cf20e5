/*
 * Fills the developer options with callbacks that act on the running game. Each callback looks up
 * its slot, database, root or HUD when it is called, so one installation stays valid while slots
 * and maps come and go. The flow is captured by reference, and the scale and action bar entries
 * are static methods that work on shared screen state and the current map. A missing target mostly
 * ends a callback quietly; only the mailing of saves reports it.
 */
#include "app/DevPanelHooks.hpp"

#include <memory>

#include "brast/game/AGameContent.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/CampaignLinks.hpp"
#include "brast/game/DevOptions.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/gui/AGUIStatusBar.hpp"
#include "brast/gui/ChooseLoadGameDev.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "db/GlobalSQLData.hpp"
#include "net/CloudSaveMgr.hpp"
#include "net/DebugSaveTools.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/events/ErrorLog.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace app {

using tools::system::ScreenInfo;

void DevPanelHooks::install(brast::game::DevOptions& options, brast::game::AppFlowMgr& flow) {
    // The campaign links go in first, so a hook assigned below wins if both set the same one.
    brast::game::CampaignLinks::installDevHooks(options);
    auto& dev = options.hooks;
    // The slot's player, in the menus as on a map (the flow hands it to every map it starts).
    dev.player = [&flow] { return flow.humanPlayer().get(); };
    // Slot numbers start at 0, so slot 0 counts as loaded and a negative number means no slot.
    dev.slotLoaded = [&flow] { return flow.currentSlot() >= 0; };
    dev.saveSlotPlayer = [&flow] { flow.saveSlot(); };
    // The developer saves' chooser: one open at a time, developer builds only.
    auto devSaves = std::make_shared<std::weak_ptr<brast::gui::ChooseLoadGameDev>>();
    // The outer shared pointer lets copies of this callback see the same open chooser, while the
    // weak one inside doesn't keep a closed chooser alive.
    dev.loadDevMap = [devSaves, &flow] {
        auto* data = db::GlobalSQLData::gI();
        // Level 3 is the lowest that passes, and the build must be a developer one as well.
        if (!data || tools::GameConfig::debugLevel <= 2 || !db::GlobalSQLData::isDeveloperBuild()) return;
        if (auto open = devSaves->lock(); open && open->isOpen()) return;
        auto row = data->getCurrentSlotRowDev();
        if (!row) return;
        brast::gui::ChooseLoadGameDev::Saves saves;
        // Reads the columns savedGame_dev0 to savedGame_dev2, in the order of the chooser's
        // entries.
        for (int i = 0; i < 3; ++i)
            saves[static_cast<std::size_t>(i)] = row->getOptText("savedGame_dev" + std::to_string(i));
        auto chooser = std::make_shared<brast::gui::ChooseLoadGameDev>(
            [&flow](const std::string& text) { brast::game::MapsCatalog::loadSavedGameText(flow, text); });
        chooser->init(saves, nullptr);
        *devSaves = chooser;
    };
    dev.setGameScale = &DevPanelHooks::setGameScale;
    dev.gameScale = &DevPanelHooks::gameScale;
    dev.toggleActionBar = &DevPanelHooks::toggleActionBar;
    dev.copySavesToServer = [] { net::CloudSaveMgr::gI().saveToServer({}, true, true); };
    dev.restoreSavesFromServer = [] { net::CloudSaveMgr::gI().restoreFromServer(true); };
    dev.mailSaves = [] {
        // The tools are a developer build's own (making them replaces the tables by the test save).
        if (auto* tools = net::DebugSaveTools::gI())
            tools->mailAllTables();
        else
            platform::ErrorLog::report("DevPanelHooks", "no database debugging tools in this build");
    };
}

void DevPanelHooks::setGameScale(double scale) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative scales.
    if (!(scale > 0)) return;
    if (auto root = ScreenInfo::root.lock()) {
        root->setScaleX(scale);
        root->setScaleY(scale);
    } else {
        // With no root alive the scale is kept in the static fields, where gameScale() reads it
        // back.
        ScreenInfo::rootScaleX = scale;
        ScreenInfo::rootScaleY = scale;
    }
    ScreenInfo::placeRoot();
}

double DevPanelHooks::gameScale() {
    auto root = ScreenInfo::root.lock();
    // The X axis is enough, since setGameScale() gives both axes the same value.
    return root ? root->scaleX() : ScreenInfo::rootScaleX;
}

void DevPanelHooks::toggleActionBar() {
    auto* game = brast::game::AGameContent::getCurrent();
    // The cast gives null when the map's HUD is of another class, and the toggle then does
    // nothing.
    auto* hud = game ? dynamic_cast<brast::gui::GUIIngame*>(game->getGui().get()) : nullptr;
    const auto& bar = hud ? hud->actionBar() : nullptr;
    if (!bar) return;
    // Only the alpha changes: a visible bar at 0.4 goes to 0, and the next call brings it to 1.
    bar->setAlpha(bar->visible() && bar->alpha() > 0 ? 0.0 : 1.0);
}

}  // namespace app
