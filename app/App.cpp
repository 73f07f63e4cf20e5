#include "app/App.hpp"

#include "app/DesktopWindow.hpp"
#include "app/RegisterClasses.hpp"
#include "app/StillFrameGate.hpp"
#include "launcher/ConfigLoader.hpp"
#include "launcher/FileLoader.hpp"
#include "launcher/StartupSettings.hpp"
#include "platform/files/AsyncFileReader.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/HeadlessRunner.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/runtime/SystemClock.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace app {

namespace {
App* g_app = nullptr;
}

App::App(AppSettings settings) : settings_(std::move(settings)) {}

App::~App() {
    if (g_app == this) g_app = nullptr;
}

App* App::current() {
    return g_app;
}

void App::requestQuit() {
    quit_ = true;
    if (!settings_.headless) DesktopWindow::requestQuit();
}

void App::requestExit(int code) {
    exitCode_ = code;
    requestQuit();
}

int App::run() {
    App* saved = g_app;
    g_app = this;
    struct Restore {
        App* saved;
        App*& slot;
        ~Restore() { slot = saved; }
    } restore{saved, g_app};
    quit_ = false;
    exitCode_ = 0;
    framesRun_ = 0;
    registerClasses();  // before anything loads a package or makes a class by name
    handOverSettings();
    return settings_.headless ? runHeadless() : runDesktop();
}

void App::handOverSettings() const {
    launcher::StartupSettings s;
    if (settings_.widthGiven) s.width = settings_.width;
    if (settings_.heightGiven || settings_.widthGiven) s.height = settings_.height;
    if (!settings_.lang.empty()) s.lang = settings_.lang;
    if (!settings_.dataDir.empty()) s.storageFolder = settings_.dataDir;
    if (!settings_.appDir.empty()) s.applicationFolder = settings_.appDir;
    if (!settings_.config.empty()) s.configPath = settings_.config;
    s.headless = settings_.headless;
    s.apply();
    // The game configuration comes first: its debug level decides which checks are live. A missing
    // file gives the defaults; a malformed one the defaults and a line on stderr.
    if (!launcher::ConfigLoader::hasLoaded()) launcher::ConfigLoader::load([] {});
}

void App::start(platform::Runtime& rt) {
    runtime_ = &rt;
    for (auto& hook : startHooks_) hook(rt, settings_);
}

void App::afterFrame(platform::Runtime& rt) {
    ++framesRun_;
    for (auto& hook : afterFrameHooks_) hook(rt);
}

void App::runHeadlessFrame(platform::HeadlessRunner& runner) {
    if (launcher::FileLoader::isAnyLoading())
        launcher::FileLoader::defaultFileReader()->waitForAnswer(std::chrono::seconds(10));
    runner.runFrames(1);
}

int App::runHeadless() {
    platform::HeadlessRunner::Options o;
    o.stageWidth = settings_.width;
    o.stageHeight = settings_.height;
    o.seed = settings_.seed;
    platform::HeadlessRunner runner(o);
    struct Clear {
        platform::Runtime*& rt;
        std::vector<std::shared_ptr<void>>& kept;
        ~Clear() {
            kept.clear();
            rt = nullptr;
        }
    } clear{runtime_, kept_};
    start(runner.runtime());
    while (!quit_ && (!settings_.frames || framesRun_ < *settings_.frames)) {
        for (auto& hook : frameStartHooks_) hook(runner.runtime());
        runHeadlessFrame(runner);
        afterFrame(runner.runtime());
    }
    return exitCode_;
}

int App::runDesktop() {
    DesktopWindow window;
    window.open("Galdrun", settings_.width, settings_.height, settings_.windowWidth, settings_.windowHeight);
    window_ = &window;
    launcher::StartupSettings::measureDisplay();

    platform::Runtime::Options o;
    o.stageWidth = settings_.width;
    o.stageHeight = settings_.height;
    o.seed = settings_.seed;
    o.clock = std::make_shared<platform::SystemClock>();
    platform::Runtime rt(o);
    struct Clear {
        platform::Runtime*& rt;
        std::vector<std::shared_ptr<void>>& kept;
        DesktopWindow*& window;
        ~Clear() {
            kept.clear();
            rt = nullptr;
            window = nullptr;
        }
    } clear{runtime_, kept_, window_};

    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    auto nowMs = [freq] {
        return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(freq);
    };
    platform::Renderer renderer;
    // A frame is drawn and shown only when the stage changed, or input or the window asked for one.
    StillFrameGate gate;
    bool frameAsked = true;
    bool showFrame = false;
    rt.setRenderHook([&](platform::Stage& stage) {
        // Drawn at the window's scale (never above the stage's own size), shown scaled to fit.
        auto v = window.viewportFor(stage.stageWidth(), stage.stageHeight());
        const double scale = std::clamp(v.scale, 0.05, 1.0);
        const bool asked = frameAsked || window.capturePending();
        frameAsked = false;
        showFrame = gate.decide(platform::Renderer::stageSignature(stage, scale), asked, nowMs());
        return showFrame ? renderer.renderFrame(stage, scale) : renderer.lastFrame();
    });
    platform::PointerInput pointer(rt.stagePtr());
    platform::SdlInput sdlInput(pointer);

    start(rt);
    if (settings_.frames && *settings_.frames == 0) requestQuit();

    double deadline = nowMs();
    bool closeAsked = false;
    for (;;) {
        for (auto& hook : frameStartHooks_) hook(rt);
        bool open = window.pumpEvents([&](const SDL_Event& e) {
            frameAsked = true;  // input and window events are answered with a frame
            if (e.type == SDL_QUIT) {
                // The program's own end goes; a person closing the window is asked first, once per frame.
                if (quit_ || !windowClose_) return false;
                if (!closeAsked)
                    rt.postInput([this] {
                        if (windowClose_) windowClose_();
                    });
                closeAsked = true;
                return true;
            }
            if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                              e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
                // The game hears the window gaining and losing the focus as ACTIVATE / DEACTIVATE.
                auto kind = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED
                                ? platform::FrameBroadcast::Activate
                                : platform::FrameBroadcast::Deactivate;
                rt.postInput([kind, &rt] { rt.broadcasts().broadcast(kind); });
                return true;
            }
            // Input is handled at the start of the next frame, in the order it came.
            SDL_Event copy = e;
            rt.postInput([&window, &sdlInput, &rt, copy] {
                auto v = window.viewportFor(rt.stage().stageWidth(), rt.stage().stageHeight());
                sdlInput.setViewport(v.offsetX, v.offsetY, v.scale, v.windowWidth, v.windowHeight);
                sdlInput.handle(copy);
            });
            return true;
        });
        closeAsked = false;
        if (!open || quit_) break;

        showFrame = false;
        rt.runFrame();
        if (showFrame)
            window.present(rt.lastFrame(), rt.stage().stageWidth(), rt.stage().stageHeight(),
                           rt.stage().color());
        afterFrame(rt);
        if (settings_.frames && framesRun_ >= *settings_.frames) requestQuit();

        // Cap the rate at the stage's frame rate; after a long stall, start afresh.
        deadline += rt.framePeriodMs();
        double now = nowMs();
        if (deadline > now) {
            SDL_Delay(static_cast<std::uint32_t>(std::floor(deadline - now)));
        } else if (now - deadline > 5 * rt.framePeriodMs()) {
            deadline = now;
        }
    }
    return exitCode_;
}

}  // namespace app
