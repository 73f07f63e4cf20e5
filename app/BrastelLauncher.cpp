/*
 * Runs the start-up as a chain of steps, from measuring the screen to a running game flow. A step
 * starts some loading and returns; a callback or an event listener then enters the next one,
 * sometimes before the call that started it has returned. state_ goes from Idle to Running and
 * ends as Done or Failed, and step() records the path taken. Listeners are held in named groups,
 * which a step destroys on entry so that it is not entered twice. Failures end on an error text
 * and wait for the player to quit.
 */
#include "app/BrastelLauncher.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/BrastelAndroid.hpp"
#include "app/CheatPanelMgr.hpp"
#include "app/FpsPanel.hpp"
#include "app/GameScreens.hpp"
#include "app/StartupServerSync.hpp"
#include "brast/game/ACheatPanel.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/DevOptions.hpp"
#include "brast/game/PlaceholderScreen.hpp"
#include "brast/gui/GUILoadingScreen.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "db/ACommonAllSlotsSQL.hpp"
#include "db/DbUpdateStep.hpp"
#include "i18n/I18n.hpp"
#include "launcher/AdsMgr.hpp"
#include "launcher/AssetDownloadFlow.hpp"
#include "launcher/ConfigLoader.hpp"
#include "launcher/FileLoader.hpp"
#include "launcher/FileLoaderAir.hpp"
#include "launcher/LanguageChoice.hpp"
#include "launcher/StateContainersMgr.hpp"
#include "launcher/StateContainersXML.hpp"
#include "net/SocialLoginMgr.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/files/StorageFullError.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/sql/SqlError.hpp"
#include "sound/SoundMgrEvent.hpp"
#include "sound/SoundMgrGetTimer.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/Assert.hpp"
#include "tools/FpsMeter.hpp"
#include "tools/GameConfig.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/MyTrace.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace app {

using tools::system::DeviceInfo;
using tools::system::ScreenInfo;

namespace {

// Besides naming what to load, the order decides which missing package is reported, as the check
// stops at the first one. "maps_lvld" is treated apart from the others: it is requested and
// reported without the version folder.
const std::vector<std::string>& mainPackages() {
    static const std::vector<std::string> names = {"main_gui", "maps_lvld", "menus", "menus_addons",
                                                   "menusanims"};
    return names;
}

std::shared_ptr<tools::ALoadingScreen> makeLoadingScreen() {
    return brast::gui::GUILoadingScreen::make();
}

}  // namespace

// The launcher keeps a plain reference to the entry object, which owns it and so outlives it.
// `quit` may be empty; it is tested before it is called here.
BrastelLauncher::BrastelLauncher(BrastelAndroid& target, std::function<void()> quit)
    : target_(target), quit_(std::move(quit)) {}

// Listeners capture a bare `this`, so their groups are destroyed before anything they touch. The
// screens were built on *flow_ and therefore go before the flow. The toggle is taken off its
// parent by hand, because the display tree would otherwise keep it after the launcher is gone.
BrastelLauncher::~BrastelLauncher() {
    auto& lm = tools::ListenerMgr::gI();
    lm.destroyGroup(LOADING_GROUP);
    lm.destroyGroup(START_GROUP);
    lm.destroyGroup(ASSETS_GROUP);
    lm.destroyGroup(FPS_PANEL_GROUP);
    if (fpsPanel_) fpsPanel_->destroyPanel();
    if (fpsToggle_ && fpsToggle_->parent()) fpsToggle_->parent()->removeChild(fpsToggle_.get());
    serverSync_.reset();
    screens_.reset();
    flow_.reset();
    fpsMeter_.reset();
    if (errorScreen_) errorScreen_->destroy();
}

// Used for the main packages; the "loading" package and the frame-rate panel use a plain
// FileLoader.
std::shared_ptr<launcher::FileLoader> BrastelLauncher::createFileLoader() {
    return std::make_shared<launcher::FileLoaderAir>();
}

