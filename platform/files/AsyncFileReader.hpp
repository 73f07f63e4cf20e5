#pragma once
// Reads files off the main thread and hands their bytes back between frames. A worker thread reads
// the files in the order asked; pump(), which the reader runs on every ENTER_FRAME of the runtime while
// it has work (or the owner calls itself), runs the callbacks on the main thread. No callback ever runs
// inside read(), nor on the worker.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"

namespace platform {

class AsyncFileReader : public EventDispatcher {
  public:
    using RequestId = std::uint64_t;

    struct Result {
        RequestId id = 0;
        std::filesystem::path file;
        bool ok = false;
        std::string bytes;
        // Why the file could not be read ("no such file", "cannot read ...", "larger than N bytes").
        std::string errorText;
    };
    using Callback = std::function<void(const Result&)>;

    AsyncFileReader();
    // Waits for the file being read, if any; callbacks not yet run are dropped.
    ~AsyncFileReader() override;
    AsyncFileReader(const AsyncFileReader&) = delete;
    AsyncFileReader& operator=(const AsyncFileReader&) = delete;

    // Queues `file`; a file above maxBytes is an error, not read past that size.
    RequestId read(std::filesystem::path file, std::size_t maxBytes, Callback onDone);
    // Drops a request whose callback has not run; false when unknown.
    bool cancel(RequestId id);

    // Runs the callbacks of the files read so far; returns how many ran.
    std::size_t pump();
    std::size_t pendingCount() const;
    // Blocks until a file asked for has been read (its callback can run at the next pump) or nothing is
    // pending, at most `limit`; true when something can be pumped. Headless runs call it between frames,
    // so that a run of N frames reads its files at the same frames whatever the disk's speed.
    bool waitForAnswer(std::chrono::milliseconds limit);
    bool idle() const { return pendingCount() == 0; }

  private:
    struct Job {
        RequestId id;
        std::filesystem::path file;
        std::size_t maxBytes;
    };
    void work();
    void watchFrames(bool on);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable answered_;
    std::deque<Job> queue_;
    std::deque<Result> done_;
    bool quit_ = false;
    std::thread worker_;
    // Main thread only.
    std::map<RequestId, Callback> callbacks_;
    RequestId nextId_ = 1;
    Listener framePump_;
    bool watching_ = false;
};

}  // namespace platform
