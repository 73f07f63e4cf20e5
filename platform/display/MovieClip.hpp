#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/display/Timeline.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PlayheadList;

// A sprite with a timeline. The playhead of a playing clip advances one frame per frame of the
// loop (wrapping to frame 1), on the stage or not. On every frame change the named children of
// the new frame are placed: children that persist keep their instance, children that leave are
// removed, children that arrive are created. Frames are numbered from 1. The frame loop that
// steps a clip is the one of the runtime current when the clip was made.
class MovieClip : public Sprite {
  public:
    using FrameScript = std::function<void()>;

    MovieClip();
    explicit MovieClip(std::shared_ptr<const Timeline> timeline);
    ~MovieClip() override;

    MovieClip* asMovieClip() override { return this; }

    // Replaces the timeline and shows its frame 1.
    void setTimeline(std::shared_ptr<const Timeline> timeline);
    const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

    int totalFrames() const;
    int currentFrame() const { return currentFrame_; }
    // The last label at or before the current frame ("" when none).
    std::string currentLabel() const;
    // The label on the current frame itself ("" when none).
    std::string currentFrameLabel() const;
    std::vector<FrameLabel> currentLabels() const;
    bool isPlaying() const { return playing_; }
    // Asks the memory for what play and stop read, for a caller about to stop many clips in turn.
    void prefetchPlayState() const {
        __builtin_prefetch(&playing_);
        __builtin_prefetch(&markedMoving_);
    }

    void play() { setPlaying(true); }
    void stop() { setPlaying(false); }
    // Frame numbers outside the timeline are clamped; an unknown label throws
    // std::invalid_argument.
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void nextFrame();
    void prevFrame();

    // Every frame of the timeline places the same children in the same order and no frame has a
    // script: going from one frame to another only moves children, creating, removing and telling nobody.
    bool framesOnlyMoveChildren() const;

    // Runs fn each time the playhead enters `frame` (1-based). An empty fn removes the script.
    void addFrameScript(int frame, FrameScript fn);

    // One step of the playhead for the frame loop: runs a pending script of the first frame, or
    // advances a playing clip by one frame.
    void stepPlayhead();
    // The playheads of the runtime whose frame loop steps this clip: the one current when the clip
    // was made (nullptr when there was none, or that runtime has gone).
    const PlayheadList* playheadList() const { return playheads_; }

  private:
    struct Managed {
        std::string key;
        std::weak_ptr<DisplayObject> object;
        // The object of `object`, to be used only while `object` has not expired.
        DisplayObject* raw = nullptr;
    };

    void gotoFrame(int frame, bool play);
    int resolveLabel(std::string_view label) const;
    void buildFrame(int frame);
    // The frame places exactly the managed children, in their order.
    bool keepsChildren(const std::vector<ChildPlacement>& placements, const Timeline::Layouts& layouts,
                       int layout) const;
    void runScript(int frame);
    std::shared_ptr<DisplayObject> createChild(const ChildPlacement& p);
    void registerClip();
    void unregisterClip();
    void setPlaying(bool on);
    // Tells the playheads whether the frame loop has anything to do with this clip.
    void refreshMoving();

    std::shared_ptr<const Timeline> timeline_;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool scriptPending_ = true;  // the first frame's script has not run yet
    int scriptDepth_ = 0;
    std::map<int, FrameScript> scripts_;
    std::vector<Managed> managed_;
    bool managedKeysUnique_ = false;  // no two managed children share a key
    // The layout of the timeline's frames (Timeline::Layouts) whose keys the managed children have, in
    // order; -1 when unknown.
    std::uint64_t managedLayoutsId_ = 0;
    int managedLayout_ = -1;
    friend class PlayheadList;
    PlayheadList* playheads_ = nullptr;
    long clipSlot_ = -1;
    // The mark the playheads hold for this clip (whether their frame loop steps it).
    bool markedMoving_ = false;
};

}  // namespace platform
