#pragma once
// The built game played in its real window, in a process of its own under a virtual X server
// (xvfb-run), driven by an input script; what it printed and how it ended come back to the test.
// The window draws with SDL's software renderer: the virtual server has no graphics card, and the
// accelerated renderer would load Mesa's software GL driver, which leaks a few bytes and is unloaded
// before the sanitizer's leak check can name it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace test_support {

class WindowProcess {
  public:
    struct Run {
        std::filesystem::path dataDir, script, screenshot, output;
        int windowWidth = 1024, windowHeight = 768;
        std::string screen = "1024x768";  // the virtual server's screen
        long frames = 9000;
        std::string extraArguments;  // more of the program's options, quoted as the shell needs them
    };
    struct Result {
        bool exited = false;  // ended on its own (not by a signal)
        int status = -1;      // its exit status
        std::string output;   // what it printed
    };

    // Whether the virtual X server can be started here.
    static bool available() {
        const char* path = std::getenv("PATH");
        std::istringstream dirs(path ? path : "");
        std::string d;
        while (std::getline(dirs, d, ':'))
            if (!d.empty() && ::access((std::filesystem::path(d) / "xvfb-run").c_str(), X_OK) == 0)
                return true;
        return false;
    }

    static Result play(const Run& run) {
        const std::string galdrun = (std::filesystem::path(GALDRUN_BUILD_DIR) / "app" / "galdrun").string();
        const std::string command =
            "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
            "SDL_FRAMEBUFFER_ACCELERATION=0 xvfb-run -a -s '-screen 0 " +
            run.screen + "x24' '" + galdrun + "' --data-dir '" + run.dataDir.string() + "' --window-size " +
            std::to_string(run.windowWidth) + "x" + std::to_string(run.windowHeight) + " --input-script '" +
            run.script.string() + "' --screenshot '" + run.screenshot.string() + "' --frames " +
            std::to_string(run.frames) + " " + run.extraArguments + " > '" + run.output.string() + "' 2>&1";
        Result r;
        const int status = std::system(command.c_str());
        r.exited = WIFEXITED(status);
        r.status = r.exited ? WEXITSTATUS(status) : -1;
        std::ifstream out(run.output);
        r.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
        return r;
    }
};

}  // namespace test_support