void BrastelLauncher::clearStage() {
    // The root is itself a child of the stage, so it must survive the pass over the stage. rfind
    // with position 0 is a prefix test: it spares "mcBlackBorder0" and "mcBlackBorder1", the bars
    // made in screenSetup().
    auto keep = [](const platform::DisplayObject& o, const platform::DisplayObject* root) {
        return &o == root || o.name().rfind("mcBlackBorder", 0) == 0;
    };
    auto root = ScreenInfo::root.lock();
    auto stage = ScreenInfo::stage.lock();
    for (const std::shared_ptr<platform::DisplayObjectContainer>& c :
         {root, std::static_pointer_cast<platform::DisplayObjectContainer>(stage)}) {
        if (!c) continue;
        // Runs from the last child to the first, so a removal does not shift the indexes still to
        // be visited.
        for (int i = c->numChildren() - 1; i >= 0; --i) {
            auto child = c->getChildAt(i);
            if (child && !keep(*child, root.get())) c->removeChildAt(i);
        }
    }
}

void BrastelLauncher::step(const std::string& name) {
    trace_.push_back(name);
    tools::MyTrace::myTrace("BrastelLauncher::" + name, 2);
}

void BrastelLauncher::start() {
    // Every later start, even after a failure, throws, because state_ never returns to Idle.
    if (state_ != State::Idle) throw std::logic_error("BrastelLauncher::start runs once");
    state_ = State::Running;
    screenSetup();
}

