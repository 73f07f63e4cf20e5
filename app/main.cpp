/*
 * Turns the command line into hooks on one application object and then runs it. Start hooks build
 * what the stage shows: a demo scene, a contact sheet or the game with its optional developer
 * drivers; frame hooks then drive scripts, matches, reports and screenshots. The hooks refer to
 * locals of main, which therefore have to live until run() returns. The exit status tells the
 * outcomes apart: 2 for a bad command line, 3 for a failed input script, 4 for a stopped start-up,
 * and 1 or the error's own code for an exception.
 */
#include "app/App.hpp"
#include "app/BrastelAndroid.hpp"
#include "app/BrastelLauncher.hpp"
#include "app/CommandLine.hpp"
#include "app/DesktopWindow.hpp"
#include "app/DevMatchClient.hpp"
#include "app/InputScript.hpp"
#include "app/MapStarter.hpp"
#include "app/RendererDemoScene.hpp"
#include "app/ReplayDemo.hpp"
#include "brast/game/AGameContent.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/gui/APopup.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/multiplayer/MultiReplayMgr.hpp"
#include "brast/parseid/ContactSheet.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/FatalError.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/HeapPages.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/FontRegistry.hpp"
#include "tools/system/AppFolders.hpp"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// The exit status of a run whose start-up stopped on its error screen (a missing file, a full storage).
constexpr int kStartupStoppedStatus = 4;

// An entry that is gone, or that has no launcher yet, counts as not stopped.
bool startupStopped(const std::weak_ptr<app::BrastelAndroid>& entry) {
    auto shown = entry.lock();
    auto* launcher = shown ? shown->launcher() : nullptr;
    return launcher && !launcher->errorText().empty();
}

