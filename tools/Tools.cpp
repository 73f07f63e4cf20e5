/*
 * Helps screens work on the display tree, format numbers and times, and run calls later. Bulk
 * operations on a tree hand a small function to one of two walks: visitTree takes a parent before
 * its children, while visitTreeSafe takes the children first, so that the function may remove the
 * object it is given. The deferred helpers hang a self-removing listener on a timer or display
 * object through ListenerMgr. That listener holds the object weakly and takes itself off before it
 * runs the caller's function, so the function can start another such call.
 */
#include "tools/Tools.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/events/TimerEvent.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/runtime/Timer.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/MyTrace.hpp"
#include "utils/Rounding.hpp"

namespace tools {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::MovieClip;
using utils::Rounding;

namespace {

// The three weights add up to 1, so white stays white and a grey keeps its level. They are rounded
// to float first and then widened, which gives slightly different digits from plain double
// literals.
constexpr double GREY_R = static_cast<double>(0.3086f);
constexpr double GREY_G = static_cast<double>(0.6094f);
constexpr double GREY_B = static_cast<double>(0.0820f);

// Pads to at least two digits and never cuts: 7 gives "07", 123 gives "123".
std::string twoDigits(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

// Writes the same value on the whole subtree, so enabling also switches on objects that had been
// switched off one by one before. The stage's own mouseEnabled is left alone, but its
// mouseChildren is set like that of other containers.
void setMouseTree(DisplayObject& o, bool on) {
    Tools::visitTree(o, {}, [on](DisplayObject& d, std::any&) {
        if (auto* io = dynamic_cast<platform::InteractiveObject*>(&d); io && !d.isStage())
            io->setMouseEnabled(on);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(&d)) c->setMouseChildren(on);
    });
}

// Accepts null, as the cast then yields null too. The pixel data is disposed of before the link to
// it is cleared, because afterwards it could no longer be reached from here.
void disposeIfBitmap(DisplayObject* o) {
    if (auto* b = dynamic_cast<platform::Bitmap*>(o)) {
        if (b->bitmapData()) b->bitmapData()->dispose();
        b->setBitmapData(nullptr);
    }
}

}  // namespace

const platform::ColorTransform Tools::IDENTITY_COLOR_TRANSFORM{1, 1, 1, 1, 0, 0, 0, 0};
// Rows give the new red, green, blue and alpha. The first three are equal, so each pixel gets one
// level in all its colours; the last keeps alpha as it was.
const std::array<double, 20> Tools::GREYSCALE_MATRIX{GREY_R, GREY_G, GREY_B, 0, 0,  //
                                                     GREY_R, GREY_G, GREY_B, 0, 0,  //
                                                     GREY_R, GREY_G, GREY_B, 0, 0,  //
                                                     0,      0,      0,      1, 0};
const platform::ColorMatrixFilter Tools::GREYSCALE_FILTER{Tools::GREYSCALE_MATRIX};

// Every call has its own copy of data. What fn changes in it is handed down to that object's
// children, but never reaches siblings or the parent. The children are read after fn has run, so
// those that fn adds to a container are visited as well.
void Tools::visitTree(DisplayObject& o, std::any data, const VisitFn& fn) {
    fn(o, data);
    if (auto* c = o.asContainer()) {
        for (int i = 0; i < c->numChildren(); ++i) {
            std::shared_ptr<DisplayObject> child = c->getChildAt(i);
            if (child) visitTree(*child, data, fn);
        }
    }
}

// Children come before their parent, so fn may take the object it is given out of the tree. It
// should not remove earlier siblings, since only the removal of the current child is made up for
// in the index. Changes fn makes to data are seen by no other visit.
void Tools::visitTreeSafe(DisplayObject& o, std::any data, const VisitFn& fn) {
    if (auto* c = o.asContainer()) {
        for (int i = 0; i < c->numChildren(); ++i) {
            // This share keeps the child alive through the visit, so its parent can still be read
            // after fn has removed it.
            std::shared_ptr<DisplayObject> child = c->getChildAt(i);
            if (!child) continue;
            visitTreeSafe(*child, data, fn);
            // With children A, B, C, removing A at place 0 moves B there; stepping back to -1 lets
            // the loop's increment read place 0 again instead of skipping B.
            if (child->parent() != c) --i;  // the next child moved into place i
        }
    }
    fn(o, data);
}

// Stops the clips of the subtree, takes its buttons out of their parents and finally unlinks the
// object itself. Other descendants stay attached to their parents, so the rest of the subtree
// leaves as one piece. Null is ignored.
void Tools::destroyDO(const std::shared_ptr<DisplayObject>& o, bool disposeBitmaps) {
    if (!o) return;
    std::shared_ptr<DisplayObject> keep = o;  // alive until the end, whatever the step removes
    if (o->asContainer()) {
        visitTreeSafe(*o, {}, [disposeBitmaps](DisplayObject& d, std::any&) {
            auto* btn = d.asButton();
            if (disposeBitmaps) {
                disposeIfBitmap(&d);
                if (btn) {
                    disposeIfBitmap(btn->upState().get());
                    disposeIfBitmap(btn->overState().get());
                    disposeIfBitmap(btn->downState().get());
                }
            }
            if (auto* clip = d.asMovieClip()) clip->stop();
            // A button is taken out of its parent (its name no longer reaches it).
            if (btn && d.parent()) d.parent()->removeChild(&d);
        });
    }
    // The parent is read only now, because the walk may already have removed the object if it is a
    // button.
    if (auto* parent = o->parent()) parent->removeChild(o.get());
}

// Works on place 0 until nothing is left, since each removal shifts the others down. The count
// taken before destroyDO shows whether the child really went; a null child, which destroyDO
// ignores, is dropped by the fallback.
void Tools::destroyContent(DisplayObjectContainer& c) {
    while (c.numChildren() > 0) {
        auto child = c.getChildAt(0);
        const int before = c.numChildren();
        destroyDO(child);
        if (c.numChildren() == before) c.removeChildAt(0);  // never loop on a child that stays
    }
}

// Hiding ignores the parent argument and removes the object from whatever parent it has. Showing
// does nothing when the object is already in that parent, so index cannot be used to reorder it.
// An index of -1 adds it last.
void Tools::showIn(const std::shared_ptr<DisplayObject>& o, DisplayObjectContainer* parent, bool show,
                   int index) {
    if (!o) return;
    if (show) {
        if (!parent || o->parent() == parent) return;
        if (index == -1)
            parent->addChild(o);
        else
            parent->addChildAt(o, index);
    } else if (auto* p = o->parent()) {
        p->removeChild(o.get());
    }
}

DisplayObject* Tools::rootOf(DisplayObject& o) {
    DisplayObject* cur = &o;
    while (cur->parent()) cur = cur->parent();
    return cur;
}

void Tools::stopTree(DisplayObject& c) {
    visitTree(c, {}, [](DisplayObject& d, std::any&) {
        if (auto* m = d.asMovieClip()) m->stop();
    });
}

void Tools::playTree(DisplayObject& c) {
    visitTree(c, {}, [](DisplayObject& d, std::any&) {
        if (auto* m = d.asMovieClip()) m->play();
    });
}

void Tools::recursiveGotoAndStop1(DisplayObject& c, std::any) {
    visitTree(c, {}, [](DisplayObject& d, std::any&) {
        if (auto* m = d.asMovieClip()) m->gotoAndStop(1);
    });
}

void Tools::disableMouseTree(DisplayObject& o) {
    setMouseTree(o, false);
}
void Tools::enableMouseTree(DisplayObject& o) {
    setMouseTree(o, true);
}

// Only the ancestors change; the object keeps its own setting.
void Tools::disableParentsMouse(DisplayObject& o) {
    for (DisplayObjectContainer* p = o.parent(); p; p = p->parent())
        if (!p->isStage()) p->setMouseEnabled(false);
}

// The invisible square runs from -2000 to 4000 on both axes and goes on top of what the stage
// holds at that moment. The caller gets the sprite back and has to remove it when done.
std::shared_ptr<platform::Sprite> Tools::addStageCatcher(platform::Stage& stage) {
    auto s = std::make_shared<platform::Sprite>();
    s->graphics().beginFill(0x000000, 0);
    s->graphics().drawRect(-2000, -2000, 6000, 6000);
    s->graphics().endFill();
    stage.addChild(s);
    return s;
}

// A missing name has two outcomes. With check, or at a debug level above 0, it raises an assertion
// and, if that returns, gives the MovieClip entry or null; otherwise it throws UnknownClassError.
// Callers that pass check must therefore be ready for null.
Tools::ClassDef Tools::getClassDefinition(const std::string& name, bool check, bool fallback) {
    auto& reg = platform::ClassRegistry::instance();
    if ((check || GameConfig::debugLevel > 0) && !reg.has(name)) {
        Assert::raise("Tools::getClassDefinition definition not found : " + name, 1);
        return fallback ? reg.find("platform::MovieClip") : nullptr;
    }
    ClassDef def = reg.find(name);
    if (!def) throw platform::UnknownClassError(name);
    return def;
}

// Gives null when there is no definition or factory, and also when the object made is not a
// Sprite.
std::shared_ptr<platform::Sprite> Tools::newSpriteByName(const std::string& name, bool check, bool fallback) {
    ClassDef def = getClassDefinition(name, check, fallback);
    if (!def || !def->factory) return nullptr;
    return std::dynamic_pointer_cast<platform::Sprite>(def->factory());
}

// Frames count from 1, so the last one is followed by 1, and a clip with a single frame stays
// where it is.
void Tools::nextFrameLoop(MovieClip& clip) {
    if (clip.currentFrame() >= clip.totalFrames())
        clip.gotoAndStop(1);
    else
        clip.gotoAndStop(clip.currentFrame() + 1);
}

// Plays a clip at a fractional speed. The caller keeps the returned position and passes it in next
// time, so that fractions add up: at frame 3, position 3.6 plus step 0.5 gives 4.1 and moves to
// frame 4, while 3.2 would stay.
double Tools::advanceFrames(MovieClip& clip, double position, double step) {
    const int c = clip.currentFrame(), t = clip.totalFrames();
    position += step;
    const int n = static_cast<int>(std::floor(position - c));
    // Wraps by one length: at frame 10 of 10, position 11.2 becomes 1.2 and the clip goes to frame
    // 1. A single subtraction is enough only while a step is shorter than the clip.
    if (c + n > t) {
        position -= t;
        clip.gotoAndStop(c + n - t);
    } else if (n > 0) {
        clip.gotoAndStop(c + n);
    }
    return position;
}

// Text that already fits returns at once, with its position untouched. Otherwise the size falls by
// one whole point at a time until there is a pixel to spare or it reaches 4. Each step can lower
// the field by 0.7: going from 12 to 4 takes eight steps, or 5.6 in all.
void Tools::shrinkToFit(platform::TextField* tf, bool moveDown) {
    if (!tf || tf->width() >= tf->textWidth()) return;
    double size = tf->getTextFormat().size.value_or(12);
    while (tf->width() < tf->textWidth() + 1 && size > 4) {
        size = static_cast<int>(size) - 1;
        platform::TextFormat f;
        f.size = size;
        tf->setTextFormat(f);
        if (moveDown) tf->setY(tf->y() + 0.7);
    }
    tf->setY(Rounding::round(tf->y()));
}

void Tools::centerContentOnRect(DisplayObjectContainer& c, const platform::Rectangle& r, bool shrink) {
    if (shrink && c.width() > 0 && c.height() > 0) {
        // The smaller ratio makes both sides fit: 200 by 100 content in a 100 by 100 area gives
        // 0.5 and 1, so 0.5 is used. Content that is already small enough is never enlarged.
        const double s = std::min(r.width / c.width(), r.height / c.height());
        if (s < 1) {
            c.setScaleX(c.scaleX() * s);
            c.setScaleY(c.scaleY() * s);
        }
    }
    const platform::Rectangle b = c.getBounds(&c);
    c.setX(Rounding::round(r.x + (r.width - b.width) / 2 - b.x));
    c.setY(Rounding::round(r.y + (r.height - b.height) / 2 - b.y));
}

void Tools::roundPoint(platform::Point& p) {
    p.x = Rounding::round(p.x);
    p.y = Rounding::round(p.y);
}

// The scale is replaced while the position is multiplied, so calling this twice with the same
// values moves the object again but does not scale it again.
void Tools::scaleAndPlace(DisplayObject* o, double sx, double sy, double fx, double fy, bool scale,
                          bool position, bool skipMissing) {
    if (!o) {
        if (skipMissing) return;
        throw std::invalid_argument("Tools::scaleAndPlace missing object");
    }
    if (scale) {
        o->setScaleX(sx);
        o->setScaleY(sy);
    }
    if (position) {
        o->setX(Rounding::round(o->x() * fx));
        o->setY(Rounding::round(o->y() * fy));
    }
}

void Tools::scaleAll(DisplayObject* o, double factor, bool scale, bool position) {
    scaleAndPlace(o, factor, factor, factor, factor, scale, position);
}

// Zooms while keeping p, given in the object's own coordinates, at the same place in its parent.
// Both axes take the scale computed from scaleX, and minimum must not exceed maximum, as
// std::clamp requires.
void Tools::changeZoomOnPoint(DisplayObject& o, double factor, const platform::Point& p, double addend,
                              double minimum, double maximum) {
    const platform::Point p1 = o.matrix().transformPoint(p);
    const double s = std::clamp(Rounding::round2(o.scaleX() * factor + addend), minimum, maximum);
    o.setScaleX(s);
    o.setScaleY(s);
    // The matrix is read again because the scale has changed. With x at 0, p.x at 100 and a zoom
    // from 1 to 1.5, the point moves from 100 to 150, so the object shifts by -50. Whole-number
    // shifts can leave the point off by a fraction.
    const platform::Point p2 = o.matrix().transformPoint(p);
    o.setX(o.x() + Rounding::round(p1.x - p2.x));
    o.setY(o.y() + Rounding::round(p1.y - p2.y));
}

std::string Tools::intToString(long long n, const std::string& separator, int minDigits) {
    const bool negative = n < 0;
    // Negating in unsigned arithmetic also covers the smallest long long, whose positive value
    // does not fit the signed type.
    unsigned long long v =
        negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::string digits = std::to_string(v);
    // Zeros go in before the grouping, so they are grouped too: 7 with four digits becomes
    // "0,007". The minus sign is not counted as a digit.
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    if (!separator.empty()) {
        std::string out;
        const int len = static_cast<int>(digits.size());
        for (int i = 0; i < len; ++i) {
            // Groups are counted from the right: in 1234567 separators go before places 1 and 4,
            // where 6 and 3 digits remain, giving "1,234,567".
            if (i > 0 && (len - i) % 3 == 0) out += separator;
            out += digits[static_cast<size_t>(i)];
        }
        digits = out;
    }
    return negative ? "-" + digits : digits;
}

std::string Tools::numberText(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    // Whole numbers below this limit convert exactly and avoid exponent notation; negative zero
    // comes out as "0".
    if (n == std::trunc(n) && std::abs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    char buf[64];
    // Tries more digits until the text reads back as the same number: 2.5 fails with one digit and
    // succeeds with two. Seventeen digits are enough for any finite double.
    for (int prec = 1; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, n);
        if (std::strtod(buf, nullptr) == n) break;
    }
    return buf;
}

// The prefix appears only on positive numbers. NaN fails both comparisons and so gives "0".
std::string Tools::signedText(double n, const std::string& prefix) {
    if (n > 0) return "+" + prefix + numberText(n);
    if (n < 0) return numberText(n);
    return "0";
}

std::string Tools::formatTime(double ms, bool hundredths, bool seconds, bool minutes, bool hours) {
    // Rounding to hundredths before splitting lets the carry run through: 59996 ms becomes 6000
    // hundredths, shown as 1:00'00 without hours.
    long long t = static_cast<long long>(Rounding::round(ms / 10));
    const std::string hund = twoDigits(t % 100);
    t = t / 100;
    const std::string sec = twoDigits(t % 60);
    t = t / 60;
    std::string min, hr;
    // With hours, minutes are kept below 60 and padded; without them they run on past 59 unpadded.
    // So 83456 ms reads 0:01:23'46 or 1:23'46.
    if (hours) {
        min = twoDigits(t % 60);
        hr = std::to_string(t / 60);
    } else {
        min = std::to_string(t);
    }
    std::string out;
    if (hours) out += hr;
    if (minutes) out += (out.empty() ? "" : ":") + min;
    if (seconds) out += (out.empty() ? "" : ":") + sec;
    if (hundredths) out += (out.empty() ? "" : "'") + hund;
    return out;
}

std::string Tools::msToStringDays_Sec(double ms) {
    const long long s = static_cast<long long>(Rounding::round(ms / 1000));
    // The whole days are dropped from the text: callers show them on their own.
    return twoDigits((s / 3600) % 24) + ":" + twoDigits((s / 60) % 60) + ":" + twoDigits(s % 60);
}

// Counts full spans of 24 hours in either order, not changes of date: 36 hours give 1.
long long Tools::daysBetween(double a, double b) {
    return static_cast<long long>(std::floor(std::abs(a - b) / DAY_MS));
}

long long Tools::hoursBetween(double a, double b) {
    return static_cast<long long>(std::floor(std::abs(a - b) / HOUR_MS));
}

// Highest bit first, keeping only the low eight: 5 gives "00000101", and 300 gives "00101100", the
// same as 44.
std::string Tools::byteToBinary256(int n) {
    std::string s;
    for (int bit = 7; bit >= 0; --bit) s += ((n >> bit) & 1) ? '1' : '0';
    return s;
}

std::string Tools::byteToBinary512(int n) {
    std::string s;
    for (int bit = 8; bit >= 0; --bit) s += ((n >> bit) & 1) ? '1' : '0';
    return s;
}

std::string Tools::runtimeVersion() {
    std::string v = GALDRUN_VERSION;
    // Commas are what isRuntimeVersionAtLeast splits on.
    std::replace(v.begin(), v.end(), '.', ',');
    return "LNX " + v;
}

bool Tools::isRuntimeVersionAtLeast(const std::string& required) {
    return isRuntimeVersionAtLeast(required, runtimeVersion());
}

// Drops the text up to the first space, then compares part by part from the left; the first
// difference decides. For "10,1" against "LNX 10,0,5", 0 is below 1, so the answer is false.
bool Tools::isRuntimeVersionAtLeast(const std::string& required, const std::string& runtime) {
    auto split = [](const std::string& s) {
        std::vector<long long> out;
        std::stringstream ss(s);
        std::string part;
        while (std::getline(ss, part, ',')) out.push_back(std::atoll(part.c_str()));
        return out;
    };
    const size_t space = runtime.find(' ');
    const std::vector<long long> have =
        split(space == std::string::npos ? runtime : runtime.substr(space + 1));
    const std::vector<long long> want = split(required);
    for (size_t i = 0; i < want.size(); ++i) {
        // A part the runtime lacks counts as too low, even when 0 is wanted: "10,0" is not met by
        // "10".
        if (i >= have.size()) return false;
        if (have[i] < want[i]) return false;
        if (have[i] > want[i]) return true;
    }
    return true;
}

uint32_t Tools::colorByRarete(int q) {
    switch (q) {
        case 0:
            return 0xFFFFFF;
        case 1:
            return 0x7FFF00;
        case 2:
            return 0x357AB7;
        case 3:
            return 0xB666D2;
        case 4:
            return 0xFF7F00;
        // Negative values land here as well as those above 4.
        default:
            return 0xED0000;
    }
}

void Tools::delayedCall(std::function<void()> fn, double delayMs) {
    auto timer = std::make_shared<platform::Timer>(delayMs, 0);
    // A weak link, because the timer's listener would otherwise keep the timer that it hangs on
    // alive.
    std::weak_ptr<platform::Timer> weakTimer = timer;
    const auto listener = Tools::selfRemovingListener(
        [fn = std::move(fn), weakTimer](const platform::Listener& self, platform::Event&) {
            // This share keeps the timer valid for the stop call after the registry has let it go.
            auto t = weakTimer.lock();
            if (!t) return false;
            // Drops the timer's last owner through the registry.
            ListenerMgr::gI().removeListener(t, platform::TimerEvent::TIMER, self);
            t->stop();
            if (fn) fn();
            return true;
        });
    ListenerMgr::gI().addListener(timer, platform::TimerEvent::TIMER, listener);
    timer->start();
}

void Tools::callAfterFrames(const std::shared_ptr<DisplayObject>& o, std::function<void()> fn, int frames) {
    if (!o) return;
    std::weak_ptr<DisplayObject> weak = o;
    const auto listener = Tools::selfRemovingListener([fn = std::move(fn), weak, count = 0, frames](
                                                          const platform::Listener& self,
                                                          platform::Event&) mutable {
        // Lets the given number of frame events pass and acts on the next one: with 2, fn runs on
        // the third.
        if (++count <= frames) return false;
        if (auto obj = weak.lock())
            ListenerMgr::gI().removeListener(obj, platform::Event::ENTER_FRAME, self, CALL_AFTER_FRAMES_TAG);
        if (fn) fn();
        return true;
    });
    ListenerMgr::gI().addListener(o, platform::Event::ENTER_FRAME, listener, CALL_AFTER_FRAMES_TAG);
}

void Tools::move(const std::shared_ptr<DisplayObject>& target, double x, double y,
                 std::function<void()> onEnd, double durationMs) {
    if (!target) return;
    double fps = 30;
    if (target->stage())
        fps = target->stage()->frameRate();
    else if (auto* rt = platform::Runtime::current())
        fps = rt->stage().frameRate();
    // The floor avoids a division by zero. A duration of 0 makes the step so large that the target
    // arrives on the first frame event.
    const double steps = std::max(1e-9, durationMs / fps);
    const double dx = (x - target->x()) / steps, dy = (y - target->y()) / steps;
    std::weak_ptr<DisplayObject> weak = target;
    const auto listener = Tools::selfRemovingListener(
        [=, onEnd = std::move(onEnd)](const platform::Listener& self, platform::Event&) {
            auto t = weak.lock();
            if (!t) return false;
            // A last step no longer than dx lands on x itself: with steps of 30 towards 100 the
            // target goes 30, 60, 90, 100. The exact comparison below relies on this rather than
            // on sums of fractions.
            if (std::abs(x - t->x()) <= std::abs(dx))
                t->setX(x);
            else
                t->setX(t->x() + dx);
            if (std::abs(y - t->y()) <= std::abs(dy))
                t->setY(y);
            else
                t->setY(t->y() + dy);
            if (t->x() != x || t->y() != y) return false;
            ListenerMgr::gI().removeListener(t, platform::Event::ENTER_FRAME, self);
            if (onEnd) onEnd();
            return true;
        });
    ListenerMgr::gI().addListener(target, platform::Event::ENTER_FRAME, listener);
}

void Tools::traceClicks(platform::Stage& stage) {
    if (GameConfig::debugLevel <= 3) return;
    // Made on the first call that gets this far and shared by later ones.
    static const platform::Listener handler = platform::makeListener([](platform::Event& e) {
        DisplayObject* d = e.targetAs<DisplayObject>();
        // A clicked object that is not a container is left out, and the path starts at its parent.
        // Names run from the inside out, as in "icon < panel < ?", with "?" for an empty name and
        // the stage omitted.
        if (d && !dynamic_cast<DisplayObjectContainer*>(d)) d = d->parent();
        std::string path;
        for (; d && !d->isStage(); d = d->parent())
            path += (path.empty() ? "" : " < ") + (d->name().empty() ? std::string("?") : d->name());
        MyTrace::myTrace("Tools::traceClicks " + path, 4);
    });
    ListenerMgr::gI().addListener(stage, platform::MouseEvent::CLICK, handler, TRACE_CLICKS_TAG);
}

}  // namespace tools