void BrastelLauncher::screenSetup() {
    auto root = std::static_pointer_cast<platform::DisplayObjectContainer>(target_.sharedFromThis());
    auto* stagePtr = target_.stage();
    if (!stagePtr) throw std::logic_error("BrastelLauncher: the entry object is not on the stage");
    auto stage = std::static_pointer_cast<platform::Stage>(stagePtr->sharedFromThis());
    ScreenInfo::stage = stage;
    ScreenInfo::root = root;
    tools::ALoadingScreen::setFrameSource(root);

    // Landscape sizes: the longer side is the width.
    const int sw = stage->stageWidth(), sh = stage->stageHeight();
    // A stage of 768 by 1024 is recorded as 1024 by 768.
    ScreenInfo::screenWidth = ScreenInfo::targetWidth = std::max(sw, sh);
    ScreenInfo::screenHeight = ScreenInfo::targetHeight = std::min(sw, sh);
    ScreenInfo::maxAspect = 1.6;
    const bool computer = DeviceInfo::isComputer();
    // On a computer a 1024 wide stage counts as 2048 while the design width is chosen, so the
    // choice is made for the doubled width. The real width is put back afterwards, before the
    // scale is computed.
    if (computer && !BrastelAndroid::isTeaser && ScreenInfo::targetWidth == 1024)
        ScreenInfo::targetWidth = 2048;
    ScreenInfo::chooseDesignWidth();
    if (computer && !BrastelAndroid::isTeaser && ScreenInfo::targetWidth == 2048)
        ScreenInfo::targetWidth = 1024;
    step("screen");

    // On a computer the design width alone decides. Elsewhere the application identifier decides
    // and the width is checked against it. The HD identifier contains the plain one, so it has to
    // be tested first.
    if (computer && BrastelAndroid::isAir) {
        ScreenInfo::isHD = ScreenInfo::designWidth >= 1300;
    } else if (ScreenInfo::appId.find("com.quorl.brastelhd") != std::string::npos) {
        ScreenInfo::isHD = true;
        if (ScreenInfo::designWidth < 1300) tools::Assert::raise("unexpected hd app id but not hd def", 1);
    } else {
        ScreenInfo::isHD = false;
        if (ScreenInfo::designWidth >= 1300) tools::Assert::raise("unexpected no hd app id but hd def", 1);
        if (ScreenInfo::appId.find("com.quorl.brastel") == std::string::npos)
            tools::Assert::raise("unexpected app id " + ScreenInfo::appId, 1);
    }
    // A width of 0 means no borders. Otherwise one bar stands at the left edge and one at the
    // right, both on the stage rather than the root, so the root's scale does not change them. The
    // name prefix is what clearStage() looks for; under another name the bars would vanish at the
    // next clearing. The target then shrinks to the design width, which makes the scale below
    // exactly 1.
    if (const int border = ScreenInfo::blackBorderWidth(ScreenInfo::targetWidth, ScreenInfo::designWidth)) {
        for (int i = 0; i < 2; ++i) {
            auto bar = std::make_shared<platform::Sprite>();
            bar->setName("mcBlackBorder" + std::to_string(i));
            bar->graphics().beginFill(0x000000);
            bar->graphics().drawRect(0, 0, border, ScreenInfo::screenHeight);
            bar->graphics().endFill();
            bar->setX(i == 0 ? 0 : std::round(ScreenInfo::screenWidth - border));
            stage->addChild(bar);
        }
        ScreenInfo::targetWidth = ScreenInfo::designWidth;
    }
    // One factor maps design units to stage pixels: a target of 1024 on a design width of 1280
    // gives 0.8. Without the cast the integer division would give 0.
    const double s = static_cast<double>(ScreenInfo::targetWidth) / ScreenInfo::designWidth;
    target_.baseRatio = s;
    target_.setScaleX(s);
    target_.setScaleY(s);
    ScreenInfo::rootScaleX = ScreenInfo::rootScaleY = s;
    ScreenInfo::aspect = static_cast<double>(ScreenInfo::targetWidth) / ScreenInfo::targetHeight;
    // Screens wider than the limit are squeezed vertically. For 2000 by 1000 the aspect is 2.0, so
    // subScaleY becomes 1.6 / 2.0 = 0.8 and the aspect 1.6. The call multiplies the root's scaleY,
    // so it must follow setScaleY(s) above.
    if (ScreenInfo::aspect > ScreenInfo::maxAspect) {
        target_.subScaleY = ScreenInfo::maxAspect / ScreenInfo::aspect;
        ScreenInfo::aspect *= target_.subScaleY;
        target_.onGameReadyWithSubScaleY();
    }
    // Recomputed from the design size with the uniform factor s; subScaleY does not enter into the
    // height.
    ScreenInfo::targetWidth = static_cast<int>(std::round(ScreenInfo::designWidth * s));
    ScreenInfo::targetHeight = static_cast<int>(std::round(ScreenInfo::designHeight * s));
    ScreenInfo::finishScreenSetup();
    brast::lvld::AMapContainer::setCellSizeForLayout();
    step("designWidth");

    // The program reads the configuration before the first frame (its debug level decides which checks
    // are live); a start-up without it reads it here.
    if (launcher::ConfigLoader::hasLoaded()) {
        onConfigLoaded();
    } else {
        launcher::ConfigLoader::load([this] { onConfigLoaded(); });
    }
}

void BrastelLauncher::onConfigLoaded() {
    step("config");
    clearStage();
    if (tools::GameConfig::debugLevel < 4) ScreenInfo::showDebugMarks = false;
    auto social = net::SocialLoginMgr::gI();
    if (!social) social = net::SocialLoginMgr::create();
    // Registered before init(), so an announcement made during that call is not missed. Destroying
    // the group first means a repeated announcement cannot run afterHDChosen() again.
    socialListener_ = platform::makeListener([this](platform::Event&) {
        tools::ListenerMgr::gI().destroyGroup(START_GROUP);
        afterHDChosen();
    });
    tools::ListenerMgr::gI().addListenerReplace(social, net::SocialLoginMgr::FB_INITIALIZED, socialListener_,
                                                START_GROUP);
    social->init();
}

