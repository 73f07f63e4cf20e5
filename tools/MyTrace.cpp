/*
 * Keeps a static buffer of trace lines and mirrors it into a text field, which is either supplied
 * by a caller or built as part of an overlay on the stage. A line that passes the level check is
 * appended to the buffer, then the buffer is trimmed against the field's height; without a field
 * it grows untrimmed. Contained errors take the same path once the log sink is attached. Closing
 * the overlay lets go of the field but keeps the buffer, so a later overlay can show earlier
 * lines.
 */
#include "tools/MyTrace.hpp"

#include "platform/events/ErrorLog.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

#include <cmath>
#include <stdexcept>

namespace tools {

namespace {
double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

std::string num(double v) {
    std::ostringstream ss;
    ss << v;
    return ss.str();
}
}  // namespace

MyTrace::MyTrace() {
    throw std::runtime_error("dont instanciate");
}

bool MyTrace::records(int level) {
    // The floor of 2 applies whatever the line's level: at debugLevel 1 even a level 1 line is
    // dropped.
    return GameConfig::debugLevel >= 2 && GameConfig::debugLevel >= level;
}

void MyTrace::myTrace(std::string_view value, int level) {
    if (!records(level)) return;
    // With the newline in front, the newest line has none after it unless `value` brings its own,
    // so fit() runs out of newlines before it could erase that line.
    buffer_ += '\n';
    buffer_ += value;
    fit();
}

// Shows the buffer and drops its oldest lines (the empty first one first) while the text is
// taller than the field minus 20 and more than one line is left.
void MyTrace::fit() {
    if (!traceField_) return;
    traceField_->setText(buffer_);
    // Each erase is followed by setText because the height is measured on the field's current
    // text. A field 600 high is trimmed until its text is at most 580.
    while (traceField_->textHeight() > traceField_->fieldHeight() - 20) {
        auto nl = buffer_.find('\n');
        if (nl == std::string::npos) break;
        buffer_.erase(0, nl + 1);
        traceField_->setText(buffer_);
    }
}

void MyTrace::attachErrorLog() {
    if (errorLogAttached_) return;
    // reset() leaves this flag set, since the sink stays registered and a second one would trace
    // each error twice.
    errorLogAttached_ = true;
    platform::ErrorLog::addSink(
        [](const platform::ErrorRecord& r) { myTrace(r.where + ": " + r.message, 1); });
}

void MyTrace::setOutputField(const std::shared_ptr<platform::TextField>& field) {
    attachErrorLog();
    // A null field is accepted: lines then go to the buffer alone.
    traceField_ = field;
    if (field) field->setMouseEnabled(false);
    myTrace("MyTrace::outputField set to " +
                (field ? (field->name().empty() ? std::string("a text field") : field->name())
                       : std::string("none")),
            2);
}

std::shared_ptr<platform::Sprite> MyTrace::createOverlay(platform::Stage& stage, double width,
                                                         double height) {
    // Must run before the members are reassigned below, or the old overlay and button would stay
    // on the stage with nothing here pointing to them.
    closeOverlay();
    attachErrorLog();
    double w = width != 0 ? width : stage.stageWidth();
    double h = height != 0 ? height : stage.stageHeight();

    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat fmt;
    fmt.font = "_sans";
    // The size is 12 at a width of 1024 and scales with it: 800 gives 9.375, rounded to 9.
    fmt.size = roundHalfUp(12.0 * w / 1024.0);
    fmt.color = 0xFFFFFFu;
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setDefaultTextFormat(fmt);
    field->setTextFormat(fmt);
    field->setMouseEnabled(false);
    field->setWidth(w);
    field->setHeight(h);
    field->setName("myTraceField");

    auto bg = std::make_shared<platform::Sprite>();
    bg->setName("myTraceOverlay");
    bg->graphics().beginFill(0x000000, 0.25);
    bg->graphics().drawRect(0, 0, w, h);
    bg->graphics().endFill();
    bg->addChild(field);
    bg->setMouseEnabled(false);
    bg->setMouseChildren(false);
    stage.addChild(bg);
    overlay_ = bg;

    auto btn = std::make_shared<platform::Sprite>();
    btn->setName("myTraceClose");
    // For 1024 by 768 the button is 102 by 77, at x 922 and y 346 (345.5 rounded up).
    double bw = roundHalfUp(w / 10.0), bh = roundHalfUp(h / 10.0);
    btn->graphics().beginFill(0xFF0000, 0.5);
    btn->graphics().drawRect(0, 0, bw, bh);
    btn->graphics().endFill();
    btn->setX(w - bw);
    btn->setY(roundHalfUp((h - bh) / 2.0));
    btn->setButtonMode(true);
    btn->setUseHandCursor(true);
    // Created once and kept, so closeOverlay() unsubscribes with the same listener that was
    // subscribed here.
    if (!closeListener_) closeListener_ = platform::makeListener(&MyTrace::onCloseClick);
    ListenerMgr::gI().addListener(btn, platform::MouseEvent::CLICK, closeListener_, TAG);
    // The button goes on the stage, not into `bg`, whose children receive no mouse events.
    stage.addChild(btn);
    closeButton_ = btn;

    // Set before tracing, so that the next line, if recorded, also brings the kept buffer into the
    // new field.
    traceField_ = field;
    myTrace("MyTrace::createOverlay close button at " + num(btn->x()) + ", " + num(btn->y()) + " size " +
                num(w) + "x" + num(h),
            2);
    return bg;
}

void MyTrace::onCloseClick(platform::Event&) {
    closeOverlay();
}

// Each part is checked separately, so calling this with nothing open does nothing. A field given
// to setOutputField() is also taken off its parent and released.
void MyTrace::closeOverlay() {
    if (traceField_) {
        if (auto* p = traceField_->parent()) p->removeChild(traceField_.get());
        traceField_.reset();
    }
    if (overlay_) {
        Tools::destroyDO(overlay_);
        overlay_.reset();
    }
    if (closeButton_) {
        // The local pointer keeps the button alive through both calls below, while the member is
        // already empty; this may be running from the button's own click.
        auto btn = std::move(closeButton_);
        closeButton_.reset();
        ListenerMgr::gI().removeListener(btn, platform::MouseEvent::CLICK, closeListener_, TAG);
        Tools::destroyDO(btn);
    }
}

void MyTrace::reset() {
    closeOverlay();
    traceField_.reset();
    buffer_.clear();
}

}  // namespace tools
