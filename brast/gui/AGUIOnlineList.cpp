/*
 * Does the shared work of the server list screens, for which a subclass supplies the remote
 * action, the reply key, the texts and the line art. init() puts up the wait overlay and sends the
 * call; the reply reaches onListReceived(), which leads to an error popup, a notice or the lines.
 * Lines are placed by measurements that the constructor takes from the art. Back button, notice
 * and error all leave through goBack(), which destroys the screen before it runs the caller's
 * callback.
 */
#include "brast/gui/AGUIOnlineList.hpp"

#include <cmath>
#include <map>

#include "brast/gui/GUITools.hpp"
#include "brast/gui/MultiGuiTools.hpp"
#include "brast/gui/PopupError.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/multiplayer/MatchRecord.hpp"
#include "brast/multiplayer/PlayerRecord.hpp"
#include "i18n/I18n.hpp"
#include "net/AGatewayClient.hpp"
#include "net/ServerResult.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tools/BitmapTools.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"
#include "tools/gui/DragScrollControler.hpp"
#include "tools/query/RasterBitmap.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using i18n::I18n;

namespace {
// The number makes each instance's listener group distinct, even for two screens with one symbol
// ("X#1", "X#2"), so destroyGroup() for one leaves the other's listeners alone.
int nextSerial() {
    static int serial = 0;
    return ++serial;
}

// Walks the display tree depth first and records texts by field name. A name that occurs twice
// keeps the text met last.
void collectTexts(const platform::DisplayObject& o, std::map<std::string, std::string>& out) {
    const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o);
    if (!c) return;
    for (int i = 0; i < c->numChildren(); ++i) {
        auto child = c->getChildAt(i);
        if (auto tf = std::dynamic_pointer_cast<platform::TextField>(child))
            out[tf->name()] = tf->text();
        else
            collectTexts(*child, out);
    }
}
}  // namespace

AGUIOnlineList::AGUIOnlineList(const std::string& symbol, std::shared_ptr<net::AGatewayClient> gateway,
                               std::function<void()> back)
    : AGUIScreen(symbol),
      gateway_(std::move(gateway)),
      back_(std::move(back)),
      group_(symbol + "#" + std::to_string(nextSerial())) {
    if (auto title = GUITools::child(*this, "mcTitle")) tools::Tools::disableMouseTree(*title);
    linesBox_ = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcStats.mcLines");
    // The sample lines serve only as a ruler: their place and distance are read first, then the
    // box is emptied. With mcLine0 at y 4 and mcLine1 at y 44.3, spacing_ is 40; with either
    // missing it is 0.
    if (linesBox_) {
        linesStartY_ = linesBox_->y();
        auto first = GUITools::child(*linesBox_, "mcLine0");
        auto second = GUITools::child(*linesBox_, "mcLine1");
        line0Y_ = first ? first->y() : 0;
        line0X_ = first ? first->x() : 0;
        spacing_ = first && second ? utils::Rounding::round(second->y() - first->y()) : 0;
        while (linesBox_->numChildren() > 0) linesBox_->removeChildAt(0);
    }
}

AGUIOnlineList::~AGUIOnlineList() = default;

bool AGUIOnlineList::panelShown() const {
    auto panel = GUITools::child(*this, "mcStats");
    return panel && panel->visible();
}