void BrastelLauncher::afterHDChosen() {
    const int width = ScreenInfo::designWidth;
    // Set first, because versionFolder() gives the path prefix for the packages requested below
    // and in later steps.
    launcher::FileLoader::setVersionFolder(width);
    try {
        auto description = launcher::StateContainersXML::forWidth(width);
        launcher::StateContainersMgr::setDescriptions(nullptr, description);
    } catch (const std::exception& e) {
        // A layout description that cannot be read stops the start-up here, before any package is
        // requested.
        failOnFile(launcher::StateContainersXML::fileFor(width), e.what());
        return;
    }
    launcher::StateContainersMgr::assetFolder = "version_" + std::to_string(width) + "/";
    for (const char* name : {"CheatPanel", "fps", "BrastelMobile", "BrastelAndroid", "BrastelAndroidB",
                             "BrastelAir", "BrastelMobile_duplicate"})
        launcher::StateContainersMgr::addLoadingException(name);
    step("layout");

    // Loaded alone and ahead of the main packages: onLoadingPackage() checks it before the first
    // loading screen is shown.
    loader_ = std::make_shared<launcher::FileLoader>();
    loader_->pathPrefix = launcher::FileLoader::versionFolder();
    loader_->addSwf("loading");
    loadedListener_ = platform::makeListener([this](platform::Event&) { onLoadingPackage(); });
    tools::ListenerMgr::gI().addListener(loader_, launcher::FileLoader::ALL_FILES_LOADED, loadedListener_,
                                         LOADING_GROUP);
    loader_->load();
}

void BrastelLauncher::onLoadingPackage() {
    tools::ListenerMgr::gI().destroyGroup(LOADING_GROUP);
    loader_.reset();
    // The event says that loading has ended, not that it succeeded, so the package itself is
    // looked up.
    if (!launcher::FileLoader::getLoadedPackage("loading")) {
        failOnFile(launcher::FileLoader::versionFolder() + "loading", "the loading package did not load");
        return;
    }
    step("loadingPackage");
    auto* stage = target_.stage();
    // The rate is only ever lowered: 60 becomes 30, while 24 stays 24. A computer with a debug
    // level of 2 or more keeps its own rate.
    if ((!DeviceInfo::isComputer() || tools::GameConfig::debugLevel <= 1) && stage && stage->frameRate() > 30)
        stage->setFrameRate(30);
    step("frameRate");
    // The command line, then the configuration's `language` (developer computers), then the system.
    std::string code = launcher::LanguageChoice::apply();
    loadLanguage(code);
}

void BrastelLauncher::loadLanguage(const std::string& code) {
    step("language:" + code);
    launcher::LanguageChoice::loadLanguage(code, [this] { onLanguageReady(); });
}

void BrastelLauncher::onLanguageReady() {
    step("loadingScreen");
    // The asset check is passed as the callback of show(), so it waits for the loading screen
    // instead of running beside it.
    tools::ALoadingScreen::show(makeLoadingScreen, [this] { checkAssets(); });
}

void BrastelLauncher::checkAssets() {
    step("assets");
    assets_ = std::make_unique<launcher::AssetDownloadFlow>(
        launcher::AssetDownloadFlow::Server::fromConfig(), [this] { onAssetsReady(); }, quit_);
    assets_->versionCode = VERSION_CODE;
    assets_->start(ScreenInfo::designWidth, ScreenInfo::appId, DeviceInfo::device());
    // start() can finish on the spot. In that case onAssetsReady() has already moved the start-up
    // on, and adding the listener below would leave a stale watch behind.
    if (assets_->state() == launcher::AssetDownloadFlow::State::Ready) return;  // onAssetsReady ran
    if (assets_->failed()) {
        watchDownload();
        return;
    }
    // Downloading: the result comes between frames.
    watchListener_ = platform::makeListener([this](platform::Event&) { watchDownload(); });
    tools::ListenerMgr::gI().addListener(target_.sharedFromThis(), platform::Event::ENTER_FRAME,
                                         watchListener_, ASSETS_GROUP);
}

