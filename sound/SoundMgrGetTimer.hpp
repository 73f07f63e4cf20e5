#pragma once
// The sound manager: the one object through which the game reaches its sounds by id. It reads the sound
// configuration ("sound.xml": libraries and their packages in two qualities, categories, the sounds with
// their volumes, the volume group tree), builds the groups, loads the packages and makes one timed sound
// per configured id in the group of its category. It is also the frame source on which the timed sounds
// watch their positions, and it delivers the backend's end notices there first.
//
// Bad input never stops the game: a configuration that cannot be read calls the ready callback with the
// error; a sound whose asset is missing or cannot be decoded is reported with its id and stays silent.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/sound/AudioBackend.hpp"
#include "sound/SoundFileSource.hpp"

namespace sound {

class QuorlSoundGetTimer;
class SoundGroup;

class SoundMgrGetTimer : public platform::EventDispatcher {
  public:
    // Called once the configuration is parsed: with an empty text, or with the error that stopped it.
    using ReadyCallback = std::function<void(const std::string& error)>;
    static constexpr std::string_view TAG = "SoundMgrGetTimer";
    static constexpr int MAX_CHANNELS = 64;
    // Below this layout width the sounds load in low quality.
    static constexpr int kLofiBelowWidth = 820;
    static inline std::string configFileName = "sound.xml";

    struct Library {
        pugi::xml_node node;
        std::string file;
    };

    // Makes the manager current; with a callback, init runs at once.
    static std::shared_ptr<SoundMgrGetTimer> create(std::shared_ptr<SoundFileSource> loader,
                                                    std::shared_ptr<platform::AudioBackend> backend,
                                                    ReadyCallback ready = {});
    // The manager of a run: sound files of `assetFolder`, the null backend headless, SDL's device with a
    // window.
    static std::shared_ptr<SoundMgrGetTimer> createForRun(bool withWindow,
                                                          const std::filesystem::path& assetFolder,
                                                          std::shared_ptr<const platform::Clock> clock,
                                                          ReadyCallback ready = {});
    static SoundMgrGetTimer* gI() { return current_.get(); }
    static const std::shared_ptr<SoundMgrGetTimer>& current() { return current_; }
    // "lofi" below kLofiBelowWidth, else "hifi".
    static std::string qualityForWidth(int layoutWidth);
    // The sound of a class name ("pkg::TowerMage3a" with "Tower" and "_drop_" gives "_drop_Mage3a").
    static std::shared_ptr<QuorlSoundGetTimer> findSound(const std::string& className,
                                                         const std::string& separator = "::",
                                                         const std::string& prefix = "_");
    static void resetForTests();

    ~SoundMgrGetTimer() override;

    void init(ReadyCallback ready);
    // Loads the packages of the libraries in that quality and makes their sounds, then sends LOADED.
    void addSoundFiles(const std::vector<std::string>& libraryIds, const std::string& quality = "",
                       double progressStart = 0, double progressEnd = 1);

    std::shared_ptr<QuorlSoundGetTimer> getSound(const std::string& soundId) const;
    std::shared_ptr<SoundGroup> getGroup(const std::string& groupId) const;
    void registerGroup(const std::string& groupId, const std::shared_ptr<SoundGroup>& g);
    void addSound(const std::string& soundId, const std::shared_ptr<QuorlSoundGetTimer>& s);
    const std::map<std::string, std::shared_ptr<QuorlSoundGetTimer>>& getSounds() const { return sounds_; }
    const std::shared_ptr<SoundGroup>& getRootGroup() const { return rootSoundGroup_; }
    const std::map<std::string, Library>& getLibraries() const { return libraries_; }
    // The parsed configuration, or none before init succeeded.
    const pugi::xml_document* getDescription() const;

    bool isSoundOn() const;
    int getNbSounds() const;
    bool canPlayMore() const { return getNbSounds() < MAX_CHANNELS; }
    void stopAllSounds();
    void emptyAllMixes();
    void setGroupVolume(const std::string& groupId, double v = 0);
    void setRootVolume(double v = 1);
    void mute();
    // Gives the root group the volume saved by mute; without an earlier mute nothing changes.
    void unmute();
    void displayError(const std::string& what, const std::string& message);
    void displayWarning(const std::string& what, const std::string& message);
    void destroy();

    platform::AudioBackend& backend() const { return *backend_; }
    const std::shared_ptr<platform::AudioBackend>& backendPtr() const { return backend_; }
    // Every problem met with the configuration and the sound files, each naming its id or file.
    const std::vector<std::string>& problems() const { return problems_; }

    std::string filesPrefix;

  private:
    SoundMgrGetTimer(std::shared_ptr<SoundFileSource> loader,
                     std::shared_ptr<platform::AudioBackend> backend);
    void onInit();
    void onLoadSoundFiles();
    void report(const std::string& problem);
    void onFrame();

    static inline std::shared_ptr<SoundMgrGetTimer> current_;

    std::shared_ptr<SoundFileSource> loaderClass_;
    std::shared_ptr<platform::AudioBackend> backend_;
    ReadyCallback readyCallback_;
    // Every configuration parsed (the newest last): the sounds made from one keep their elements.
    std::vector<std::unique_ptr<pugi::xml_document>> descriptions_;
    std::map<std::string, std::shared_ptr<SoundGroup>> groups_;
    std::shared_ptr<SoundGroup> rootSoundGroup_;
    std::map<std::string, Library> libraries_;
    std::vector<std::string> loadingLibraries_;
    std::map<std::string, std::shared_ptr<QuorlSoundGetTimer>> sounds_;
    std::optional<double> savedVolume_;
    std::vector<std::string> problems_;
    platform::Listener frameListener_;
};

}  // namespace sound
