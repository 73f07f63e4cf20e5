#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// A number never handed out twice in a run. Caches key on it where an address could be reused by a
// new object after the old one died.
inline std::uint64_t nextSerialNumber() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

}  // namespace platform