// Separate from the constructor because it calls the subclass's pure virtual methods and
// sharedFromThis(), neither of which works before the object is fully built and held by a
// shared_ptr.
void AGUIOnlineList::init() {
    if (auto b = GUITools::childAs<platform::SimpleButton>(*this, "mcBtnBack.btn")) {
        GUITools::labelButton(*b, I18n::tr("_BACK", "Back"));
        tools::BitmapTools::rasterizeButton(*b, true, false);
        std::weak_ptr<AGUIOnlineList> w = std::static_pointer_cast<AGUIOnlineList>(sharedFromThis());
        auto l = platform::makeListener([w](platform::Event&) {
            if (auto p = w.lock(); p && !p->isDestroyed()) p->goBack();
        });
        tools::ListenerMgr::gI().addListenerReplace(b, platform::MouseEvent::CLICK, l, group_);
        listeners_.push_back(std::move(l));
    }
    if (auto panel = GUITools::child(*this, "mcStats")) panel->setVisible(false);
    if (auto title = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcTitle")) {
        if (auto tf = GUITools::txt(GUITools::child(*title, "txt"))) tf->setText(this->title());
        tools::query::RasterBitmap::flatten(*title, true, true);
    }
    if (auto panel = GUITools::child(*this, "mcStats"))
        for (const auto& [name, key] : headers())
            if (auto tf = GUITools::txt(GUITools::child(*panel, name))) tf->setText(I18n::tr(key));
    // An overlay of its own: the start-up's busy overlay may still be up and goes away on its own.
    wait_ = std::make_shared<PopupWait>();
    wait_->init(I18n::tr("_MULTI_RETRIEVINGDATA", "Retrieving data..."));
    wait_->setShown(true);
    wait_->changeTitle(I18n::tr("_MULTI_RETRIEVINGDATA", "Retrieving data..."));
    // The reply may come after the screen is gone. alive_ dies with the object, so its expiry is
    // tested before any member is touched; isDestroyed() then covers a screen closed but still
    // held.
    std::weak_ptr<bool> alive = alive_;
    gateway_->call(
        action(),
        [this, alive](const nlohmann::json& reply) {
            if (!alive.expired() && !isDestroyed()) onListReceived(reply);
        },
        nlohmann::json::array({0, MAX_LINES}));
}

void AGUIOnlineList::onListReceived(const nlohmann::json& reply) {
    reply_ = reply;
    if (wait_) wait_->setShown(false);
    if (!net::ServerResult::isSuccess(reply))
        return showError(net::ServerResult::errorText(reply, UNHANDLED_ERROR));
    const std::string key = listKey();
    if (reply.contains(key) && reply[key] == "COMING_SOON") {
        std::weak_ptr<bool> alive = alive_;
        PopupYesNo::notice(I18n::tr("_COMING_SOON", "Coming soon"), [this, alive](std::optional<bool>) {
            if (!alive.expired() && !isDestroyed()) goBack();
        });
        return;
    }
    // A missing key or a value that is not an array counts as an empty list: the panel stays
    // hidden and no error shows.
    const nlohmann::json rows =
        reply.contains(key) && reply[key].is_array() ? reply[key] : nlohmann::json::array();
    const int n = std::min<int>(static_cast<int>(rows.size()), MAX_LINES);
    auto panel = GUITools::child(*this, "mcStats");
    if (panel) panel->setVisible(n > 0);
    // A later reply replaces the former lines. Both vectors start empty again, because lines_[i]
    // and texts_[i] must describe the same row.
    for (auto& l : lines_) tools::Tools::destroyDO(l);
    lines_.clear();
    texts_.clear();
    if (!linesBox_) return;
    for (int i = 0; i < n; ++i) {
        auto line = std::make_shared<platform::Sprite>();
        GUITools::populate(*line, lineSymbol());
        line->setName("mcLine" + std::to_string(i));
        line->setX(line0X_);
        line->setY(utils::Rounding::round(line0Y_ + spacing_ * i));
        GUITools::destroyChild(GUITools::child(*line, i % 2 == 0 ? "mcBg1" : "mcBg0"));
        linesBox_->addChildAt(line, std::min(i, linesBox_->numChildren()));
        // Order matters from here: fill, set the font, copy the texts, and only then flatten,
        // because the copy needs the live text fields.
        fillLine(*line, i, rows[static_cast<std::size_t>(i)]);
        tools::TextTools::applyGameFont(*line);
        std::map<std::string, std::string> texts;
        collectTexts(*line, texts);
        texts_.push_back(std::move(texts));
        tools::query::RasterBitmap::flatten(*line, true, true);
        lines_.push_back(line);
    }
    if (n > 0) {
        fitBackground();
        buildScroller();
    }
}

