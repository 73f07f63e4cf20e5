/*
 * Starts the game as a child process and follows it from outside, through its process id and its
 * output file. The constructor forks and returns at once; callers then poll with waitFor() for a
 * text or with wait() for the end, and read the exit status and result line afterwards. A positive
 * pid_ means a child not yet reaped.
 */
#pragma once
// One game process playing an online match by script (galdrun --headless --dev-match PLAN), its output
// kept in a file of the folder given; killed when it goes.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class DevMatchProcess {
  public:
    DevMatchProcess(const std::filesystem::path& dir, const std::string& plan, std::uint64_t seed = 1)
        : out_(dir / "out.txt") {
        // Creates dir as well, which the child needs to open its output file.
        std::filesystem::create_directories(dir / "data");
        const std::string galdrun = (std::filesystem::path(GALDRUN_BUILD_DIR) / "app" / "galdrun").string();
        std::vector<std::string> args = {
            galdrun,  "--headless",         "--frames",    "200000", "--data-dir", (dir / "data").string(),
            "--seed", std::to_string(seed), "--dev-match", plan};
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // Both streams share one descriptor and so one file offset; neither overwrites the
            // other.
            dup2(fd, 1);
            dup2(fd, 2);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails; _exit skips the exit handlers and stream buffers
            // copied from the parent.
            _exit(127);
        }
    }
    ~DevMatchProcess() { kill(); }
    DevMatchProcess(const DevMatchProcess&) = delete;
    DevMatchProcess& operator=(const DevMatchProcess&) = delete;

    // Waits for the end (true) or the time-out (false, the process is then killed).
    bool wait(int seconds = 150) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
            int status = 0;
            // WNOHANG makes waitpid return 0 while the child runs. Once reaped, its id may be
            // reused, so pid_ is cleared.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
                pid_ = -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill();
        return false;
    }
    // Waits until the output holds the text.
    bool waitFor(const std::string& text, int seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // Text written before the call counts too. A time-out here leaves the process running,
        // unlike in wait().
        while (std::chrono::steady_clock::now() < end) {
            if (output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        // Reaps the killed child, so no zombie stays behind.
        waitpid(pid_, &status_, 0);
        pid_ = -1;
    }
    // A child ended by a signal, as kill() does, gives -1.
    int exitStatus() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
    std::string output() const {
        std::ifstream in(out_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The result line's parts: (result, mid, endResult); empty without one.
    std::vector<std::string> result() const {
        std::smatch m;
        // The match holds iterators into this string, so it needs a name and must outlive m.
        const std::string text = output();
        static const std::regex line("galdrun: match ended (\\w+) mid (\\d+) endResult (\\w+)");
        if (!std::regex_search(text, m, line)) return {};
        return {m[1], m[2], m[3]};
    }

  private:
    std::filesystem::path out_;
    pid_t pid_ = -1;
    int status_ = 0;
};

}  // namespace test_support
