#pragma once
// A sound test's world: a runtime on a fake clock, the null audio backend (its busy waits move the fake
// clock), and the sound manager on the game's own sound.xml of the build tree. Sounds can be given
// samples of any length without loading a package (sound(id, lengthMs)); frame() moves the clock by one
// frame and runs it.
#include <memory>
#include <string>

#include "platform/runtime/FakeClock.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/sound/NullAudioBackend.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundData.hpp"
#include "sound/FolderSoundFiles.hpp"
#include "sound/QuorlSoundGetTimer.hpp"
#include "sound/SoundGroup.hpp"
#include "sound/SoundMgrGetTimer.hpp"
#include "tests/support/StaticStateTest.hpp"

namespace test_support {

inline std::string buildAssetsDir() {
    return std::string(GALDRUN_BUILD_DIR) + "/assets";
}

// Silent samples of that length.
inline std::shared_ptr<const platform::SoundData> silence(double lengthMs) {
    const auto frames = static_cast<std::size_t>(lengthMs * platform::SoundData::kRate / 1000.0 + 0.5);
    return std::make_shared<const platform::SoundData>(std::vector<float>(frames * 2, 0.0f));
}

// The sound manager on the build's sound.xml over that backend (made on first call), configuration
// parsed, no package loaded.
inline sound::SoundMgrGetTimer& soundManagerOn(const std::shared_ptr<platform::AudioBackend>& backend,
                                               sound::SoundMgrGetTimer::ReadyCallback ready = nullptr) {
    if (!sound::SoundMgrGetTimer::gI())
        sound::SoundMgrGetTimer::create(
            std::make_shared<sound::FolderSoundFiles>(buildAssetsDir()), backend,
            ready ? std::move(ready) : [](const std::string&) {});
    return *sound::SoundMgrGetTimer::gI();
}

// The configured sound of that id in the manager, made on silent samples of that length.
inline std::shared_ptr<sound::QuorlSoundGetTimer> silentSound(
    sound::SoundMgrGetTimer& mgr, const std::shared_ptr<platform::AudioBackend>& backend,
    const std::string& soundId, double lengthMs = 1000) {
    pugi::xml_node el = mgr.getDescription()->find_node([&](const pugi::xml_node& n) {
        return soundId == n.name() && n.parent().parent().parent().name() == std::string("files");
    });
    auto s = sound::QuorlSoundGetTimer::make(std::make_shared<platform::Sound>(backend, silence(lengthMs)),
                                             el, mgr.getGroup(el.parent().name()));
    mgr.addSound(soundId, s);
    return s;
}

class SoundScene : public StaticStateTest {
  protected:
    static constexpr double kFrameMs = 1000.0 / 30;

    void SetUp() override {
        StaticStateTest::SetUp();
        clock = std::make_shared<platform::FakeClock>(10000);
        platform::Runtime::Options o;
        o.clock = clock;
        runtime = std::make_unique<platform::Runtime>(o);
        backend = std::make_shared<platform::NullAudioBackend>(clock);
        backend->setWaiter([c = clock](double ms) { c->advance(ms); });
    }
    void TearDown() override {
        StaticStateTest::TearDown();
        runtime.reset();
    }

    // The manager on the build's sound.xml, configuration parsed, no package loaded.
    sound::SoundMgrGetTimer& manager() {
        return soundManagerOn(backend, [this](const std::string& e) { readyError = e; });
    }

    // The configured sound of that id, made on samples of that length.
    std::shared_ptr<sound::QuorlSoundGetTimer> sound(const std::string& soundId, double lengthMs = 1000) {
        return silentSound(manager(), backend, soundId, lengthMs);
    }

    void frame(double ms = kFrameMs) {
        clock->advance(ms);
        runtime->runFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    std::shared_ptr<platform::FakeClock> clock;
    std::unique_ptr<platform::Runtime> runtime;
    std::shared_ptr<platform::NullAudioBackend> backend;
    std::string readyError = "(not called)";
};

}  // namespace test_support