void BrastelLauncher::watchDownload() {
    if (!assets_->failed()) return;
    // Must come before waitForQuitTap(), which puts its tap listener into this same group;
    // destroying the group later would remove that listener and leave the player no tap to quit
    // with.
    tools::ListenerMgr::gI().destroyGroup(ASSETS_GROUP);
    state_ = State::Failed;
    errorText_ = assets_->errorText();
    step("assetsFailed");
    platform::ErrorLog::report("BrastelLauncher", "the asset download failed: " + assets_->failureReason());
    // The message goes on the loading screen if one is still up. errorText_ holds it either way.
    if (auto screen = tools::ALoadingScreen::gI()) {
        screen->showProgress(true, errorText_);
        screen->hideProgressBar();
    }
    waitForQuitTap();
}

void BrastelLauncher::waitForQuitTap() {
    auto* stage = target_.stage();
    if (!stage) return;
    tapListener_ = platform::makeListener([this](platform::Event&) {
        // quitAsked_ is shared with the button of the error screen, so a click that reaches both
        // the button and the stage quits once. A failed download is answered by its own flow,
        // which received quit_ when it was made; other failures call quit_ directly.
        if (quitAsked_) return;
        quitAsked_ = true;
        if (assets_ && assets_->failed()) {
            assets_->tap();
        } else if (quit_) {
            quit_();
        }
    });
    tools::ListenerMgr::gI().addListenerReplace(stage->sharedFromThis(), platform::MouseEvent::CLICK,
                                                tapListener_, ASSETS_GROUP);
}

void BrastelLauncher::onAssetsReady() {
    // Ends the per-frame watch, if one was set, before the next loading begins.
    tools::ListenerMgr::gI().destroyGroup(ASSETS_GROUP);
    tools::ListenerMgr::gI().deleteEmptyGroups();
    loadMainPackages();
}

void BrastelLauncher::loadMainPackages() {
    step("mainPackages");
    tools::ALoadingScreen::show(makeLoadingScreen);
    loader_ = createFileLoader();
    loader_->pathPrefix = launcher::FileLoader::versionFolder();
    // "maps_lvld" gets false here and is named without the version folder in the failure message;
    // the others get true.
    for (const auto& name : mainPackages()) loader_->addSwf(name, name != "maps_lvld");
    // The schema script travels in the same batch, so a single event covers the packages and the
    // script.
    loader_->addText(brast::game::AppFlowMgr::SCHEMA_FILE);
    loadedListener_ = platform::makeListener([this](platform::Event&) { onMainPackagesLoaded(); });
    tools::ListenerMgr::gI().addListener(loader_, launcher::FileLoader::ALL_FILES_LOADED, loadedListener_,
                                         LOADING_GROUP);
    loader_->load();
}

