#pragma once
// Class-level operations on the display tree (visits, destroying, showing, clips, pointer switches,
// classes by name, fitting and zooming) and on a few values screens show (numbers, times, colours),
// with a delayed call, a call after some frames and a straight-line move.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/display/ClassRegistry.hpp"
#include "platform/display/ColorMatrixFilter.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Listener.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/text/TextField.hpp"

namespace tools {

class Tools {
  public:
    using VisitFn = std::function<void(platform::DisplayObject&, std::any&)>;
    using ClassDef = const platform::ClassRegistry::ClassInfo*;

    Tools() = delete;

    static const platform::ColorTransform IDENTITY_COLOR_TRANSFORM;
    static const std::array<double, 20> GREYSCALE_MATRIX;
    static const platform::ColorMatrixFilter GREYSCALE_FILTER;
    static constexpr double HOUR_MS = 3600000.0;
    static constexpr double DAY_MS = 86400000.0;
    static constexpr std::string_view CALL_AFTER_FRAMES_TAG = "Tools::callAfterFrames";
    static constexpr std::string_view TRACE_CLICKS_TAG = "Tools::traceClicks";

    // Display tree.
    static void visitTree(platform::DisplayObject& o, std::any data, const VisitFn& fn);
    static void visitTreeSafe(platform::DisplayObject& o, std::any data, const VisitFn& fn);
    static void destroyDO(const std::shared_ptr<platform::DisplayObject>& o, bool disposeBitmaps = false);
    static void destroyContent(platform::DisplayObjectContainer& c);
    static void showIn(const std::shared_ptr<platform::DisplayObject>& o,
                       platform::DisplayObjectContainer* parent, bool show, int index = -1);
    static platform::DisplayObject* rootOf(platform::DisplayObject& o);
    static void stopTree(platform::DisplayObject& c);
    static void playTree(platform::DisplayObject& c);
    static void recursiveGotoAndStop1(platform::DisplayObject& c, std::any data = {});
    static void disableMouseTree(platform::DisplayObject& o);
    static void enableMouseTree(platform::DisplayObject& o);
    static void disableParentsMouse(platform::DisplayObject& o);
    static std::shared_ptr<platform::Sprite> addStageCatcher(platform::Stage& stage);

    // Classes by name.
    static ClassDef getClassDefinition(const std::string& name, bool check = false, bool fallback = false);
    static std::shared_ptr<platform::Sprite> newSpriteByName(const std::string& name, bool check = false,
                                                             bool fallback = false);

    // Clips, layout and text.
    static void nextFrameLoop(platform::MovieClip& clip);
    static double advanceFrames(platform::MovieClip& clip, double position, double step);
    static void shrinkToFit(platform::TextField* tf, bool moveDown = true);
    static void centerContentOnRect(platform::DisplayObjectContainer& c, const platform::Rectangle& r,
                                    bool shrink);
    static void roundPoint(platform::Point& p);
    // With skipMissing a missing object is ignored; without it a missing object throws std::invalid_argument.
    static void scaleAndPlace(platform::DisplayObject* o, double scaleX, double scaleY, double factorX,
                              double factorY, bool scale = true, bool position = true,
                              bool skipMissing = true);
    static void scaleAll(platform::DisplayObject* o, double factor, bool scale = true, bool position = true);
    static void changeZoomOnPoint(platform::DisplayObject& o, double factor, const platform::Point& p,
                                  double addend, double minimum, double maximum);

    // Numbers, times and colours.
    static std::string intToString(long long n, const std::string& separator = ",", int minDigits = 0);
    static std::string signedText(double n, const std::string& prefix = "");
    static std::string formatTime(double ms, bool showHundredths = true, bool showSeconds = true,
                                  bool showMinutes = true, bool showHours = true);
    static std::string msToStringDays_Sec(double ms);
    // Dates as milliseconds since the epoch.
    static long long daysBetween(double a, double b);
    static long long hoursBetween(double a, double b);
    static std::string byteToBinary256(int n);
    static std::string byteToBinary512(int n);
    static bool xor_(bool a, bool b) { return a != b; }
    static bool isRuntimeVersionAtLeast(const std::string& required);
    static bool isRuntimeVersionAtLeast(const std::string& required, const std::string& runtimeVersion);
    // "LNX " and the program's version parts joined by commas.
    static std::string runtimeVersion();
    static uint32_t colorByRarete(int quality);
    // A number's shortest text ("3", "2.5", "-0.25").
    static std::string numberText(double n);

    // Timing and developer hooks.
    // A listener that can take itself off what it listens to: body(self, event) gets the listener's own
    // handle and returns true once it is done (nothing runs after that). It links to itself weakly,
    // since whoever it is added to keeps it: a strong link would keep it, and what it holds, for ever
    // when it never comes to fire. The handle is held to the end of each call (taking itself off may
    // drop the last other one).
    template <class Body>
    static platform::Listener selfRemovingListener(Body body) {
        auto self = std::make_shared<std::weak_ptr<const platform::ListenerFn>>();
        platform::Listener listener =
            platform::makeListener([self, done = false, body = std::move(body)](platform::Event& e) mutable {
                if (done) return;
                const platform::Listener me = self->lock();
                if (me) done = body(me, e);
            });
        *self = listener;
        return listener;
    }
    static void delayedCall(std::function<void()> fn, double delayMs);
    static void callAfterFrames(const std::shared_ptr<platform::DisplayObject>& o, std::function<void()> fn,
                                int frames = 2);
    static void move(const std::shared_ptr<platform::DisplayObject>& target, double x, double y,
                     std::function<void()> onEnd = nullptr, double durationMs = 1000);
    static void traceClicks(platform::Stage& stage);
};

}  // namespace tools
