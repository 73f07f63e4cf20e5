#pragma once
// A scripted player for the desktop window: mouse moves, presses and releases at window pixels, the
// window's close button and a picture of the window, at given frames. The events are put in SDL's own
// event queue, so they reach the game through the same translation (window pixels to stage, across the
// window's scaling and bars) as a person's.
//
// One step a line; `#` starts a comment. Each line waits a number of frames after the one before it:
//     <frames> move|press|release <x> <y>    the pointer at window pixel (x, y); press/release: left button
//     <frames> tap <x> <y>                   move and press now, release on the next frame
//     <frames> close                         the window's close button
//     <frames> shot [NAME]                   the window's picture to the --screenshot file; with a NAME to
//                                            the file of that name beside it (shots/F.png ->
//                                            shots/F-NAME.png)
//     <frames> wait <state> <limit>          waits until the game's state text is <state> (or one of the
//                                            states written a|b); after <limit> frames without it, the run
//                                            fails
//     <frames> end <limit>                   the game must have quit within <limit> frames, else the
//                                            run fails
//     <frames> presents <min> <max>          the window showed from <min> to <max> frames since the
//                                            previous presents step (or the start), else the run fails
//     <frames> exit                          the program ends here, as a finished run (no question asked)
//     <frames> type <text>                   the keys of <text> (no spaces), then Enter
// The state text is what the program's probe gives (e.g. "GUIChooseSlot", "GUIChooseSlot+popup", "map",
// "map+wave" while a wave of the map runs, "map+replay" while the opponent's wave is replayed on it).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

class InputScript {
  public:
    enum class Kind { Move, Press, Release, Tap, Close, Shot, Wait, End, Presents, Exit, Type };
    struct Step {
        long frames = 0;
        Kind kind = Kind::Move;
        int x = 0, y = 0;
        std::string state;  // wait: the state waited for; shot: the picture's name, or empty; type: the keys
        long limit = 0;
        int line = 0;
    };
    // What the script asks of the program.
    struct Actions {
        std::function<void(Kind kind, int x, int y)> mouse;  // Move, Press or Release
        std::function<void()> close;
        std::function<void(const std::string& keys)> type;  // the keys, then Enter
        std::function<void()> exit;
        std::function<void(const std::string& name)> shot;
        std::function<std::string()> state;
        std::function<long()> presents;  // frames the window has shown so far
    };

    // Throws std::invalid_argument naming the line for a malformed script.
    static InputScript parse(const std::string& text);
    static InputScript load(const std::string& file);
    // The file of a named shot beside the --screenshot file: "shots/F.png" and "won" give "shots/F-won.png";
    // an empty name gives the file itself.
    static std::string shotFile(const std::string& file, const std::string& name);

    const std::vector<Step>& steps() const { return steps_; }

    // Runs the steps due at the start of this frame. Returns a failure text once the run has failed.
    std::optional<std::string> frame(const Actions& actions);
    bool finished() const { return next_ >= steps_.size() && !pendingRelease_ && !endLimit_; }

  private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    long waited_ = 0;  // frames since the previous step ran
    long waitFrames_ = 0;
    std::optional<long> endLimit_;
    std::optional<std::pair<int, int>> pendingRelease_;
    long presentsSeen_ = 0;  // the window's count at the previous presents step
};

}  // namespace app