void BrastelLauncher::onMainPackagesLoaded() {
    tools::ListenerMgr::gI().destroyGroup(LOADING_GROUP);
    loader_.reset();
    // The game cannot run without any of them: the first one missing stops the start-up by name.
    for (const auto& name : mainPackages())
        if (!launcher::FileLoader::getLoadedPackage(name)) {
            failOnFile(name == "maps_lvld" ? name : launcher::FileLoader::versionFolder() + name,
                       "the package did not load or failed its check");
            return;
        }
    const std::string* schema = launcher::FileLoader::getLoadedText(brast::game::AppFlowMgr::SCHEMA_FILE);
    if (!schema) {
        failOnFile(brast::game::AppFlowMgr::SCHEMA_FILE, "the database schema script did not load");
        return;
    }
    // An empty or damaged script would open a database without tables: it stops here as a missing one.
    const auto steps = db::DbUpdateStep::parseScript(*schema);
    // One step with a query is enough to go on. An empty script gives no steps, none_of is then
    // true, and the start-up stops.
    if (std::none_of(steps.begin(), steps.end(),
                     [](const db::DbUpdateStep& s) { return !s.queries.empty(); })) {
        failOnFile(brast::game::AppFlowMgr::SCHEMA_FILE, "the database schema script holds no step");
        return;
    }

    auto root = std::static_pointer_cast<platform::DisplayObjectContainer>(target_.sharedFromThis());
    gameLayer_ = std::make_shared<platform::Sprite>();
    gameLayer_->setName("gameLayer");
    // Index 0 puts the game beneath whatever the root already holds.
    root->addChildAt(gameLayer_, 0);
    // Developer panels: the cheat panel (real only in developer configurations) takes the developer
    // entries once it is known.
    brast::game::ACheatPanel::setReadyHandler(&brast::game::DevOptions::onCheatPanelReady);
    auto* stage = target_.stage();
    auto panel = CheatPanelMgr::load(
        stage ? std::static_pointer_cast<platform::DisplayObjectContainer>(stage->sharedFromThis())
              : nullptr);
    step(panel ? "devPanels:cheats" : "devPanels");
    if (tools::GameConfig::fps && tools::GameConfig::debugLevel > 0) loadFpsPanel();

    auto clock = platform::Runtime::current() ? platform::Runtime::current()->clockPtr() : nullptr;
    const bool withWindow = target_.options().withWindow;
    // The start-up goes on from the callback. An empty error string means success; with an error
    // the game continues without sound.
    sound::SoundMgrGetTimer::createForRun(withWindow, tools::system::AppFolders::applicationFolder(), clock,
                                          [this](const std::string& error) { onSoundConfigReady(error); });
}

void BrastelLauncher::loadFpsPanel() {
    // From the application folder itself, beside the width folders; the start-up does not wait for it.
    fpsLoader_ = std::make_shared<launcher::FileLoader>();
    fpsLoader_->pathPrefix = "";
    fpsLoader_->addSwf(FpsPanel::PACKAGE, false);
    fpsLoadedListener_ = platform::makeListener([this](platform::Event&) { onFpsPanelLoaded(); });
    tools::ListenerMgr::gI().addListener(fpsLoader_, launcher::FileLoader::ALL_FILES_LOADED,
                                         fpsLoadedListener_, FPS_PANEL_GROUP);
    fpsLoader_->load();
}

void BrastelLauncher::onFpsPanelLoaded() {
    tools::ListenerMgr::gI().destroyGroup(FPS_PANEL_GROUP);
    fpsLoader_.reset();
    auto* stage = target_.stage();
    // A missing panel is logged and the start-up carries on; state_ is left alone, unlike for a
    // main package.
    if (!stage || !launcher::FileLoader::getLoadedPackage(FpsPanel::PACKAGE)) {
        platform::ErrorLog::report("BrastelLauncher", "the frame-rate panel's package did not load");
        return;
    }
    fpsPanel_ = FpsPanel::create();
    if (fpsPanel_->isDestroyed()) return;
    if (ScreenInfo::targetWidth > 1500) {
        fpsPanel_->setScaleX(2);
        fpsPanel_->setScaleY(2);
    }
    // The bounds are taken in the panel's own coordinates and so leave out its scale, which is why
    // the width is multiplied by it. A panel 100 wide at scale 2 on a 2048 wide screen lands at x
    // = 1848.
    const auto bounds = fpsPanel_->getBounds(fpsPanel_.get());
    fpsPanel_->setX(ScreenInfo::screenWidth - bounds.width * fpsPanel_->scaleX());
    fpsPanel_->setY(0);
    // Below a developer level of 2 it starts hidden; the top-right corner shows and hides it.
    if (tools::GameConfig::debugLevel <= 1) fpsPanel_->setVisible(false);
    stage->addChild(fpsPanel_);
    // The unit is half a percent of the width, rounded up. For 1024 that is 5.12, so 6, and the
    // toggle area is 18 by 18 pixels in the corner.
    const double u = std::ceil(ScreenInfo::screenWidth * 0.005);
    fpsToggle_ = std::make_shared<platform::Sprite>();
    fpsToggle_->setName("fpsPanelToggle");
    // Alpha 0 keeps the area invisible while it still gives the sprite a shape to click. With
    // debug marks on, its top-right unit is tinted red.
    fpsToggle_->graphics().beginFill(0xFFFFFF, 0);
    fpsToggle_->graphics().drawRect(0, 0, 3 * u, 3 * u);
    if (ScreenInfo::showDebugMarks) {
        fpsToggle_->graphics().beginFill(0xFF0000, 0.3);
        fpsToggle_->graphics().drawRect(2 * u, 0, u, u);
    }
    fpsToggle_->setX(ScreenInfo::screenWidth - 3 * u);
    fpsToggle_->setY(0);
    stage->addChild(fpsToggle_);
    // Held weakly, so the listener neither keeps the panel alive nor touches it after it is gone.
    std::weak_ptr<FpsPanel> panel = fpsPanel_;
    fpsToggleListener_ = platform::makeListener([panel](platform::Event&) {
        if (auto p = panel.lock()) p->setVisible(!p->visible());
    });
    tools::ListenerMgr::gI().addListener(fpsToggle_, platform::MouseEvent::CLICK, fpsToggleListener_,
                                         FPS_PANEL_GROUP);
    step("fpsPanel");
}

