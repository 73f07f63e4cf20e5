#pragma once
// The entry object: the root of the game's display tree. It records the application's version and
// identifier, waits until it is on the stage and then until its fourth frame event (clearing the stage
// on each), then makes the social-login manager, the launcher and the advertising manager, and starts
// the launcher. It carries the build flags, the root scale values the launcher writes, the embedded data
// accessors and the database hook that the flow manager calls.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "launcher/EmbeddedDataHolder.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace launcher {
class AdsMgr;
class VideoAdSdk;
}  // namespace launcher

namespace app {

class BrastelLauncher;

class BrastelAndroid : public platform::Sprite, public launcher::EmbeddedDataHolder {
  public:
    static constexpr const char* START_GROUP = "BrastelAndroid_start";
    // The application descriptor of this build.
    static constexpr const char* DESCRIPTOR_VERSION = "1.0.14";
    static constexpr const char* DESCRIPTOR_ID = "com.quorl.brastelhd";

    // This is the desktop build.
    static constexpr bool isAir = true;
    static constexpr bool isTeaser = false;
    static constexpr bool isTeaserTrailer = false;

    struct Options {
        std::string version = DESCRIPTOR_VERSION;
        std::string id = DESCRIPTOR_ID;
        // The SDK of rewarded videos on a mobile device (none on a computer).
        std::shared_ptr<launcher::VideoAdSdk> videoAds;
        // Runs when the player asks to quit (default: the program ends after this frame).
        std::function<void()> quit;
        // A desktop window is open (sounds then play on the audio device; headless they are silent).
        bool withWindow = false;
    };

    // Reads the descriptor; starts waiting once on the stage (call begin() after adding it).
    static std::shared_ptr<BrastelAndroid> make(Options options);
    static std::shared_ptr<BrastelAndroid> make() { return make(Options{}); }
    BrastelAndroid() = default;
    ~BrastelAndroid() override;

    // Starts at once when on the stage, else when it is added to it.
    void begin();
    // The hand-over: social login, stage quality, launcher, advertising manager, launcher start.
    void startInit();

    // Opens the encrypted local database (the flow manager calls it with the file and the schema).
    static void openDatabase(const std::filesystem::path& file, const std::vector<std::uint8_t>& schema);
    void onGameReadyWithSubScaleY();
    void onGameContentReady(const std::shared_ptr<platform::DisplayObject>& content) { (void)content; }
    void switchIngame(bool inGame) { (void)inGame; }

    // "getDatc" and "getDatd": this build embeds neither (the files are shipped beside it).
    std::optional<utils::ByteArray> embeddedData(std::string_view accessorName) const override;

    double baseRatio = 1;
    double subScaleY = -1;
    int waitFrames() const { return waitFrames_; }
    BrastelLauncher* launcher() const { return launcher_.get(); }
    launcher::AdsMgr* adsMgr() const { return ads_.get(); }
    const Options& options() const { return options_; }

  private:
    void onAddedToStage();
    void onFrame();

    Options options_;
    int waitFrames_ = 0;
    bool started_ = false;
    std::unique_ptr<BrastelLauncher> launcher_;
    std::unique_ptr<launcher::AdsMgr> ads_;
    platform::Listener addedListener_, frameListener_;
};

}  // namespace app
