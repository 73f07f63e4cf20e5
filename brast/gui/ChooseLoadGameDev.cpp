/*
 * Sorts three saved-game texts by save time, puts them on buttons in reverse order, and passes the
 * chosen text to the load callback. `init` attaches the chooser to its container, adds the shade
 * and registers the clicks; `press` acts on a choice and `close` undoes what `init` set up. The
 * open flag makes taps and closes count only between those two points. The object must be owned by
 * a shared pointer before `init`, which takes one from itself.
 */
#include "brast/gui/ChooseLoadGameDev.hpp"

#include "brast/gui/GUITools.hpp"
#include "db/ASaveSlotSQL.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"
#include "tools/gui/ModalShade.hpp"

namespace brast::gui {

namespace {

// Gives each chooser its own listener group name, so closing one does not remove another's
// listeners.
int nextSerial() {
    static int serial = 0;
    return ++serial;
}

// Field `n` of the text's head (before "£", split at "$").
std::string headField(const std::string& text, int n) {
    // The two bytes are "£" in UTF-8. For "a$b$c£rest", field 0 is "a" and field 1 is "b"; a field
    // past the last gives an empty string. Without "£" the whole text counts as the head.
    const std::string head = text.substr(0, text.find("\xC2\xA3"));
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const auto next = head.find('$', start);
        if (next == std::string::npos) return {};
        start = next + 1;
    }
    const auto end = head.find('$', start);
    return head.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

ChooseLoadGameDev::ChooseLoadGameDev(std::function<void(const std::string&)> load)
    : load_(std::move(load)), group_("ChooseLoadGameDev#" + std::to_string(nextSerial())) {
    GUITools::populate(*this, SYMBOL);
}

ChooseLoadGameDev::~ChooseLoadGameDev() = default;

std::array<int, 3> ChooseLoadGameDev::order(const Saves& saves) {
    std::array<int, 3> out{-1, -1, -1};
    std::array<bool, 3> taken{false, false, false};
    // With save times 30, empty, 10 the rounds pick 1 (empty), then 2 (10 is below 30), then 0,
    // giving {1, 2, 0}.
    for (std::size_t round = 0; round < 3; ++round) {
        int best = -1;
        for (int i = 0; i < 3; ++i) {
            const auto u = static_cast<std::size_t>(i);
            if (taken[u]) continue;
            if (!saves[u] || saves[u]->empty()) {
                best = i;
                break;
            }
            // The strict comparison keeps the lower index when two times are equal.
            if (best < 0 || db::ASaveSlotSQL::savedGameTime(saves[u]) <
                                db::ASaveSlotSQL::savedGameTime(saves[static_cast<std::size_t>(best)]))
                best = i;
        }
        // `best` is a valid index here, since each of the three rounds still has at least one
        // index not taken.
        taken[static_cast<std::size_t>(best)] = true;
        out[round] = best;
    }
    return out;
}

std::string ChooseLoadGameDev::label(const std::optional<std::string>& save, const std::string& lang) {
    if (!save || save->empty()) return "\nEmpty";
    // The saved time is scaled by 1000 because the date function is given milliseconds.
    const double ms = static_cast<double>(db::ASaveSlotSQL::savedGameTime(save)) * 1000.0;
    return tools::TextTools::getDateStringFormat3From(ms, lang, true) + "\n" + headField(*save, 1) +
           "\nWave " + headField(*save, 2);
}

void ChooseLoadGameDev::init(const Saves& saves,
                             std::shared_ptr<platform::DisplayObjectContainer> container) {
    if (!container) container = GUITools::appRoot();
    if (!container) return;
    auto self = std::static_pointer_cast<ChooseLoadGameDev>(sharedFromThis());
    container->addChild(self);
    GUITools::centreOnStage(*this, *container);
    shade_ = tools::gui::ModalShade::create(self, 0, 0.6);
    const auto o = order(saves);
    // Weak, because the chooser keeps these listeners itself; a shared pointer in them would form
    // a cycle and keep it alive.
    std::weak_ptr<ChooseLoadGameDev> w = self;
    auto& lm = tools::ListenerMgr::gI();
    for (int k = 0; k < 4; ++k) {
        auto button =
            GUITools::childAs<platform::Sprite>(*this, k < 3 ? "btn" + std::to_string(k) : "btnCancel");
        if (!button) continue;
        std::string text = "\nCancel";
        if (k < 3) {
            // Reads the order backwards: with {1, 2, 0}, btn0 gets save 0 (the newest), btn1 save
            // 2 and btn2 the empty save 1.
            shown_[static_cast<std::size_t>(k)] =
                saves[static_cast<std::size_t>(o[static_cast<std::size_t>(2 - k)])];
            text = label(shown_[static_cast<std::size_t>(k)], "en");
            texts_[static_cast<std::size_t>(k)] = text;
        }
        if (auto tf = GUITools::txt(GUITools::child(*button, "mcText"))) tf->setText(text);
        button->setMouseChildren(false);
        button->setButtonMode(true);
        auto l = platform::makeListener([w, k](platform::Event&) {
            if (auto p = w.lock()) p->press(k);
        });
        lm.addListenerReplace(button, platform::MouseEvent::CLICK, l, group_);
        listeners_.push_back(std::move(l));
    }
    open_ = true;
}

void ChooseLoadGameDev::press(int button) {
    if (!open_) return;
    if (button >= 0 && button < 3) {
        const auto save = shown_[static_cast<std::size_t>(button)];
        // An empty save takes no tap.
        if (!save || save->empty()) return;
        // Closing removes the chooser from its parent, which may hold the last reference; this one
        // keeps it alive until the load has run.
        auto keep = sharedFromThis();
        auto load = load_;
        // Closes first, so the shade and listeners are gone before the map starts loading.
        close();
        if (load) load(*save);
        return;
    }
    // Any index outside 0 to 2 ends up here, Cancel's 3 included.
    close();
}

void ChooseLoadGameDev::close() {
    if (!open_) return;
    // Cleared first, so a tap or a second close during the teardown returns at once.
    open_ = false;
    tools::ListenerMgr::gI().destroyGroup(group_);
    listeners_.clear();
    if (shade_) shade_->destroy();
    shade_.reset();
    // Comes last because removal may release the last reference to this object.
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui
