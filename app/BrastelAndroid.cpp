/*
 * Takes the game's entry object from creation to a running launcher. begin() reaches
 * onAddedToStage() at once or through a listener, onFrame() counts frames from there, and
 * startInit() builds the managers and hands over. The object passes itself on through
 * sharedFromThis(), so a shared_ptr must own it, as make() arranges.
 */
#include "app/BrastelAndroid.hpp"

#include "app/BrastelLauncher.hpp"
#include "db/EncryptedSqlDatabase.hpp"
#include "launcher/AdsMgr.hpp"
#include "launcher/AdsMgrVideo.hpp"
#include "net/SocialLoginMgr.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace app {

using tools::system::ScreenInfo;

std::shared_ptr<BrastelAndroid> BrastelAndroid::make(Options options) {
    auto entry = std::make_shared<BrastelAndroid>();
    entry->options_ = std::move(options);
    entry->setName("BrastelAndroid");
    // Stored before any waiting starts, because the launcher's screen setup reads appId when it
    // decides on HD.
    ScreenInfo::appVersion = entry->options_.version;
    ScreenInfo::appId = entry->options_.id;
    return entry;
}

BrastelAndroid::~BrastelAndroid() {
    // The listeners capture a bare `this`, so they go before the members they use. The launcher
    // holds a reference to this object and is released ahead of the advertising manager.
    tools::ListenerMgr::gI().destroyGroup(START_GROUP);
    launcher_.reset();
    ads_.reset();
}

void BrastelAndroid::begin() {
    if (stage()) {
        onAddedToStage();
        return;
    }
    addedListener_ = platform::makeListener([this](platform::Event&) { onAddedToStage(); });
    tools::ListenerMgr::gI().addListener(sharedFromThis(), platform::Event::ADDED_TO_STAGE, addedListener_,
                                         START_GROUP);
}

void BrastelAndroid::onAddedToStage() {
    auto& lm = tools::ListenerMgr::gI();
    // Empty when begin() found the object already on the stage, since no listener was registered
    // then.
    if (addedListener_)
        lm.removeListener(sharedFromThis(), platform::Event::ADDED_TO_STAGE, addedListener_, START_GROUP);
    waitFrames_ = 0;
    ScreenInfo::stage = std::static_pointer_cast<platform::Stage>(stage()->sharedFromThis());
    ScreenInfo::root = std::static_pointer_cast<platform::DisplayObjectContainer>(sharedFromThis());
    BrastelLauncher::clearStage();
    frameListener_ = platform::makeListener([this](platform::Event&) { onFrame(); });
    lm.addListener(sharedFromThis(), platform::Event::ENTER_FRAME, frameListener_, START_GROUP);
}

void BrastelAndroid::onFrame() {
    ++waitFrames_;
    BrastelLauncher::clearStage();
    // Frames 1 to 3 just clear the stage; the fourth also drops this listener and starts.
    if (waitFrames_ > 3) {
        tools::ListenerMgr::gI().removeListener(sharedFromThis(), platform::Event::ENTER_FRAME,
                                                frameListener_, START_GROUP);
        startInit();
    }
}

void BrastelAndroid::startInit() {
    // startInit() is public, so a second call must not replace a running launcher.
    if (started_) return;
    started_ = true;
    if (!net::SocialLoginMgr::gI()) net::SocialLoginMgr::create();
    if (auto* s = stage()) s->setQuality("low");
    launcher_ = std::make_unique<BrastelLauncher>(*this, options_.quit);
    auto self = std::static_pointer_cast<platform::DisplayObjectContainer>(sharedFromThis());
    if (tools::system::DeviceInfo::isMobile()) {
        ads_ = std::make_unique<launcher::AdsMgrVideo>(self, options_.videoAds);
    } else {
        ads_ = std::make_unique<launcher::AdsMgr>(self);
    }
    // Started last, because its database step looks up the advertising manager.
    launcher_->start();
}

void BrastelAndroid::openDatabase(const std::filesystem::path& file,
                                  const std::vector<std::uint8_t>& schema) {
    // Makes the device identity ready first, then opens the encrypted database.
    db::EncryptedSqlDatabase::openDatabase(file, schema);
}

void BrastelAndroid::onGameReadyWithSubScaleY() {
    // With a scaleY of 0.5 and a subScaleY of 0.8 the root ends at 0.4. A second call would
    // multiply again.
    ScreenInfo::subScaleY = subScaleY;
    setScaleY(scaleY() * subScaleY);
    ScreenInfo::rootScaleY = scaleY();
}

std::optional<utils::ByteArray> BrastelAndroid::embeddedData(std::string_view accessorName) const {
    (void)accessorName;
    return std::nullopt;
}

}  // namespace app
