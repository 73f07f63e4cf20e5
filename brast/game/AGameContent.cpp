/*
 * Carries one map from its first display to its end. The constructor works out the mode and the
 * monsters' level, being added to the stage leads to setupMap(), and the map's READY event leads
 * to onMapReady(), which wires the battle and starts play. endGameFreeze() swaps the game for a
 * picture and has it torn down some frames later; restartGame() and showScreenData() rebuild it in
 * place; destroy() ends it for good. Hooks and values of Wave, AMonster, AShoot, ATower and
 * ABaseShooter live outside this object, so wireBattle() and unwireBattle() have to stay in step.
 */
#include "brast/game/AGameContent.hpp"

#include "brast/lvld/BattleHost.hpp"
#include "brast/lvld/sprites/HudLink.hpp"

#include "brast/game/GameLinks.hpp"
#include "brast/game/IngameHud.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/MapSpritesFactory.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/effects/GfxEffectsClasses.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/shoots/AShoot.hpp"
#include "brast/lvld/sprites/spells/SpellCooldowns.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/SkillValues.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tools/Assert.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "tools/events/MapContainerEvent.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

#include <charconv>
#include <stdexcept>

namespace brast::game {

using lvld::Wave;
using lvld::sprites::monsters::AMonster;

namespace {

GameLinks& links() {
    return GameLinks::get();
}

// Field k of a saved-game text's "$"-separated head; none when it has fewer fields.
std::optional<std::string> savedField(const std::string& text, int k) {
    // k counts from 0: in "a$b$c$1" field 2 is "c" and field 3 is "1". The last field runs to the
    // end of the text.
    std::size_t from = 0;
    for (int f = 0; f < k; ++f) {
        from = text.find('$', from);
        if (from == std::string::npos) return std::nullopt;
        ++from;
    }
    const std::size_t to = text.find('$', from);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// The wave number of a saved-game text (its third field), -1 when it is not a whole number.
int savedWaveOf(const std::string& text) {
    const auto field = savedField(text, 2);
    if (!field || field->empty()) return -1;
    int value = -1;
    const auto [end, ec] = std::from_chars(field->data(), field->data() + field->size(), value);
    if (ec != std::errc() || end != field->data() + field->size()) return -1;
    return value;
}

// The number in an authored text field of the map symbol, none without the field or a number in it.
std::optional<double> authoredNumber(const platform::DisplayObject* map, std::string_view name) {
    // The cast also turns a null map into "no number", so callers can pass mapSymbol_ unchecked.
    const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(map);
    if (!container) return std::nullopt;
    auto field = std::dynamic_pointer_cast<platform::TextField>(container->getChildByName(name));
    if (!field) return std::nullopt;
    try {
        std::size_t used = 0;
        // stod reads a leading number, so "1.5x" counts as 1.5; an empty or wordy text throws and
        // ends as no number.
        const double v = std::stod(field->text(), &used);
        if (used == 0) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::shared_ptr<platform::Sprite> namedLayer(const char* name) {
    auto s = std::make_shared<platform::Sprite>();
    s->setName(name);
    return s;
}

int layoutMapHeight() {
    return utils::Rounding::roundInt(1536.0 * tools::system::ScreenInfo::designWidth / 2048.0);
}

}  // namespace

// Prepares values and containers but builds no map yet: LvlD is given a shared_from_this(), which
// cannot work while the constructor runs, so that part waits for the stage. group_ comes from
// battle_, so battle_ has to be initialised first.
AGameContent::AGameContent(std::string mapId, std::string bgSymbolName, int level,
                           std::optional<std::string> savedGame, bool hardcore,
                           std::shared_ptr<lvld::Battle> battle)
    : battle_(battle ? std::move(battle) : lvld::Battle::make()),
      group_(battle_->group(LISTENER_GROUP)),
      mapId_(std::move(mapId)),
      bgSymbolName_(std::move(bgSymbolName)),
      level_(level),
      hardcore_(hardcore) {
    // 1.
    playing_.emplace(*battle_);
    battle_->part<Playing>().game = this;
    setName("AGameContent");
    // 2.
    if (savedGame) {
        savedScreenData_ = savedGame;
        savedWave_ = savedWaveOf(*savedGame);
        // The saved flag replaces the hardcore argument; a text without a fourth field means not
        // hardcore.
        hardcore_ = savedField(*savedGame, 3) == std::optional<std::string>("1");
    }
    // 3.
    multiplayer_ = links().hasCurrentMatch && links().hasCurrentMatch();
    // 4.
    auto& lib = platform::AssetLibrary::gI();
    // Created this early because the authored text fields are read below; setupMap() later puts
    // this same instance on the map.
    if (lib.hasSymbol(mapId_)) mapSymbol_ = lib.create(mapId_);
    // 5. and 6.
    if (multiplayer_) {
        AMonster::goldFactor() = AMonster::GOLD_FACTOR_MULTI;
        AMonster::showGoldGain() = false;
        monsterBaseBonusLvl_ = rules::MathGdrValues::MULTI_MONSTERS_BASEBONUS_LEVEL;
        rules::MathGdrValues::initForMap(true, monsterBaseBonusLvl_, -1, -1, {mapName(), hardcore_});
    } else {
        AMonster::goldFactor() = AMonster::GOLD_FACTOR_SOLO;
        const auto entry = links().campaignEntry ? links().campaignEntry(mapId_) : std::nullopt;
        // The campaign entry's bonus wins over the authored one, and with neither it is 0.
        // Hardcore adds to it: a base of 2 and a hardcore bonus of 3 give 5.
        if (entry && entry->baseBonus) {
            monsterBaseBonusLvl_ = *entry->baseBonus;
        } else {
            const auto authored = authoredNumber(mapSymbol_.get(), "txtMonstersLvl");
            monsterBaseBonusLvl_ = authored && *authored > 0 ? *authored : 0;
        }
        if (hardcore_ && entry) monsterBaseBonusLvl_ += entry->hardcoreBonus;
        rules::MathGdrValues::initForMap(
            false, monsterBaseBonusLvl_, authoredNumber(mapSymbol_.get(), "txtCoeffGold").value_or(-1),
            authoredNumber(mapSymbol_.get(), "txtCoeffGoldMin").value_or(-1), {mapName(), hardcore_});
    }
    // 7.
    links().tutorial->onMapStart(mapId_, level_);
    // 9.
    gameContainer_ = namedLayer("gameContainer");
    civMapContainer_ = namedLayer("civMapContainer");
    lvlMg_ = std::make_shared<LvlMg>(mapId_, hardcore_, multiplayer_);
    addChildAt(gameContainer_, 0);
    // 10.
    addedListener_ = platform::makeListener([this](platform::Event&) { onAddedToStage(); });
    tools::ListenerMgr::gI().addListener(this, platform::Event::ADDED_TO_STAGE, addedListener_, group_);
}

AGameContent::~AGameContent() {
    // Another map may have taken the place in the battle by now; its pointer is left alone.
    if (auto& p = battle_->part<Playing>(); p.game == this) p.game = nullptr;
}

AGameContent* AGameContent::getCurrent() {
    const auto* playing = lvld::Battle::runningPart<Playing>();
    return playing ? playing->game : nullptr;
}

int AGameContent::monsterBaseBonusLvl() const {
    return utils::Rounding::roundInt(monsterBaseBonusLvl_);
}

// The prefix is cut by its length without being compared, so an id has to carry it: with a prefix
// of seven characters, "abcdefg13" gives "Map_13". An id no longer than the prefix is returned
// unchanged.
std::string AGameContent::mapName() const {
    const std::string_view prefix = MAP_ID_PREFIX;
    if (mapId_.size() <= prefix.size()) return mapId_;
    return "Map_" + mapId_.substr(prefix.size());
}

// Has to be read before setupMap() takes mapSymbol_ away; after that the result is -1, as for a
// map without the field.
int AGameContent::readMapLevel() const {
    const auto v = authoredNumber(mapSymbol_.get(), "txtMapLvl");
    return v ? utils::Rounding::truncInt(*v) : -1;
}

void AGameContent::setLevel(int mapLevel) {
    level_ = mapLevel;
    AMonster::showGoldGain() = mapLevel < 3 && mapName() != "Map_13";
}

void AGameContent::onAddedToStage() {
    // Removed first: endGameFreeze() takes this object off the stage and setupMap() may add it
    // back, which must not start the game a second time.
    tools::ListenerMgr::gI().removeListener(this, platform::Event::ADDED_TO_STAGE, addedListener_, group_);
    lvlD_ =
        std::make_shared<game::LvlD>(std::static_pointer_cast<platform::EventDispatcher>(shared_from_this()));
    setupMap(true);
}

// Builds the map's parts afresh. With full the map is to be played and onMapReady() finishes the
// job; without it the layout is just shown for a help screen, with no waves prepared and no HUD
// added.
void AGameContent::setupMap(bool full) {
    // 1.
    destroying_ = false;
    gameReady_ = false;
    // 2.
    if (links().playMapMusic) links().playMapMusic(mapId_);
    // 3.
    gui_ = links().makeHud();
    spritesLayer_ = std::make_shared<lvld::sprites::SpritesLayer>();
    civMap_ = std::make_shared<lvld::MapContainer>();
    if (random) civMap_->random = random;
    civMap_->settings = {multiplayer_, hardcore_};
    groundContainer_ = namedLayer("groundContainer");
    shootContainer_ = namedLayer("shootContainer");
    // 4. A map shown again after its end stands where its picture is.
    if (!stage()) {
        std::shared_ptr<platform::DisplayObjectContainer> root =
            links().rootContainer ? links().rootContainer() : nullptr;
        if (!root && snapshot_ && snapshot_->parent())
            root = std::static_pointer_cast<platform::DisplayObjectContainer>(
                snapshot_->parent()->shared_from_this());
        if (root) root->addChild(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
    }
    // 5.
    if (full) {
        // Listens before civMap_->init() runs, so READY is caught even when it comes during init.
        readyListener_ = platform::makeListener([this](platform::Event&) { onMapReady(); });
        tools::ListenerMgr::gI().addListenerReplace(civMap_, tools::events::MapContainerEvent::READY,
                                                    readyListener_, group_);
    }
    // 6.
    gameContainer_->addChild(civMapContainer_);
    civMapContainer_->addChild(civMap_);
    // 7.
    std::shared_ptr<platform::DisplayObject> symbol = std::move(mapSymbol_);
    // The first setup uses the constructor's instance; a later one finds mapSymbol_ empty and
    // creates a new symbol, as the old one went with its map.
    mapSymbol_.reset();
    auto& lib = platform::AssetLibrary::gI();
    if (!symbol && lib.hasSymbol(mapId_)) symbol = lib.create(mapId_);
    // 8.
    if (auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(symbol);
        container && !container->getChildByName("mcBG")) {
        // A symbol that brings its own mcBG keeps it; otherwise the named background goes in at
        // the bottom, or the empty one when the library lacks that name.
        const std::string bg = lib.hasSymbol(bgSymbolName_) ? bgSymbolName_ : EMPTY_BACKGROUND;
        if (lib.hasSymbol(bg)) {
            auto bgObject = lib.create(bg);
            bgObject->setName("mcBG");
            container->addChildAt(bgObject, 0);
        }
    }
    // 10.
    civMap_->init(symbol, full);
    if (full) {
        lvlMg_->readAuthoredWaves(*civMap_);
        lvlMg_->prepareWaves();
    } else {
        // Shown, not played: the layers stand over the map at once.
        spritesLayer_->init();
        setX(0);
        setY(0);
        setScaleX(1);
        setScaleY(1);
        for (const auto& layer :
             {groundContainer_, std::static_pointer_cast<platform::Sprite>(spritesLayer_), shootContainer_}) {
            layer->setX(lvld::AMapContainer::layout().mapOffsetX);
            layer->setY(lvld::AMapContainer::layout().mapOffsetY);
            layer->setMouseEnabled(false);
            layer->setMouseChildren(false);
            gameContainer_->addChild(layer);
        }
        civMap_->moveDecorToSpritesLayer();
    }
}

void AGameContent::onMapReady() {
    auto& lm = tools::ListenerMgr::gI();
    // 1.
    lm.removeListener(civMap_, tools::events::MapContainerEvent::READY, readyListener_, group_);
    // Order of preference: the battle host's own player, then that of PlayersMgr, then the one
    // LvlD already has.
    std::shared_ptr<lvld::APlayer> player = lvlD_->currentPlayer();
    if (auto own = battle_->host().player())
        player = own;
    else if (auto* players = PlayersMgr::gI())
        player = players->currentPlayer();
    // Has to come before wireBattle(), which reads this player's reallocation skill.
    lvlD_->changeCurrentPlayer(player);
    // 2.
    spritesLayer_->init();
    // Added from bottom to top: ground, sprites, shots. The shared offset lines their coordinates
    // up with the map's.
    for (const auto& layer :
         {groundContainer_, std::static_pointer_cast<platform::Sprite>(spritesLayer_), shootContainer_}) {
        layer->setX(lvld::AMapContainer::layout().mapOffsetX);
        layer->setY(lvld::AMapContainer::layout().mapOffsetY);
        gameContainer_->addChild(layer);
    }
    // Comes before lvlMg_->init() and startGame(), so that the first wave already finds its hooks.
    wireBattle();
    // 3.
    lvlMg_->init();
    // 4.
    addChild(gui_);
    // The pointer is to pass through these layers to the map. For the shots' layer the switch
    // covers the layer itself, not its children.
    spritesLayer_->setMouseEnabled(false);
    spritesLayer_->setMouseChildren(false);
    groundContainer_->setMouseEnabled(false);
    groundContainer_->setMouseChildren(false);
    shootContainer_->setMouseEnabled(false);
    // 5.
    lvlD_->init(player);
    lvlD_->startGame();
    // 6.
    civMap_->onGameReady(hasSavedGame());
    // 7.
    if (hasSavedGame()) restoreSavedGame();
    // 8.
    gui_->init();
    // Read after the restore, so the HUD starts from the restored count.
    gui_->updateLivesLeft(lvlMg_->livesLeft());
    // Called by hand for a map without a start hint; while a hint is open the call returns at
    // once.
    onStartMapHintClosed();
    // 10.
    gameReady_ = true;
}

// The Wave hooks look the game up through getCurrent() at each call instead of holding this. The
// setDragLocked handler does capture this, so unwireBattle() has to clear it before the object
// dies.
void AGameContent::wireBattle() {
    auto& hooks = Wave::hooks();
    hooks = {};
    hooks.multiplayer = multiplayer_;
    hooks.tearingDown = [] {
        auto* game = getCurrent();
        return !game || game->destroying();
    };
    hooks.cancelInteractions = [] {
        if (const auto& cancel = lvld::sprites::HudLink::get().cancelInteractions) cancel();
    };
    hooks.queueBanners = [](Wave& wave, bool perfect) {
        auto* game = getCurrent();
        auto* clock = game::LvlD::getCurrentLvlD();
        if (!game || game->multiplayer() || !clock) return;
        clock->queueWaveCompleteBanner(wave.waveNumber());
        if (perfect) clock->queuePerfectWaveBanner(static_cast<int>(wave.finishedMonsters().size()));
        clock->showNextBanner(true);
    };
    // In a match the wave's end waits for the match's reports: the battle's host is told.
    hooks.tellMatchWaveDone = [](Wave&) {
        auto* game = getCurrent();
        if (game && game->battle()) game->battle()->host().tellMatchWaveDone();
    };
    hooks.endOfWave = [](Wave& wave) {
        auto* game = getCurrent();
        if (!game) return;
        if (!game->multiplayer()) links().tutorial->showStep(wave.waveNumber());
        game->lvlMg()->endOfWave();
    };
    AMonster::host() = lvlMg_;
    lvld::sprites::shoots::AShoot::battleState().shotLayer = shootContainer_;
    lvld::sprites::shoots::AShoot::battleState().groundLayer = groundContainer_;
    // The map's pre-placed buildings and ballistae come when the map is ready; the battle's visual
    // effects and the spells' cool-downs follow this map.
    lvld::sprites::MapSpritesFactory::install();
    lvld::MapContainer::hooks().placeBaseShooters = &lvld::sprites::ballista::ABaseShooter::placeBaseShooters;
    lvld::sprites::ballista::ABaseShooter::battleState().mapName = mapName();
    // Aiming a ballista holds the map still.
    lvld::sprites::ballista::ABaseShooter::battleState().setDragLocked = [this](bool locked) {
        setDragLocked(locked);
    };
    lvld::sprites::effects::GfxEffectsClasses::install();
    lvld::sprites::spells::SpellCooldowns::startMap(mapName());
    lvld::sprites::spells::SpellCooldowns::follow(lvlD_);
    // Moves of towers: as many as the skill gives on this map; a click elsewhere on the map puts a
    // lifted tower back.
    using lvld::sprites::towers::ATower;
    ATower::battleState().reallocatingTower.reset();
    const auto moves = lvld::APlayer::skillValue(lvlD_->currentPlayer().get(), "reallocation", 1);
    // Without the skill no move is allowed; a fraction is cut, so 2.7 gives 2.
    ATower::battleState().reallocationLeft = moves ? static_cast<int>(*moves) : 0;
    // Holds nothing of this map: the lifted tower is kept weakly and may be gone by the time of
    // the click.
    lvld::MapContainer::hooks().onMapClickStart = [] {
        if (auto lifted = ATower::battleState().reallocatingTower.lock()) lifted->endReallocate();
    };
}

// Runs up to three times within one destroy(), through tearDownGame(), destroyCurrentGame() and
// directly, so each step has to bear repeating.
void AGameContent::unwireBattle() {
    Wave::hooks() = {};
    lvld::MapContainer::hooks().createFromCellKind = nullptr;
    lvld::MapContainer::hooks().placeBaseShooters = nullptr;
    lvld::MapContainer::hooks().onMapClickStart = nullptr;
    lvld::sprites::ballista::ABaseShooter::battleState().setDragLocked = nullptr;
    lvld::sprites::effects::GfxEffectsClasses::uninstall();
    lvld::sprites::spells::SpellCooldowns::follow(nullptr);
    // A newer map may already have set its own host, which must stay.
    if (AMonster::host() == lvlMg_) AMonster::host().reset();
    // The shots' layers are let go only when they are still this map's.
    const auto release = [](std::weak_ptr<platform::DisplayObjectContainer>& layer,
                            const std::shared_ptr<platform::Sprite>& mine) {
        if (mine && layer.lock() == std::static_pointer_cast<platform::DisplayObjectContainer>(mine))
            layer.reset();
    };
    release(lvld::sprites::shoots::AShoot::battleState().shotLayer, shootContainer_);
    release(lvld::sprites::shoots::AShoot::battleState().groundLayer, groundContainer_);
}

void AGameContent::restartGame() {
    destroyCurrentGame(false);
    setupMap(true);
}

bool AGameContent::hasFreeShowPath() const {
    if (!links().freeShowPaths) return false;
    // A value of 3 makes the paths free while currentWave() is 2 or less.
    return links().freeShowPaths(mapName()) > lvlMg_->currentWave();
}

void AGameContent::restoreSavedGame() {
    if (savedScreenData_) links().saves->restore(*savedScreenData_);
}

bool AGameContent::hasScreenData(int index) const {
    return !multiplayer_ && !hardcore_ && links().hasHelpScreenData &&
           links().hasHelpScreenData(mapName(), index);
}

void AGameContent::destroyHelpLayout() {
    if (!helpLayout_) return;
    if (auto* p = helpLayout_->parent()) p->removeChild(helpLayout_.get());
    helpLayout_.reset();
}

// Shows help layout index of this map. With rebuild the played game is cleared first, sparing
// lvlMg_, and the map is set up for show; without it the same map stays, and the last layout's
// panel and the player's sprites go.
void AGameContent::showScreenData(int index, bool rebuild) {
    if (rebuild) {
        destroyCurrentGame(true);
        setupMap(false);
    } else {
        destroyHelpLayout();
        if (lvlD_ && lvlD_->currentPlayer()) lvlD_->currentPlayer()->destroyAllASprites();
    }
    civMap_->placeBaseShooters();
    // Set after the rebuild, because destroyCurrentGame() puts it back to 0.
    helpScreenIndex_ = index;
    // -9 means that there is no panel to show; the tap listener is added all the same, so the
    // player can go on.
    const int wave = links().showHelpScreenData ? links().showHelpScreenData(mapName(), index) : -9;
    if (wave != -9) {
        auto panel = std::make_shared<platform::Sprite>();
        panel->setName("mcHelpScreenData");
        // The layout's map takes no pointer input (its layers and decor are switched off): a clear sheet
        // over the whole screen takes the tap that goes on, wherever it lands.
        const double w = tools::system::ScreenInfo::designWidth, h = tools::system::ScreenInfo::designHeight;
        panel->graphics().beginFill(0x000000, 0);
        panel->graphics().drawRect(-w, -h, 3 * w, 3 * h);
        panel->graphics().endFill();
        gameContainer_->addChild(panel);
        helpLayout_ = panel;
        links().popups->showExampleDefense(wave);
    }
    helpTapListener_ = platform::makeListener([this](platform::Event&) { onHelpTap(); });
    tools::ListenerMgr::gI().addListenerReplace(gameContainer_, platform::MouseEvent::CLICK, helpTapListener_,
                                                group_);
}

void AGameContent::onHelpTap() {
    tools::ListenerMgr::gI().removeListener(gameContainer_, platform::MouseEvent::CLICK, helpTapListener_,
                                            group_);
    // Taps walk through the layouts 0, 1, 2 and so on until the map has no next one; then lvlMg_
    // shows the reward.
    if (links().hasHelpScreenData && links().hasHelpScreenData(mapName(), helpScreenIndex_ + 1)) {
        showScreenData(helpScreenIndex_ + 1, false);
    } else {
        lvlMg_->showRewardXpAfterLoss();
    }
}

void AGameContent::onStartMapHintClosed() {
    if (links().tutorial->startHintOpen()) return;
    // A bonus of up to 0.49 rounds to level 0, so there is no level to announce.
    if (monsterBaseBonusLvl_ > 0.49 || hasSavedGame())
        if (auto* clock = game::LvlD::getCurrentLvlD()) clock->showMonsterLevelUp(true);
}

void AGameContent::autoSave() {
    // currentWave() counts from 0: of 50 waves, 48 still saves with next = 50, while 49 is the
    // last wave and leaves none to come back to.
    if (lvlMg_->skippingWaves() || lvlMg_->currentWave() + 1 >= lvlMg_->nbWaves()) return;
    const int next = lvlMg_->currentWave() + 2;
    // A wave called early still has monsters on the map that a saved position would not hold: no save
    // is written then (the next autosave point writes one).
    const bool waveRuns = Wave::isWaveRunning();
    links().saves->autoSavePoint(next, waveRuns);
    if (waveRuns) return;
    const auto text = links().saves->screenData();
    if (!text) return;
    links().saves->storeSavedGame(*text);
    // The copies here follow the stored save, so restoreSavedGame() brings back this newest
    // position.
    savedScreenData_ = *text;
    savedWave_ = savedWaveOf(*text);
    links().popups->showNotice("_SOLO_INGAME_SAVED");
}

// Same conditions as autoSave(), but the text goes to the developer store, and savedScreenData_
// and savedWave_ stay as they are.
void AGameContent::saveDevGame() {
    if (lvlMg_->skippingWaves() || lvlMg_->currentWave() + 1 >= lvlMg_->nbWaves()) return;
    if (Wave::isWaveRunning()) return;
    if (const auto text = links().saves->screenData()) links().saves->storeDevGame(*text);
}

void AGameContent::deleteSavedGame() {
    links().saves->storeSavedGame(std::nullopt);
    savedScreenData_.reset();
    savedWave_ = -1;
}

void AGameContent::stopAllClips(platform::DisplayObject& root) {
    if (auto* clip = dynamic_cast<platform::MovieClip*>(&root)) clip->stop();
    root.forEachChild([](platform::DisplayObject& child) { stopAllClips(child); });
}

void AGameContent::releaseSnapshot() {
    if (!snapshot_) return;
    // Taken off the display first, so nothing shown refers to disposed pixels.
    if (auto* p = snapshot_->parent()) p->removeChild(snapshot_.get());
    if (snapshot_->bitmapData()) snapshot_->bitmapData()->dispose();
    snapshot_.reset();
}

// Ends play in two stages: the picture stands in for the game at once, and tearDownGame() follows
// after TEARDOWN_DELAY frames unless destroy() or destroyCurrentGame() comes first. destroying_ is
// set before the event goes out, so Wave's tearingDown hook already answers true to its listeners.
void AGameContent::endGameFreeze() {
    // 1.
    destroying_ = true;
    stopAllClips(*this);
    // 2.
    tools::GlobalEventBus::gI()->dispatchEvent(platform::Event(DESTROY_CURRENT_GAME));
    // 3. The picture of the game at half resolution takes its place.
    releaseSnapshot();
    const int width = utils::Rounding::roundInt(tools::system::ScreenInfo::designWidth * SNAPSHOT_SCALE);
    const int height = utils::Rounding::roundInt(layoutMapHeight() * SNAPSHOT_SCALE);
    auto pixels = std::make_shared<platform::BitmapData>(width, height, false, 0xFF000000u);
    pixels->draw(*this, platform::Matrix(SNAPSHOT_SCALE, 0, 0, SNAPSHOT_SCALE, 0, 0), nullptr, nullptr, true);
    snapshot_ = std::make_shared<platform::Bitmap>(pixels);
    snapshot_->setName("AGameContent_snapshot");
    snapshot_->setX(x());
    snapshot_->setY(y());
    // Scaled up again by the same factor: at 0.5 a width of 1024 is kept in 512 pixels and shown
    // at twice the scale.
    snapshot_->setScaleX(scaleX() / SNAPSHOT_SCALE);
    snapshot_->setScaleY(scaleY() / SNAPSHOT_SCALE);
    // The picture goes in at this object's index before the object is removed, so it keeps the
    // same depth among its neighbours.
    if (auto* p = parent()) {
        p->addChildAt(snapshot_, p->getChildIndex(this));
        p->removeChild(this);
    }
    // 4. Counted on this object's own frame events (its group goes with the teardown or the map).
    teardownPending_ = true;
    teardownFrames_ = 0;
    std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
    teardownListener_ = platform::makeListener([self](platform::Event&) {
        if (auto me = std::static_pointer_cast<AGameContent>(self.lock())) me->onTeardownFrame();
    });
    tools::ListenerMgr::gI().addListener(this, platform::Event::ENTER_FRAME, teardownListener_, group_);
}

void AGameContent::onTeardownFrame() {
    if (++teardownFrames_ <= TEARDOWN_DELAY) return;
    tools::ListenerMgr::gI().removeListener(this, platform::Event::ENTER_FRAME, teardownListener_, group_);
    if (teardownPending_) tearDownGame();
}

// Runs when the frames after the freeze are over, or from destroy(). Destroying group_ drops the
// listeners registered under it. civMap_ is let go here, while gui_, spritesLayer_ and lvlD_ stay
// for destroyCurrentGame() and destroy().
void AGameContent::tearDownGame() {
    teardownPending_ = false;
    auto& lm = tools::ListenerMgr::gI();
    stopAllClips(*this);
    if (auto* p = parent()) p->removeChild(this);
    lm.destroyGroup(group_);
    lm.destroyGroup(battle_->group(LOSE_LIFE_MUSIC_GROUP));
    lm.destroyGroup(battle_->group(game::LvlD::MUSIC_DUCK_GROUP));
    lm.deleteEmptyGroups();
    if (gui_) gui_->destroyOverlayButtons();
    if (lvlD_) {
        lvlD_->destroyGame();
        lvlD_->clearBanners();
    }
    if (civMap_) {
        civMap_->destroy();
        civMap_.reset();
    }
    lvlMg_->destroyCurrentGame(true);
    if (gui_) gui_->destroyPaths();
    if (links().unloadMonsterPackages) links().unloadMonsterPackages();
    // Comes last, so the objects destroyed above can still call their hooks.
    unwireBattle();
}

// Clears the running game so that setupMap() can build another. The null checks let it run after
// tearDownGame(), which has already let civMap_ go. keepWaves leaves lvlMg_ untouched, as
// showScreenData() asks.
void AGameContent::destroyCurrentGame(bool keepWaves) {
    // 1.
    destroying_ = true;
    helpScreenIndex_ = 0;
    teardownPending_ = false;
    // 2.
    if (gui_) gui_->destroyOverlayButtons();
    destroyHelpLayout();
    // 3.
    tools::GlobalEventBus::gI()->dispatchEvent(platform::Event(DESTROY_CURRENT_GAME));
    // 4.
    if (lvlD_) {
        lvlD_->destroyGame();
        lvlD_->clearBanners();
    }
    // 5.
    if (!AMonster::livingMonsters().empty()) {
        // No monster should outlive lvlD_->destroyGame(). Those left are counted before the list
        // is cleared, because the message reports the number.
        const auto count = AMonster::livingMonsters().size();
        AMonster::monsters().clear();
        tools::Assert::raise("AGameContent::destroyCurrentGame " + std::to_string(count) + " monsters left",
                             4);
    }
    AMonster::monsters().clear();
    // 6.
    if (civMap_) {
        civMap_->destroy();
        civMap_.reset();
    }
    if (spritesLayer_) {
        // Another map's sprites layer may be the current one by now; then this one is just taken
        // off the display.
        if (lvld::sprites::SpritesLayer::getCurrent() == spritesLayer_.get()) spritesLayer_->destroy();
        if (auto* p = spritesLayer_->parent()) p->removeChild(spritesLayer_.get());
        spritesLayer_.reset();
    }
    for (auto* layer : {&shootContainer_, &groundContainer_}) {
        if (!*layer) continue;
        (*layer)->removeChildren();
        if (auto* p = (*layer)->parent()) p->removeChild(layer->get());
    }
    // Comes before the two layers are reset, because unwireBattle() compares the shared layers
    // with them.
    unwireBattle();
    shootContainer_.reset();
    groundContainer_.reset();
    // 7.
    if (!keepWaves) lvlMg_->destroyCurrentGame(false);
    // 8.
    if (gui_) {
        gui_->destroy();
        gui_.reset();
    }
    tools::ListenerMgr::gI().deleteEmptyGroups();
}

void AGameContent::destroy() {
    // Makes this map's battle the running one, so getCurrent() finds this map during the teardown.
    const lvld::Battle::Scope inBattle(*battle_);
    // 1.
    if (snapshot_) {
        releaseSnapshot();
        // A frozen game may already have been torn down by onTeardownFrame(); it is done here when
        // that is still pending or the object is back on the stage.
        if (stage() || teardownPending_) tearDownGame();
    } else {
        if (!parent()) tools::Assert::raise("AGameContent::destroy neither shown nor frozen", 1);
        tearDownGame();
    }
    // 2.
    deleteSavedGame();
    // 3.
    destroyCurrentGame(false);
    // Takes its listener off lvlD_, so it comes before lvlD_->destroy().
    switchAnimNightDay(false);
    tools::ListenerMgr::gI().destroyGroup(group_);
    gameContainer_->removeChildren();
    civMapContainer_->removeChildren();
    if (lvlD_) lvlD_->destroy();
    lvlMg_->destroy();
    removeChildren();
    if (auto* p = parent()) p->removeChild(this);
    unwireBattle();
    tools::ListenerMgr::gI().deleteEmptyGroups();
    battle_->part<Playing>().game = nullptr;
    playing_.reset();
}

// Tints the game with a blue offset that runs from 0 to 200 and back, one unit per DO_ACTION event
// of lvlD_, so a full cycle takes 400 events. Switching on twice restarts the cycle instead of
// doubling the listener; without lvlD_ the tint stays at 0.
void AGameContent::switchAnimNightDay(bool on) {
    auto& lm = tools::ListenerMgr::gI();
    if (on) {
        nightDayBlue_ = 0;
        nightDayDelta_ = 1;
        gameContainer_->setColorTransform(platform::ColorTransform(1, 1, 1, 1, 0, 0, nightDayBlue_, 0));
        if (!lvlD_) return;
        nightDayListener_ = platform::makeListener([this](platform::Event&) { onNightDayTick(); });
        lm.addListenerReplace(lvlD_, tools::events::LvlDEvent::DO_ACTION, nightDayListener_, group_);
    } else {
        gameContainer_->setColorTransform(platform::ColorTransform());
        if (lvlD_ && nightDayListener_)
            lm.removeListener(lvlD_, tools::events::LvlDEvent::DO_ACTION, nightDayListener_, group_);
    }
}

void AGameContent::onNightDayTick() {
    // The direction turns after the step: 199 goes to 200 and the next event gives 199 again, so
    // the offset stays within 0 to 200.
    nightDayBlue_ += nightDayDelta_;
    if (nightDayBlue_ >= 200) nightDayDelta_ = -1;
    if (nightDayBlue_ <= 0) nightDayDelta_ = 1;
    gameContainer_->setColorTransform(platform::ColorTransform(1, 1, 1, 1, 0, 0, nightDayBlue_, 0));
}

}  // namespace brast::game
