/*
 * Parses the sound configuration, builds the group tree, loads the chosen packages and makes the
 * sounds, which are then found by id. create makes one manager current and subscribes it to the
 * frame event. init must succeed before addSoundFiles, which reads the kept document and needs the
 * groups. That call first records and loads the libraries, then walks their nodes to make the
 * sounds, and sends LOADED before it returns; a missing file or asset is noted as a problem while
 * the rest goes on.
 */
#include "sound/SoundMgrGetTimer.hpp"

#include <sstream>

#include "platform/assets/AssetLibrary.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/sound/AudioBackendFactory.hpp"
#include "platform/sound/AudioError.hpp"
#include "platform/sound/SoundDecoder.hpp"
#include "sound/FolderSoundFiles.hpp"
#include "sound/QuorlSoundGetTimer.hpp"
#include "sound/SoundGroup.hpp"
#include "sound/SoundMgrEvent.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"

namespace sound {

using platform::Event;
using tools::ListenerMgr;

SoundMgrGetTimer::SoundMgrGetTimer(std::shared_ptr<SoundFileSource> loader,
                                   std::shared_ptr<platform::AudioBackend> backend)
    : loaderClass_(std::move(loader)), backend_(std::move(backend)) {
    // Checked once here, because the loading code, onFrame and backend() use both pointers without
    // a test.
    if (!loaderClass_ || !backend_)
        throw std::invalid_argument("SoundMgrGetTimer needs a file source and a backend");
}

SoundMgrGetTimer::~SoundMgrGetTimer() = default;

std::shared_ptr<SoundMgrGetTimer> SoundMgrGetTimer::create(std::shared_ptr<SoundFileSource> loader,
                                                           std::shared_ptr<platform::AudioBackend> backend,
                                                           ReadyCallback ready) {
    // Constructed before the old manager is destroyed, so a throw from the constructor leaves the
    // current one in place.
    auto mgr = std::shared_ptr<SoundMgrGetTimer>(new SoundMgrGetTimer(std::move(loader), std::move(backend)));
    // destroy drops the whole listener group TAG. Run after the subscription below, it would take
    // the new manager's frame listener away too.
    if (current_) current_->destroy();
    current_ = mgr;
    // The end notices of the backend come first on each frame, before any sound looks at its channels.
    mgr->frameListener_ = platform::bindListener(mgr, &SoundMgrGetTimer::onFrame);
    ListenerMgr::gI().addListener(mgr, Event::ENTER_FRAME, mgr->frameListener_, TAG, 1000);
    // init comes last because SoundGroup::make enters its groups through gI(), which must already
    // return this manager.
    if (ready) mgr->init(std::move(ready));
    return mgr;
}

std::shared_ptr<SoundMgrGetTimer> SoundMgrGetTimer::createForRun(bool withWindow,
                                                                 const std::filesystem::path& assetFolder,
                                                                 std::shared_ptr<const platform::Clock> clock,
                                                                 ReadyCallback ready) {
    return create(std::make_shared<FolderSoundFiles>(assetFolder),
                  platform::AudioBackendFactory::make(withWindow, std::move(clock)), std::move(ready));
}

std::string SoundMgrGetTimer::qualityForWidth(int layoutWidth) {
    // The bound itself counts as high: 819 gives lofi, 820 gives hifi.
    return layoutWidth < kLofiBelowWidth ? "lofi" : "hifi";
}

void SoundMgrGetTimer::resetForTests() {
    if (current_) current_->destroy();
    current_.reset();
    // The name is static and outlives any manager, so a changed one has to be put back here.
    configFileName = "sound.xml";
}

void SoundMgrGetTimer::onFrame() {
    backend_->pump();
}

const pugi::xml_document* SoundMgrGetTimer::getDescription() const {
    return descriptions_.empty() ? nullptr : descriptions_.back().get();
}

void SoundMgrGetTimer::report(const std::string& problem) {
    problems_.push_back(problem);
    platform::ErrorLog::report("SoundMgrGetTimer", problem);
}

void SoundMgrGetTimer::init(ReadyCallback ready) {
    readyCallback_ = std::move(ready);
    onInit();
}

void SoundMgrGetTimer::onInit() {
    std::string error;
    auto text = loaderClass_->readText(configFileName, error);
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result parsed;
    // Without a text, parsed keeps its default, which counts as failed. The checks below therefore
    // test the text first, so that the reader's own error is reported.
    if (text) parsed = doc->load_buffer(text->data(), text->size());
    // pugixml answers a missing child with a null node, so this chain also runs on an empty
    // document and the result is judged below.
    pugi::xml_node groupsNode = doc->child("sounds").child("groups");
    pugi::xml_node rootElement;
    // The first element under groups is the root group; further elements beside it are ignored.
    for (pugi::xml_node c = groupsNode.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) {
            rootElement = c;
            break;
        }
    std::string problem;
    if (!text)
        problem = configFileName + ": " + error;
    else if (!parsed)
        problem = configFileName + ": description xml not well-formed (" + parsed.description() +
                  " at byte " + std::to_string(parsed.offset) + ")";
    else if (!doc->child("sounds").child("files") || !rootElement)
        problem = configFileName + ": the root element sounds lacks its files or its root group";
    if (!problem.empty()) {
        report(problem);
        // The callback is called through a copy, so it stays alive even if it calls init and
        // replaces the member.
        if (auto cb = readyCallback_) cb(problem);
        displayError(configFileName, "description xml not well-formed");
        return;
    }
    // Kept beside the earlier documents, not in place of them: a pugixml node is only a pointer
    // into its document, and libraries_ and the sounds hold such nodes. Moving the unique_ptr
    // leaves rootElement valid.
    descriptions_.push_back(std::move(doc));
    // Emptied before the build, since make fills the table through registerGroup.
    groups_.clear();
    rootSoundGroup_ = SoundGroup::make(rootElement, nullptr);
    if (auto cb = readyCallback_) cb("");
}

// Works in two passes: every package is loaded before any sound is made, so a sound can find its
// asset in the package of a library later in the list.
void SoundMgrGetTimer::addSoundFiles(const std::vector<std::string>& libraryIds, const std::string& quality,
                                     double, double) {
    loadingLibraries_.clear();
    const pugi::xml_document* doc = getDescription();
    const pugi::xml_node files = doc ? doc->child("sounds").child("files") : pugi::xml_node();
    for (const auto& lib : libraryIds) {
        const pugi::xml_node node = files.child(lib.c_str());
        const std::string hifi = node.attribute("hifi").as_string(),
                          lofi = node.attribute("lofi").as_string();
        std::string chosen;
        // A quality that is neither of the two names takes the hifi file, or the lofi file when
        // there is no hifi one.
        if (quality == "hifi")
            chosen = hifi;
        else if (quality == "lofi")
            chosen = lofi;
        else
            chosen = !hifi.empty() ? hifi : lofi;
        // A null node has empty attributes, so an id absent from the configuration, or a call
        // before init succeeded, ends here too.
        if (hifi.empty() && lofi.empty()) {
            const std::string message = "spécifier au moins un fichier à charger pour l'id " + lib;
            SoundMgrEvent e(SoundMgrEvent::ERROR, message);
            dispatchEvent(e);
            report(message);
            displayError("SoundMgr", message);
            // The other libraries load all the same, and LOADED follows: the start-up waits for it.
            continue;
        }
        loadingLibraries_.push_back(lib);
        const std::string file = filesPrefix + chosen;
        // Recorded before loading, so the sounds of a package that fails are still made.
        libraries_[lib] = Library{node, file};
        std::string error;
        if (!loaderClass_->isLoaded(file) && !loaderClass_->loadPackage(file, error))
            report("library " + lib + ": " + error);
    }
    onLoadSoundFiles();
}

void SoundMgrGetTimer::onLoadSoundFiles() {
    for (const auto& lib : loadingLibraries_) {
        const pugi::xml_node node = libraries_[lib].node;
        for (pugi::xml_node category = node.first_child(); category; category = category.next_sibling()) {
            if (category.type() != pugi::node_element) continue;
            // The category element's name doubles as the id of the group its sounds join.
            auto g = getGroup(category.name());
            for (pugi::xml_node el = category.first_child(); el; el = el.next_sibling()) {
                if (el.type() != pugi::node_element) continue;
                const std::string soundId = el.name();
                // Reported for each sound, so every id that getSound will not know is named.
                if (!g) {
                    report("sound " + soundId + ": its category " + category.name() + " names no group");
                    continue;
                }
                std::shared_ptr<platform::Sound> platformSound;
                // An element Click looks for the asset SoundClick, while its id stays Click.
                const std::string asset = "Sound" + soundId;
                if (const std::string* bytes = platform::AssetLibrary::gI().findSound(asset)) {
                    try {
                        platformSound = std::make_shared<platform::Sound>(
                            backend_, platform::SoundDecoder::decode(*bytes, asset));
                    } catch (const platform::AudioError& e) {
                        report("sound " + soundId + ": " + e.what() + "; it stays silent");
                    }
                } else {
                    report("sound " + soundId + ": no sound asset " + asset +
                           " in the loaded packages; it stays silent");
                }
                // Made even when platformSound is null, so that callers still get an object for
                // the id.
                addSound(soundId, QuorlSoundGetTimer::make(platformSound, el, g));
            }
        }
    }
    SoundMgrEvent e(SoundMgrEvent::LOADED);
    dispatchEvent(e);
}

std::shared_ptr<QuorlSoundGetTimer> SoundMgrGetTimer::getSound(const std::string& soundId) const {
    auto it = sounds_.find(soundId);
    return it == sounds_.end() ? nullptr : it->second;
}

// Takes the text after the last separator: "a::b::Mage" with the defaults gives the id "_Mage".
// Without a separator in the name an assertion is raised; then, for "::" only, the text after the
// last point is tried, so "game.Mage" also gives "_Mage" and a name without a point is used whole.
// No manager or an unknown id gives none.
std::shared_ptr<QuorlSoundGetTimer> SoundMgrGetTimer::findSound(const std::string& className,
                                                                const std::string& separator,
                                                                const std::string& prefix) {
    auto* mgr = gI();
    const auto at = separator.empty() ? std::string::npos : className.rfind(separator);
    if (at != std::string::npos) {
        const std::string soundId = prefix + className.substr(at + separator.size());
        return mgr ? mgr->getSound(soundId) : nullptr;
    }
    tools::Assert::raise("SoundMgrGetTimer::findSound no sound found for the class name " + className +
                             (separator == "::" ? ", the text after its last point is taken" : ""),
                         2);
    if (separator != "::") return nullptr;
    const auto dot = className.rfind('.');
    const std::string soundId = prefix + (dot == std::string::npos ? className : className.substr(dot + 1));
    return mgr ? mgr->getSound(soundId) : nullptr;
}

std::shared_ptr<SoundGroup> SoundMgrGetTimer::getGroup(const std::string& groupId) const {
    auto it = groups_.find(groupId);
    return it == groups_.end() ? nullptr : it->second;
}

void SoundMgrGetTimer::registerGroup(const std::string& groupId, const std::shared_ptr<SoundGroup>& g) {
    groups_[groupId] = g;
}

void SoundMgrGetTimer::addSound(const std::string& soundId, const std::shared_ptr<QuorlSoundGetTimer>& s) {
    sounds_[soundId] = s;
}

bool SoundMgrGetTimer::isSoundOn() const {
    // Only this group's own volume counts, not that of the groups above it. A missing group counts
    // as off.
    auto g = getGroup("general");
    return g && g->getVolume() > 0;
}

int SoundMgrGetTimer::getNbSounds() const {
    int n = 0;
    // Adds up channels, not configured sounds: one sound with three channels counts three.
    // canPlayMore turns false once the sum reaches 64.
    for (const auto& [k, s] : sounds_) n += s->getNbChannels();
    return n;
}

void SoundMgrGetTimer::stopAllSounds() {
    // The copy keeps the loop and the sounds valid should anything run by stop change or clear
    // sounds_.
    auto all = sounds_;
    for (const auto& [k, s] : all) s->stop();
}

void SoundMgrGetTimer::emptyAllMixes() {
    for (const auto& [k, s] : sounds_) s->emptyMixes();
}

void SoundMgrGetTimer::setGroupVolume(const std::string& groupId, double v) {
    if (auto g = getGroup(groupId)) g->setVolume(v);
}

void SoundMgrGetTimer::setRootVolume(double v) {
    if (rootSoundGroup_) rootSoundGroup_->setVolume(v);
}

void SoundMgrGetTimer::mute() {
    if (!rootSoundGroup_) return;
    savedVolume_ = rootSoundGroup_->getVolume();
    setRootVolume(0);
}

void SoundMgrGetTimer::unmute() {
    // The optional tells "never muted" from a root that stood at 0 when muted; only in the second
    // case is a volume set.
    if (savedVolume_) setRootVolume(*savedVolume_);
}

void SoundMgrGetTimer::displayError(const std::string& what, const std::string& message) {
    tools::Assert::raise("SoundMgrGetTimer::displayError " + what + " : " + message, 2);
}

void SoundMgrGetTimer::displayWarning(const std::string&, const std::string&) {}

void SoundMgrGetTimer::destroy() {
    // Resetting current_ below may drop the last owner, and members are still touched after it.
    auto self = shared_from_this();
    // Stopping comes first, while the sounds are whole and the listeners are still registered.
    stopAllSounds();
    for (const auto& [k, s] : sounds_) s->destroy();
    ListenerMgr::gI().destroyGroup(TAG);
    // An older manager destroyed after its successor was made current must leave that one in
    // place.
    if (current_.get() == this) current_.reset();
    // descriptions_ is not cleared with the rest, since a sound still held elsewhere keeps its
    // element in one of those documents.
    libraries_.clear();
    rootSoundGroup_.reset();
    sounds_.clear();
    groups_.clear();
}

}  // namespace sound