// Where the game stands, for the scripted input's waits: the flow's screen ("map" while a map is played,
// "map+wave" while one of its waves runs), then "+wait" while the wait popup shows or "+popup" while another
// popup is open; "starting" before the flow exists.
std::string gameState(const std::weak_ptr<app::BrastelAndroid>& entry) {
    // The error text is tested before the flow, so a stopped start-up reads "stopped" with no
    // suffix, whether or not a flow exists.
    auto shown = entry.lock();
    auto* launcher = shown ? shown->launcher() : nullptr;
    if (launcher && !launcher->errorText().empty()) return "stopped";
    auto* flow = launcher ? launcher->flow() : nullptr;
    if (!flow) return "starting";
    std::string state = flow->currentScreenName();
    // Until the game content reports ready, the flow's own screen name stands, so a script waiting
    // for "map" does not act on a half-loaded one.
    if (flow->currentGame() && brast::game::AGameContent::getCurrent() &&
        brast::game::AGameContent::getCurrent()->gameReady())
        state = brast::lvld::Wave::isWaveRunning() ? "map+wave" : "map";
    // A replay is looked for only when no wave runs, so "map+wave" wins over "map+replay".
    if (state == "map") {
        const auto& battle = brast::game::AGameContent::getCurrent()->battle();
        if (battle && brast::multiplayer::MultiReplayMgr::runningOn(*battle)) state = "map+replay";
    }
    // At most one suffix is added and the wait popup goes first: a wave with both kinds open gives
    // "map+wave+wait". The wait object may exist without showing, hence the tests for stage and
    // visibility.
    if (auto wait = launcher->waits().get(); wait && wait->stage() && wait->visible()) return state + "+wait";
    if (brast::gui::APopup::topOpen()) return state + "+popup";
    return state;
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before any settings, window or files exist, so a restart has nothing to undo.
    platform::HeapPages::restartWithHugePagesIfUseful(argv);
    app::AppSettings settings;
    app::CommandLine commandLine;
    // Extra options have to be registered before parse(); their values are read back from
    // settings.extra under these same names, so a renamed option must be renamed in its lookup
    // too.
    commandLine.addExtraOption("screenshot", "FILE",
                               "after the last frame, write the stage as a PNG file (with --input-script: "
                               "the window's picture at its shot steps)");
    commandLine.addExtraOption("scene", "NAME", "show a built-in scene instead of the game (render-demo)");
    commandLine.addExtraOption("replay-demo", "FILE",
                               "show the wave replay of a wave record file over the first map played");
    commandLine.addExtraOption("contact-sheet", "W",
                               "show the art symbols of the asset version W (e.g. 1024)");
    commandLine.addExtraOption("dev-match", "URL,NAME[,BUY[,QUIT]][,visible]",
                               "developer: play one online match by script against the game server at the "
                               "gateway URL, as NAME, buying BUY monsters a wave; prints the result");
    switch (commandLine.parse(argc, argv, settings)) {
        case app::CommandLine::Result::Help:
            std::fputs(commandLine.usage().c_str(), stdout);
            return 0;
        case app::CommandLine::Result::Error:
            std::fprintf(stderr, "galdrun: %s\n%s", commandLine.error().c_str(), commandLine.usage().c_str());
            return 2;
        case app::CommandLine::Result::Run:
            break;
    }
    try {
        // Built inside the try, so a failure while constructing it is reported and turned into an
        // exit status like one from run().
        app::App application(settings);
        // The game's fonts shipped in the application folder, when one is given.
        if (!settings.appDir.empty()) platform::FontRegistry::gI().loadFontDir(settings.appDir + "/fonts");
        if (auto scene = settings.extra.find("scene"); scene != settings.extra.end()) {
            application.addStartHook([name = scene->second](platform::Runtime& rt, const app::AppSettings&) {
                // The name is checked only when the hook runs, not while the command line is
                // parsed.
                if (name != "render-demo") throw std::invalid_argument("unknown scene \"" + name + "\"");
                // The scene is scaled by the stage width over 512, so a stage 1024 wide gives a
                // factor of 2.
                rt.stage().addChild(app::RendererDemoScene::build(rt.stage().stageWidth() / 512.0));
            });
        }
        if (auto sheet = settings.extra.find("contact-sheet"); sheet != settings.extra.end()) {
            application.addStartHook([text = sheet->second](platform::Runtime& rt, const app::AppSettings&) {
                int width = 0;
                try {
                    // stoi throws on text without leading digits and on overflow, and both become
                    // the message below. It ignores what follows the digits, so "1024px" is taken
                    // as 1024.
                    width = std::stoi(text);
                } catch (const std::exception&) {
                    throw std::invalid_argument("--contact-sheet needs a width such as 1024, not \"" + text +
                                                "\"");
                }
                // Errors gathered while building are printed but do not end the run; the sheet
                // stays up with what could be placed.
                std::vector<std::string> errors;
                rt.stage().setColor(brast::parseid::ContactSheet::BACKGROUND);
                brast::parseid::ContactSheet::build(
                    rt.stage(), tools::system::AppFolders::applicationFolder(), width, &errors);
                for (const auto& e : errors) std::fprintf(stderr, "galdrun: %s\n", e.c_str());
            });
        }
        // Either display option replaces the game altogether. The replay demo, the input script
        // and the developer match are set up inside this hook, so they have no effect beside those
        // options.
        if (!settings.extra.count("scene") && !settings.extra.count("contact-sheet")) {
            // The game: its entry object on the stage runs the start-up and then the application flow.
            application.addStartHook([&application](platform::Runtime& rt, const app::AppSettings& s) {
                // A seed given on the command line makes every battle of the run the same again.
                if (s.seedGiven) app::MapStarter::fixedSeed = s.seed;
                app::BrastelAndroid::Options options;
                options.withWindow = !s.headless;
                // The quit action is needed to build the entry, yet has to look at that entry
                // later. This shared holder bridges the gap: it starts empty and is filled right
                // after make(). It holds a weak pointer, so the entry does not keep itself alive
                // through its own options.
                auto shownEntry = std::make_shared<std::weak_ptr<app::BrastelAndroid>>();
                // Leaving from the error screen ends with the start-up status; in every other
                // case, including an entry that does not exist yet, it is an ordinary quit.
                auto quit = [&application, shownEntry] {
                    if (startupStopped(*shownEntry))
                        application.requestExit(kStartupStoppedStatus);
                    else
                        application.requestQuit();
                };
                options.quit = quit;
                auto entry = app::BrastelAndroid::make(std::move(options));
                *shownEntry = entry;
                // The holder is already filled and the entry is on the stage before begin(), so a
                // quit asked for during the start-up finds the right entry.
                rt.stage().addChild(entry);
                entry->begin();
                application.keepAlive(entry);
                // Closing the window asks the player first, once the game can ask.
                application.setWindowCloseHandler([quit, e = std::weak_ptr<app::BrastelAndroid>(entry)] {
                    auto shown = e.lock();
                    auto* flow = shown && shown->launcher() ? shown->launcher()->flow() : nullptr;
                    // Without a flow there is nobody to ask, as during loading or on the error
                    // screen, so the window closes through the same quit action and keeps its
                    // status.
                    if (flow)
                        flow->confirmQuit();
                    else
                        quit();
                });
                if (auto demo = s.extra.find("replay-demo"); demo != s.extra.end()) {
                    // The hook's copy of the shared pointer is what keeps the demo alive from
                    // frame to frame.
                    auto replay = std::make_shared<app::ReplayDemo>(demo->second);
                    application.addFrameStartHook([replay](platform::Runtime&) { replay->onFrame(); });
                }
                if (!s.inputScript.empty()) {
                    auto script = std::make_shared<app::InputScript>(app::InputScript::load(s.inputScript));
                    application.addFrameStartHook(
                        [&application, script,
                         e = std::weak_ptr<app::BrastelAndroid>(entry)](platform::Runtime&) {
                            // The window is fetched anew each frame and the script stands still
                            // while there is none. The actions below capture this raw pointer, so
                            // they are rebuilt every frame and not kept.
                            auto* window = application.window();
                            if (!window) return;
                            app::InputScript::Actions actions;
                            actions.mouse = [window](app::InputScript::Kind kind, int x, int y) {
                                using K = app::InputScript::Kind;
                                using M = app::DesktopWindow::Mouse;
                                window->pushMouse(kind == K::Press     ? M::Press
                                                  : kind == K::Release ? M::Release
                                                                       : M::Move,
                                                  x, y);
                            };
                            actions.close = [window] { window->pushClose(); };
                            actions.type = [window](const std::string& keys) {
                                // The cast keeps bytes above 127 from turning into negative key
                                // codes where char is signed.
                                for (const char c : keys) window->pushKey(static_cast<unsigned char>(c));
                                window->pushKey('\r');  // SDL's Return key
                            };
                            actions.exit = [&application] { application.requestQuit(); };
                            actions.shot = [window, &application](const std::string& name) {
                                // Without --screenshot there is no file name to derive from, so a
                                // shot step passes without effect.
                                auto shot = application.settings().extra.find("screenshot");
                                if (shot == application.settings().extra.end()) return;
                                // The picture is taken from the next frame presented, not at the
                                // moment of the step.
                                window->captureNextFrame(app::InputScript::shotFile(shot->second, name));
                            };
                            actions.state = [e] { return gameState(e); };
                            actions.presents = [window] { return window->presents(); };
                            // A returned text means that the script has failed; an empty result
                            // lets it go on with the next frame.
                            if (auto failed = script->frame(actions)) {
                                std::fprintf(stderr, "galdrun: %s\n", failed->c_str());
                                application.requestExit(3);
                            }
                        });
                }
                if (auto dev = s.extra.find("dev-match"); dev != s.extra.end()) {
                    std::string error;
                    auto plan = app::DevMatchClient::parse(dev->second, error);
                    // On a malformed value parse() returns no plan and leaves its reason in error.
                    if (!plan) throw std::invalid_argument(error);
                    // The client receives a function and not the flow itself, because the flow
                    // does not exist yet at this point; the function gives null until the launcher
                    // has one.
                    auto client = std::make_shared<app::DevMatchClient>(
                        *plan, s.seed,
                        [e = std::weak_ptr<app::BrastelAndroid>(entry)]() -> brast::game::AppFlowMgr* {
                            auto shown = e.lock();
                            return shown && shown->launcher() ? shown->launcher()->flow() : nullptr;
                        },
                        [&application](int status) { application.requestExit(status); });
                    // This is the owning reference; the hook below holds a weak one and does
                    // nothing once the client is gone.
                    application.keepAlive(client);
                    application.addAfterFrameHook([&application, weak = std::weak_ptr<app::DevMatchClient>(
                                                                     client)](platform::Runtime& runtime) {
                        auto c = weak.lock();
                        if (!c) return;
                        // The client acts first, so the pacing decision below already reflects
                        // this frame. The pause turns the frame period into whole microseconds: a
                        // period of 40 ms sleeps 40000.
                        c->frame();
                        // Headless, the game's clock keeps the server's pace except while a wave runs.
                        if (c->paced() && application.settings().headless)
                            std::this_thread::sleep_for(
                                std::chrono::microseconds(static_cast<long>(runtime.framePeriodMs() * 1000)));
                    });
                }
                // Needs a frame limit, since without one there is no last frame to report on.
                if (s.headless && s.frames) {
                    // A headless run tells where the game stands after its last frame (tests, bots).
                    application.addAfterFrameHook(
                        [&application, e = std::weak_ptr<app::BrastelAndroid>(entry)](platform::Runtime&) {
                            // The hook runs after every frame, and the exact match makes it print
                            // once: with a limit of 100, frames 1 to 99 return here.
                            if (application.framesRun() != *application.settings().frames) return;
                            auto shown = e.lock();
                            auto* launcher = shown ? shown->launcher() : nullptr;
                            if (launcher && !launcher->errorText().empty()) {
                                std::printf("galdrun: start-up stopped: %s\n", launcher->errorText().c_str());
                                // This path does not pass through the quit action, so it sets the
                                // start-up status itself.
                                application.requestExit(kStartupStoppedStatus);
                            } else if (auto* flow = launcher ? launcher->flow() : nullptr) {
                                std::printf("galdrun: screen %s\n", flow->currentScreenName().c_str());
                            } else {
                                std::printf("galdrun: starting\n");
                            }
                        });
                }
            });
        }
        // Declared outside the if because the hook keeps a reference to it and uses it during
        // run().
        platform::Renderer shotRenderer;
        // In a window with an input script, the script's shot steps take the pictures, so this
        // hook is left out.
        if (auto shot = settings.extra.find("screenshot");
            shot != settings.extra.end() && (settings.headless || settings.inputScript.empty())) {
            application.addAfterFrameHook(
                [&application, &shotRenderer, file = shot->second](platform::Runtime& rt) {
                    const auto& frames = application.settings().frames;
                    // With a frame limit the picture waits for the last frame; without one the
                    // first frame is written and the program then quits.
                    if (frames && application.framesRun() < *frames) return;
                    shotRenderer.renderStage(rt.stage());
                    if (!shotRenderer.writePng(file))
                        throw std::runtime_error("cannot write the screenshot " + file);
                    if (!frames) application.requestQuit();
                });
        }
        // Tested before run(), so the refused combination plays no frame and ends with status 1
        // through the handler below.
        if (!settings.inputScript.empty() && settings.headless)
            throw std::invalid_argument("--input-script plays in the window: it cannot go with --headless");
        return application.run();
    } catch (const platform::FatalError& e) {
        std::fprintf(stderr, "galdrun: fatal error: %s\n", e.what());
        // An exit code of 0 is replaced by 1, so a fatal error never looks like success to the
        // caller.
        return e.exitCode() != 0 ? e.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "galdrun: %s\n", e.what());
        return 1;
    }
}