void AGUIOnlineList::fitBackground() {
    auto bg = GUITools::child(*this, "mcStats.mcBg");
    if (!bg) return;
    auto piece = GUITools::child(*bg, "mcScalable");
    if (!piece) piece = bg;
    // With 3 lines of 40 against a drawn height of 400, needed is 120: the piece is scaled by 0.3
    // and mcBottom moves up by 280. A background already short enough is left alone, never
    // stretched.
    const double needed = std::max<double>(1, static_cast<double>(lines_.size())) * spacing_;
    const double drawn = piece->height();
    if (drawn <= needed || drawn <= 0) return;
    piece->setScaleY(piece->scaleY() * needed / drawn);
    if (auto bottom = GUITools::child(*bg, "mcBottom")) bottom->setY(bottom->y() - (drawn - needed));
}

void AGUIOnlineList::buildScroller() {
    auto mask = GUITools::child(*this, "mcStats.mcMask");
    if (!linesBox_ || !mask) return;
    if (scroller_) scroller_->destroy();
    scroller_ =
        std::make_shared<tools::gui::DragScrollControler>(linesBox_, mask, nullptr, group_, false, true);
    scroller_->pressTarget =
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(GUITools::child(*this, "mcStats"));
    scroller_->friction = INERTIA;
    scroller_->setMarginX(0);
    scroller_->marginTop = scroller_->marginBottom = 0;
    // The threshold follows the layout: 20 pixels at a design width of 2048, 10 at 1024, rounded
    // up in between.
    scroller_->dragThreshold =
        static_cast<int>(std::ceil(20.0 * tools::system::ScreenInfo::designWidth / 2048.0));
    const auto& last = lines_.back();
    // The box slides between high, its resting y, and low, where the end of the last line meets
    // the bottom of the mask. For a mask at y 100 and 400 high with lines ending at 1000, low is
    // -500. Lines that fit can give a low greater than high; it is then set to high and nothing
    // moves.
    const double contentBottom = last->y() + spacing_;
    const double high = linesStartY_;
    double low = utils::Rounding::round(mask->height() + mask->y() - contentBottom);
    if (low > high) low = high;
    scroller_->minPos = platform::Point(linesBox_->x(), low);
    scroller_->maxPos = platform::Point(linesBox_->x(), high);
    scroller_->indicatorUp = GUITools::childAs<platform::Sprite>(*this, "mcStats.mcBg.mcScrollMarkUp");
    scroller_->indicatorDown = GUITools::childAs<platform::Sprite>(*this, "mcStats.mcBg.mcScrollMarkDown");
    linesBox_->setMask(mask);
    tools::Tools::disableMouseTree(*mask);
    scroller_->activate(false);
    // Lines that fit do not scroll: no marks.
    if (low == high)
        for (auto& mark : {scroller_->indicatorUp, scroller_->indicatorDown})
            if (mark) mark->setVisible(false);
}

void AGUIOnlineList::showError(const std::string& message) {
    if (wait_) wait_->setShown(false);
    auto popup = PopupError::create();
    std::weak_ptr<bool> alive = alive_;
    popup->init(message + "\n" + I18n::tr("_MULTI_PLEASETRYAGAIN"), [this, alive](std::optional<bool>) {
        if (!alive.expired() && !isDestroyed()) goBack();
    });
}

// destroy() may drop the last outside reference, so keep holds the object to the end, and the
// callback runs once the screen is torn down. Callers test isDestroyed() first, as a second call
// would run the callback again.
void AGUIOnlineList::goBack() {
    auto road = back_;
    auto keep = sharedFromThis();
    destroy();
    if (road) road();
}

void AGUIOnlineList::destroy() {
    if (isDestroyed()) return;
    tools::ListenerMgr::gI().destroyGroup(group_);
    listeners_.clear();
    if (scroller_) scroller_->destroy();
    scroller_.reset();
    if (wait_) wait_->destroy();
    wait_.reset();
    AGUIScreen::destroy();
}

}  // namespace brast::gui
