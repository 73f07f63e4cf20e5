/*
 * Keeps a mutex-guarded list of pending faults and hands them out call by call. add() queues a
 * fault, take() spends one use of the first that fits, in the order they were added, and clear()
 * drops what is left. The two page functions hold the HTML bodies of the error kinds.
 */
#include "server/ServerFaults.hpp"

namespace server {

std::optional<ServerFaults::Kind> ServerFaults::kindOf(const std::string& text) {
    if (text == "503") return Kind::Page503;
    if (text == "500") return Kind::Page500;
    if (text == "empty") return Kind::EmptyBody;
    if (text == "delay") return Kind::Delay;
    return std::nullopt;
}

void ServerFaults::add(Fault fault) {
    std::lock_guard lock(mutex_);
    // take() relies on each entry having at least one use left.
    if (fault.count > 0) faults_.push_back(std::move(fault));
}

void ServerFaults::clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<ServerFaults::Fault> ServerFaults::take(const std::string& action) {
    std::lock_guard lock(mutex_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!it->action.empty() && it->action != action) continue;
        // Copied before the erase, which would invalidate the entry. With count 2, the first call
        // leaves 1 and the second removes the entry.
        Fault f = *it;
        if (--it->count <= 0) faults_.erase(it);
        return f;
    }
    return std::nullopt;
}

const char* ServerFaults::page503() {
    return "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html><head>\n<title>503 Service "
           "Temporarily "
           "Unavailable</title>\n</head><body>\n<h1>Service Temporarily Unavailable</h1>\n</body></html>\n";
}

const char* ServerFaults::page500() {
    return "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html><head>\n<title>500 Internal Server "
           "Error</title>\n</head><body>\n<h1>Internal Server Error</h1>\n</body></html>\n";
}

}  // namespace server
