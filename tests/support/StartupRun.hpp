#pragma once
// A headless start of the game for the flow tests and the start-up benchmark: the entry object on the
// stage of a runtime on a fake clock, the generated packages (or a copy of them to damage) as the
// application folder, and a temporary storage folder. Frames run as the program runs them headless.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/App.hpp"
#include "app/BrastelAndroid.hpp"
#include "app/BrastelLauncher.hpp"
#include "app/MapStarter.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "db/EncryptedSqlDatabase.hpp"
#include "db/GlobalSQLData.hpp"
#include "platform/runtime/HeadlessRunner.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/DeviceIdProvider.hpp"

namespace test_support {

class StartupRun {
  public:
    explicit StartupRun(const std::filesystem::path& storageFolder,
                        std::filesystem::path appFolder = assets_test::generatedDir())
        : storage_(storageFolder), app_(std::move(appFolder)) {}
    ~StartupRun() { stop(); }
    StartupRun(const StartupRun&) = delete;
    StartupRun& operator=(const StartupRun&) = delete;

    // Puts class-level state back, then puts the entry object on a new stage of that size.
    void start(app::BrastelAndroid::Options options = {}, int width = 1024, int height = 768) {
        stop();
        resetStaticState();
        // The device identity is read from the storage folder: a run on another folder reads its own.
        tools::system::DeviceIdProvider::releaseInstance();
        tools::system::AppFolders::setApplicationFolder(app_);
        tools::system::AppFolders::setStorageFolder(storage_);
        platform::HeadlessRunner::Options o;
        o.stageWidth = width;
        o.stageHeight = height;
        runner_ = std::make_unique<platform::HeadlessRunner>(o);
        if (!options.quit) options.quit = [this] { ++quits; };
        entry_ = app::BrastelAndroid::make(std::move(options));
        runner_->runtime().stage().addChild(entry_);
        entry_->begin();
    }

    // Runs frames until `done` holds (checked before each frame) or `maxFrames` ran; true when it held.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app::App::runHeadlessFrame(*runner_);
            ++framesRun;
        }
        return done();
    }
    void frames(int n) {
        runUntil([] { return false; }, n);
    }
    // The start-up ended (done or failed).
    bool runStartup(int maxFrames = 400) {
        return runUntil(
            [this] {
                auto* l = launcher();
                return l && l->state() != app::BrastelLauncher::State::Running &&
                       l->state() != app::BrastelLauncher::State::Idle;
            },
            maxFrames);
    }

    // Runs frames until the flow shows that screen with no loading screen left over it.
    bool reachScreen(const std::string& screen, int maxFrames = 400) {
        return runUntil(
            [&] { return flow() && flow()->currentScreenName() == screen && !tools::ALoadingScreen::gI(); },
            maxFrames);
    }
    // The start-up, then slot `slot` chosen up to its main menu, with the map battles seeded by `seed`.
    bool toMainMenu(int slot, std::uint64_t seed = 7) {
        start();
        if (!runStartup() || !flow()) return false;
        app::MapStarter::fixedSeed = seed;
        flow()->chooseSlot(slot);
        return reachScreen(brast::game::AppFlowMgr::MAIN_MENU);
    }

    // Takes the game down: the entry object and its launcher and flow, the database, class-level state.
    void stop() {
        if (entry_) {
            if (auto* p = entry_->parent()) p->removeChild(entry_.get());
            entry_.reset();
        }
        db::GlobalSQLData::destroyInstance();
        db::EncryptedSqlDatabase::closeOwned();
        runner_.reset();
        resetStaticState();
    }

    const std::shared_ptr<app::BrastelAndroid>& entry() const { return entry_; }
    app::BrastelLauncher* launcher() const { return entry_ ? entry_->launcher() : nullptr; }
    brast::game::AppFlowMgr* flow() const { return launcher() ? launcher()->flow() : nullptr; }
    platform::Runtime& runtime() { return runner_->runtime(); }
    const std::filesystem::path& storage() const { return storage_; }

    int quits = 0;
    int framesRun = 0;

  private:
    std::filesystem::path storage_;
    std::filesystem::path app_;
    std::unique_ptr<platform::HeadlessRunner> runner_;
    std::shared_ptr<app::BrastelAndroid> entry_;
};

}  // namespace test_support
