#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// One contained error: where it happened (e.g. "EventDispatcher::dispatchEvent enterFrame") and
// the message of the exception.
struct ErrorRecord {
    std::string where;
    std::string message;
};

// The process-wide sink for errors that were caught and contained (a listener that threw, a frame
// script that failed). By default each record is echoed to stderr; the trace overlay and tests can
// add their own sinks.
class ErrorLog {
  public:
    using Sink = std::function<void(const ErrorRecord&)>;

    static void report(std::string_view where, std::string_view message);

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);

    static void setEchoToStderr(bool on);
    static bool echoToStderr();

    // Number of records reported since the program started (or since resetCount()).
    static std::size_t count();
    static void resetCount();
    static const ErrorRecord& last();

    // Adds a sink for the lifetime of the object (handy in tests).
    class ScopedSink {
      public:
        explicit ScopedSink(Sink sink) : id_(ErrorLog::addSink(std::move(sink))) {}
        ~ScopedSink() { ErrorLog::removeSink(id_); }
        ScopedSink(const ScopedSink&) = delete;
        ScopedSink& operator=(const ScopedSink&) = delete;

      private:
        int id_;
    };
};

}  // namespace platform
