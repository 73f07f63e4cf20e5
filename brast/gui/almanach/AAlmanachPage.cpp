/*
 * Loads a page's art by its state name and puts the click listeners added through onClick in a
 * group of the page's own. init wires the back button that way, and its click asks the book to
 * change page. Both destroyPage and the destructor destroy the group, so either end of a page
 * stops its clicks.
 */
#include "brast/gui/almanach/AAlmanachPage.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/almanach/GUIAlmanach.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tools/ListenerMgr.hpp"

namespace brast::gui::almanach {

namespace {
// Counts up from 1, so two pages alive at once get different groups, such as "AAlmanachPage#1" and
// "AAlmanachPage#2", and destroying one leaves the other's clicks alone.
int nextSerial() {
    static int serial = 0;
    return ++serial;
}
}  // namespace

AAlmanachPage::AAlmanachPage(GUIAlmanach& book, const std::string& state)
    : book_(book), group_(std::string(LISTENER_GROUP) + "#" + std::to_string(nextSerial())) {
    setName(state);
    GUITools::populate(*this, "almanach.AlmanachPage_" + state);
}

AAlmanachPage::~AAlmanachPage() {
    tools::ListenerMgr::gI().destroyGroup(group_);
}

void AAlmanachPage::init(bool paperSound) {
    if (paperSound) GUITools::playSound("_popup_paper");
    if (auto back = GUITools::child(*this, "btnBack")) {
        if (auto sb = std::dynamic_pointer_cast<platform::SimpleButton>(back))
            GUITools::labelButton(*sb, i18n::I18n::tr("_ALMANACH_BACK", "Back"));
        GUIAlmanach* book = &book_;
        onClick("btnBack", [book] { book->changePage("menu"); });
    }
}

void AAlmanachPage::destroyPage() {
    tools::ListenerMgr::gI().destroyGroup(group_);
    listeners_.clear();
    // Comes last, so nothing here touches the page once its parent has let go of it.
    if (auto* p = parent()) p->removeChild(this);
}

void AAlmanachPage::onClick(const std::string& path, std::function<void()> action) {
    auto target = GUITools::child(*this, path);
    // A path the art lacks is skipped without an error.
    if (!target) return;
    if (auto* io = dynamic_cast<platform::InteractiveObject*>(target.get())) io->setMouseEnabled(true);
    if (auto* sprite = dynamic_cast<platform::Sprite*>(target.get())) sprite->setButtonMode(true);
    auto l = platform::makeListener([action](platform::Event& e) {
        e.stopPropagation();
        action();
    });
    listeners_.push_back(l);
    tools::ListenerMgr::gI().addListener(target, platform::MouseEvent::CLICK, l, group_);
}

void AAlmanachPage::setText(const std::shared_ptr<platform::DisplayObject>& holder, const std::string& text) {
    if (auto tf = GUITools::txt(holder)) tf->setText(text);
}

}  // namespace brast::gui::almanach
