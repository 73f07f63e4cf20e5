#pragma once
// The developer's frame-rate panel over the game: the instant rate, its averages over a short and a
// long window, the lowest and highest rates seen and the memory in use, and buttons to change the
// stage's frame rate. Its art is the symbol FpsPanel of the package "fps". Only one exists; with the
// game configuration's fps switch off it takes itself down as it is made and never measures.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace platform {
class TextField;
}

namespace app {

class FpsPanel : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "com.quorl.brast.dev.FpsPanel";
    static constexpr const char* PACKAGE = "fps";
    static constexpr const char* TAG = "FpsPanel";

    // Throws std::logic_error("singleton") while another panel exists.
    FpsPanel();
    ~FpsPanel() override;
    static std::shared_ptr<FpsPanel> create();
    static FpsPanel* getInstance() { return current_; }
    static void resetForTests();

    // Last instant rate and the two averages (frames per second).
    static inline double fps = 0, fpsA = 0, fpsB = 0;
    static inline double lowFpsThreshold = 24;
    static bool isLowFps() { return fpsA < lowFpsThreshold && fpsB < lowFpsThreshold; }

    int shortWindowSize() const { return shortWindow_; }
    int longWindowSize() const { return longWindow_; }
    // Stores the larger of 1 and the value rounded down, then resets the figures.
    void setShortWindowSize(double size);
    void setLongWindowSize(double size);
    int decimals() const;
    void setDecimals(int digits);
    // Clears both windows; the lowest seen back to 120, the highest to 0, the averages "wait".
    void reset();
    double lowestSeen() const { return warning_; }
    double highestSeen() const { return maxN_; }
    bool isMeasuring() const { return measuring_; }
    bool isDestroyed() const { return destroyed_; }
    // Stops measuring, takes the panel off the stage and lets another one be made.
    void destroyPanel();

  private:
    void init();
    void start();
    void stop();
    void onFrame();
    double rounded(double v) const;
    std::shared_ptr<platform::TextField> field(const char* name) const;
    void show(const char* fieldName, double v) const;

    static inline FpsPanel* current_ = nullptr;

    int shortWindow_ = 20, longWindow_ = 100;
    double factor_ = 100;
    double warning_ = 120, maxN_ = 0;
    std::deque<double> shortList_, longList_;
    double shortSum_ = 0, longSum_ = 0;
    double lastFrameMs_ = 0;
    bool measuring_ = false;
    bool destroyed_ = false;
    platform::Listener onAdded_, onRemoved_, onFrame_, onReset_, onUp_, onDown_, onRateText_;
};

}  // namespace app