void BrastelLauncher::onSoundConfigReady(const std::string& error) {
    auto* mgr = sound::SoundMgrGetTimer::gI();
    if (!error.empty() || !mgr) {
        // The game runs silent rather than not at all; the problem is in the error log.
        step("sounds:none");
        // The silent path enters the same step that the LOADED event would, so what follows does
        // not depend on sound.
        onSoundFilesLoaded();
        return;
    }
    const std::string quality = ScreenInfo::designWidth < LOFI_WIDTH_LIMIT ? "lofi" : "hifi";
    step("sounds:" + quality);
    soundListener_ = platform::makeListener([this](platform::Event&) { onSoundFilesLoaded(); });
    auto current = sound::SoundMgrGetTimer::current();
    // Registered before addSoundFiles(), so that a LOADED event sent during that call is heard.
    tools::ListenerMgr::gI().addListenerReplace(current, sound::SoundMgrEvent::LOADED, soundListener_,
                                                LOADING_GROUP);
    mgr->filesPrefix = ScreenInfo::assetBase;
    mgr->addSoundFiles({"mainfxs", "mainmusics"}, quality, 0.7, 1);
}

void BrastelLauncher::onSoundFilesLoaded() {
    // Removes the sound listener too, so another LOADED event cannot build the flow a second time.
    tools::ListenerMgr::gI().destroyGroup(LOADING_GROUP);
    auto* stage = target_.stage();
    if (stage)
        fpsMeter_ = std::make_unique<tools::FpsMeter>(
            std::static_pointer_cast<platform::Stage>(stage->sharedFromThis()));
    step("fpsMeter");
    dbListener_ = platform::makeListener([this](platform::Event&) { onDatabaseLoaded(); });
    // The flow's constructor opens the database and the announcement comes from inside it, so the
    // listener has to be in place before the flow is made. The layout size, quit action and screen
    // wiring below are set ahead of it as well.
    tools::ListenerMgr::gI().addListenerReplace(tools::GlobalEventBus::gI(),
                                                db::ACommonAllSlotsSQL::DB_LOADED, dbListener_, ASSETS_GROUP);
    step("flow");
    brast::game::AppFlowMgr::setLayoutSize(ScreenInfo::designWidth, ScreenInfo::designHeight);
    brast::game::AppFlowMgr::setQuitAction(quit_);
    GameScreens::wire(quit_);
    try {
        flow_ =
            std::make_unique<brast::game::AppFlowMgr>(gameLayer_, &BrastelAndroid::openDatabase, &target_);
    } catch (const std::exception& e) {
        // Full storage is the one failure explained to the player here. Anything else is thrown on
        // unchanged to the caller. As the constructor threw, flow_ stays empty.
        if (!isStorageFull(e)) throw;
        failOnFullStorage(e.what());
        return;
    }
    screens_ = std::make_unique<GameScreens>(*flow_);
    serverSync_ = std::make_unique<StartupServerSync>();
    // The database-loaded announcement came inside the construction; init follows it, then the device's
    // registration and the comparison of the saves with the server.
    if (state_ == State::Done) {
        // onDatabaseLoaded() cannot do this itself: it runs while the flow is still being
        // constructed and flow_ is not yet assigned. It sets Done instead, and that is checked
        // here.
        flow_->init();
        serverSync_->run();
    }
}

