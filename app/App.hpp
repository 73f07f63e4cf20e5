#pragma once

#include "app/AppSettings.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class HeadlessRunner;
class Runtime;
}  // namespace platform

namespace app {

class DesktopWindow;

// The galdrun program: builds the runtime for the settings, lets the start hooks set up the game
// on its stage, then runs frames, in a desktop window at the stage's capped frame rate or
// headless on a fake clock as fast as possible.
class App {
  public:
    using StartHook = std::function<void(platform::Runtime&, const AppSettings&)>;
    using FrameHook = std::function<void(platform::Runtime&)>;

    explicit App(AppSettings settings);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The running program (nullptr before run() and after it returns).
    static App* current();

    // Called once, in order, when the runtime exists and before the first frame.
    void addStartHook(StartHook hook) { startHooks_.push_back(std::move(hook)); }
    // Called after every frame (for screenshots, autoplay checks ...).
    void addAfterFrameHook(FrameHook hook) { afterFrameHooks_.push_back(std::move(hook)); }
    // Called at the start of every frame, before the window's events are read (scripted input).
    void addFrameStartHook(FrameHook hook) { frameStartHooks_.push_back(std::move(hook)); }
    // In a window: closing it runs `onClose` on the next frame instead of ending the program (the
    // game asks first). Without one, closing the window ends the program.
    void setWindowCloseHandler(std::function<void()> onClose) { windowClose_ = std::move(onClose); }

    // Runs until --frames frames have run, the window is closed or requestQuit(); returns the
    // exit code. FatalError passes through to the caller.
    int run();
    // One headless frame: the files asked for are read first, so a headless run reaches the same point
    // at the same frame whatever the disk's speed (tests and benchmarks run frames this way too).
    static void runHeadlessFrame(platform::HeadlessRunner& runner);

    // Ends the loop after the current frame.
    void requestQuit();
    // Ends the loop after the current frame; run() returns `code`.
    void requestExit(int code);

    const AppSettings& settings() const { return settings_; }
    // Kept until run() returns (the game's entry object), then released before the runtime goes.
    void keepAlive(std::shared_ptr<void> object) { kept_.push_back(std::move(object)); }
    // Valid while run() runs.
    platform::Runtime* runtime() const { return runtime_; }
    long framesRun() const { return framesRun_; }
    // The desktop window while run() runs in one (nullptr headless).
    DesktopWindow* window() const { return window_; }

  private:
    // Gives the folders, language, configuration file and screen size to the start-up code.
    void handOverSettings() const;
    int runHeadless();
    int runDesktop();
    void start(platform::Runtime& rt);
    void afterFrame(platform::Runtime& rt);

    AppSettings settings_;
    std::vector<StartHook> startHooks_;
    std::vector<FrameHook> afterFrameHooks_;
    std::vector<FrameHook> frameStartHooks_;
    std::function<void()> windowClose_;
    DesktopWindow* window_ = nullptr;
    int exitCode_ = 0;
    std::vector<std::shared_ptr<void>> kept_;
    platform::Runtime* runtime_ = nullptr;
    long framesRun_ = 0;
    bool quit_ = false;
};

}  // namespace app
