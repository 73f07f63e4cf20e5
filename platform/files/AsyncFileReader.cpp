/*
 * Moves file reads to one worker thread and brings the answers back through two queues. read()
 * stores the callback and queues a job, work() turns jobs into results, and pump() matches results
 * to callbacks by id. mutex_ guards queue_, done_ and quit_; the callback map, the id counter and
 * the frame listener have no lock and belong to the thread that calls read(), cancel() and pump().
 */
#include "platform/files/AsyncFileReader.hpp"

#include <vector>

#include "platform/files/PrivateFiles.hpp"
#include "platform/files/UnreadableFileError.hpp"

namespace platform {

AsyncFileReader::AsyncFileReader() {
    framePump_ = makeListener([this](Event&) { pump(); });
    // Started in the body, once all members exist, because work() uses the mutex, the queues and
    // the condition variables straight away.
    worker_ = std::thread([this] { work(); });
}

AsyncFileReader::~AsyncFileReader() {
    {
        // quit_ is set under the lock so that the worker cannot miss it between testing its
        // condition and going to sleep. The join below must come before the members are destroyed,
        // since work() still uses them.
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
    watchFrames(false);
}

void AsyncFileReader::watchFrames(bool on) {
    if (on == watching_) return;
    watching_ = on;
    if (on) {
        addEventListener(Event::ENTER_FRAME, framePump_);
    } else {
        removeEventListener(Event::ENTER_FRAME, framePump_);
    }
}

AsyncFileReader::RequestId AsyncFileReader::read(std::filesystem::path file, std::size_t maxBytes,
                                                 Callback onDone) {
    RequestId id = nextId_++;
    callbacks_.emplace(id, std::move(onDone));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Job{id, std::move(file), maxBytes});
    }
    wake_.notify_one();
    watchFrames(true);
    return id;
}

// The job itself is not taken back: a queued file is still read, and pump() discards the result
// when it finds no callback for the id.
bool AsyncFileReader::cancel(RequestId id) {
    bool known = callbacks_.erase(id) != 0;
    if (callbacks_.empty()) watchFrames(false);
    return known;
}

std::size_t AsyncFileReader::pendingCount() const {
    return callbacks_.size();
}

void AsyncFileReader::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
            if (quit_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        Result result;
        result.id = job.id;
        result.file = job.file;
        // A failure has to become an error text here, because an exception that left the thread
        // function would end the program.
        try {
            auto bytes = PrivateFiles::read(job.file, job.maxBytes);
            if (!bytes) {
                result.errorText = "no such file: " + job.file.string();
            } else if (bytes->size() > job.maxBytes) {
                result.errorText =
                    job.file.string() + " is larger than " + std::to_string(job.maxBytes) + " bytes";
            } else {
                result.ok = true;
                result.bytes = std::move(*bytes);
            }
        } catch (const UnreadableFileError& e) {
            result.errorText = "cannot read " + e.file().string();
        } catch (const std::exception& e) {
            result.errorText = "cannot read " + job.file.string() + ": " + e.what();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_.push_back(std::move(result));
        }
        answered_.notify_all();
    }
}

bool AsyncFileReader::waitForAnswer(std::chrono::milliseconds limit) {
    if (callbacks_.empty()) return false;
    std::unique_lock<std::mutex> lock(mutex_);
    return answered_.wait_for(lock, limit, [this] { return !done_.empty(); });
}

std::size_t AsyncFileReader::pump() {
    std::size_t ran = 0;
    for (;;) {
        // One at a time, so that the results after a callback that throws stay for the next pump.
        Result r;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (done_.empty()) break;
            r = std::move(done_.front());
            done_.pop_front();
        }
        auto it = callbacks_.find(r.id);
        if (it == callbacks_.end()) continue;  // cancelled
        // Taken out of the map before the call, so the callback may itself call read() or
        // cancel(), and one that throws is not run again.
        Callback cb = std::move(it->second);
        callbacks_.erase(it);
        ++ran;
        if (cb) cb(r);
    }
    watchFrames(!callbacks_.empty());
    return ran;
}

}  // namespace platform