void BrastelLauncher::onDatabaseLoaded() {
    // Takes out this one listener rather than the whole group.
    tools::ListenerMgr::gI().removeListener(tools::GlobalEventBus::gI(), db::ACommonAllSlotsSQL::DB_LOADED,
                                            dbListener_, ASSETS_GROUP);
    step("database");
    tools::ALoadingScreen::destroyInstance();
    if (auto* ads = launcher::AdsMgr::gI()) {
        // By now scaleY includes the vertical squeeze from screenSetup(), if there was one.
        ads->setRootScale(target_.scaleY());
        ads->setAccountIds(tools::GameConfig::getString("adBannerAccountId1"),
                           tools::GameConfig::getString("adBannerAccountId2"));
        ads->initVideoAds("com.quorl.brastel", "air.com.quorl.brastel");
        ads->destroyAllForcedSystemForever();
    }
    state_ = State::Done;
}

// Records the failure and shows it, but does not throw, so callers must return right after it or
// the start-up would carry on. $X in the translated text is replaced by the file's name.
void BrastelLauncher::failOnFile(const std::string& file, const std::string& why) {
    state_ = State::Failed;
    step("failed:" + file);
    platform::ErrorLog::report("BrastelLauncher", file + ": " + why);
    errorText_ = i18n::I18n::replaceFirst(
        i18n::I18n::tr(TEXT_PACKAGE_MISSING,
                       "A game file is missing or damaged: $X. Please install the game again."),
        "$X", file);
    showErrorScreen();
}

bool BrastelLauncher::isStorageFull(const std::exception& e) {
    // An SQL error decides by its own code and may well answer no; other exceptions count only if
    // they are a StorageFullError.
    if (const auto* sql = dynamic_cast<const platform::SqlError*>(&e)) return sql->isStorageFull();
    return dynamic_cast<const platform::StorageFullError*>(&e) != nullptr;
}

void BrastelLauncher::failOnFullStorage(const std::string& why) {
    state_ = State::Failed;
    step("failed:storage");
    platform::ErrorLog::report("BrastelLauncher", "the storage is full: " + why);
    errorText_ = i18n::I18n::tr(TEXT_STORAGE_FULL,
                                "The device's storage is full: the game cannot keep your saved "
                                "games. Nothing was lost. Free some space, then start the game again.");
    showErrorScreen();
}

void BrastelLauncher::showErrorScreen() {
    // The loading screen goes first, so it does not stay up together with the error.
    tools::ALoadingScreen::reset();
    auto* stage = target_.stage();
    if (!stage) return;
    // Sized in stage pixels and added to the stage, not the root, so the root's scale does not
    // apply to it.
    errorScreen_ = brast::game::PlaceholderScreen::make(
        i18n::I18n::tr("_ERROR", "Error"), stage->stageWidth(), stage->stageHeight(),
        std::vector<brast::game::PlaceholderScreen::Button>{{i18n::I18n::tr("_QUIT", "Quit"),
                                                             [this] {
                                                                 if (!quitAsked_ && quit_) {
                                                                     quitAsked_ = true;
                                                                     quit_();
                                                                 }
                                                             }}},
        errorText_);
    errorScreen_->setName(ERROR_SCREEN);
    stage->addChild(errorScreen_);
    // A click anywhere on the stage quits as well, not just one on the button.
    waitForQuitTap();
}

}  // namespace app
