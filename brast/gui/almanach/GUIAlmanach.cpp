/*
 * Runs the open book: one page at a time, a shade and a close button. The book should have a
 * parent before init, since centring and the shade are skipped without one. changePage swaps the
 * pages, and the menu page calls it through the book it was given. Once close has set closed_,
 * further calls to close or changePage return at once.
 */
#include "brast/gui/almanach/GUIAlmanach.hpp"

#include "brast/game/AppFlowMgr.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/almanach/AAlmanachPage.hpp"
#include "brast/gui/almanach/Almanach_GuidePage.hpp"
#include "brast/gui/almanach/Almanach_MenuPage.hpp"
#include "brast/gui/almanach/Almanach_MonstersPage.hpp"
#include "brast/gui/almanach/Almanach_TipsPage.hpp"
#include "brast/gui/almanach/Almanach_TowersPage.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui::almanach {

GUIAlmanach::GUIAlmanach() {
    setName("GUIAlmanach");
    GUITools::populate(*this, SYMBOL);
    pages_ = GUITools::childAs<platform::DisplayObjectContainer>(*this, "almanachPages");
}

GUIAlmanach::~GUIAlmanach() = default;

bool GUIAlmanach::hasPage(const std::string& name) {
    // Must agree with the names tested in changePage: one accepted here but not built there would
    // leave page_ null when init is called on it.
    return name == "menu" || name == "towers" || name == "monsters" || name == "tips" || name == "guide";
}

void GUIAlmanach::init(std::function<void()> onClose, double shadeAlpha, const std::string& page) {
    onClose_ = std::move(onClose);
    if (auto* container = parent()) {
        GUITools::centreOnStage(*this, *container);
        const auto bg = GUITools::child(*this, "mcBg");
        const double height = bg ? bg->getBounds(this).height * scaleY() : 0;
        // The bounds are in the book's own units, hence the scale above; with a visible height of
        // 800 and a background of 600, y becomes 100.
        setY(utils::Rounding::round((GUITools::visibleHeightIn(*container) - height) / 2));
        shade_ = tools::gui::ModalShade::create(sharedFromThis(), 0, shadeAlpha);
    }
    if (auto close = GUITools::child(*this, "btnClose")) {
        // A weak reference, because the book itself stores the listener and a shared one would
        // keep it alive in a cycle.
        std::weak_ptr<platform::DisplayObject> weakSelf = sharedFromThis();
        onClose_Click_ = platform::makeListener([weakSelf](platform::Event&) {
            if (auto me = std::static_pointer_cast<GUIAlmanach>(weakSelf.lock())) me->close();
        });
        tools::ListenerMgr::gI().addListener(close, platform::MouseEvent::CLICK, onClose_Click_,
                                             LISTENER_GROUP);
    }
    // No paper sound for the opening page, as the book's own sound follows.
    changePage(page.empty() ? "menu" : page, false);
    GUITools::playSound("_bookOpen");
}

void GUIAlmanach::changePage(const std::string& name, bool paperSound) {
    if (closed_ || !hasPage(name)) return;
    // The old page goes first, which is when the tips page stores its setting.
    if (page_) page_->destroyPage();
    page_.reset();
    if (name == "menu") page_ = std::make_shared<Almanach_MenuPage>(*this);
    if (name == "towers") page_ = std::make_shared<Almanach_TowersPage>(*this);
    if (name == "monsters") page_ = std::make_shared<Almanach_MonstersPage>(*this);
    if (name == "tips") page_ = std::make_shared<Almanach_TipsPage>(*this);
    if (name == "guide") page_ = std::make_shared<Almanach_GuidePage>(*this);
    pageName_ = name;
    if (pages_) pages_->addChild(page_);
    page_->init(paperSound);
}

void GUIAlmanach::close() {
    if (closed_) return;
    // Set before onClose runs, so a callback that comes back to close or changePage has no effect.
    closed_ = true;
    // Leaving the parent may drop the last other reference; this one keeps the object alive to the
    // end of the method.
    const auto keep = sharedFromThis();
    auto onClose = std::move(onClose_);
    if (onClose) onClose();
    if (page_) page_->destroyPage();
    page_.reset();
    if (shade_) shade_->destroy();
    shade_.reset();
    if (auto close = GUITools::child(*this, "btnClose"))
        tools::ListenerMgr::gI().removeListener(close, platform::MouseEvent::CLICK, onClose_Click_,
                                                LISTENER_GROUP);
    if (auto* p = parent()) p->removeChild(this);
    removeChildren();
    game::AppFlowMgr::unloadAlmanachAssets();
    GUITools::playSound("_bookClose");
}

}  // namespace brast::gui::almanach
