#pragma once
// Faults that a test switches on to see how the client copes: the next `count` calls of an action
// (or of any action) get a 503 error page, a 500 error page, an empty body, or a late answer.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server {

class ServerFaults {
  public:
    enum class Kind { Page503, Page500, EmptyBody, Delay };

    struct Fault {
        Kind kind = Kind::Page503;
        std::string action;  // empty: every action
        int count = 1;
        int delayMs = 0;
    };

    static std::optional<Kind> kindOf(const std::string& text);

    void add(Fault fault);
    void clear();
    // The fault that applies to this call of `action`, counted down.
    std::optional<Fault> take(const std::string& action);

    static const char* page503();
    static const char* page500();

  private:
    std::mutex mutex_;
    std::vector<Fault> faults_;
};

}  // namespace server
