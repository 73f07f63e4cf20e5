/*
 * Decides from the environment and the kernel's huge page mode whether a restart would help, then
 * replaces the running process with itself under a changed GLIBC_TUNABLES. The decision is kept
 * apart from the system calls and depends only on the Conditions passed in. A successful restart
 * never returns to the caller.
 */
#include "platform/runtime/HeapPages.hpp"

#include "platform/runtime/SanitizedHeap.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace platform {

namespace {

constexpr const char* kTunable = "glibc.malloc.hugetlb";

// A file that can't be opened gives an empty string, which holds no "[madvise]" and so leads to no
// restart.
std::string readSmallFile(const char* path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<std::string> HeapPages::tunablesToRestartWith(const Conditions& conditions) {
    // The kernel's setting lists its modes with the one in force in brackets.
    if (conditions.thpMode.find("[madvise]") == std::string::npos) return std::nullopt;
    if (conditions.preload.find("vgpreload") != std::string::npos) return std::nullopt;
    const std::string own = std::string(kTunable) + "=1";
    if (!conditions.tunables || conditions.tunables->empty()) return own;
    // This stops an endless chain of restarts, since the restarted program finds the name it added
    // itself.
    if (conditions.tunables->find(kTunable) != std::string::npos) return std::nullopt;
    // Tunables are separated by colons: "a=1" becomes "a=1:glibc.malloc.hugetlb=1".
    return *conditions.tunables + ":" + own;
}

void HeapPages::restartWithHugePagesIfUseful(char** argv) {
#if defined(__linux__) && defined(__GLIBC__)
    if (kSanitizedHeap || argv == nullptr || argv[0] == nullptr) return;
    Conditions conditions;
    if (const char* t = std::getenv("GLIBC_TUNABLES")) conditions.tunables = t;
    if (const char* p = std::getenv("LD_PRELOAD")) conditions.preload = p;
    conditions.thpMode = readSmallFile("/sys/kernel/mm/transparent_hugepage/enabled");
    const auto tunables = tunablesToRestartWith(conditions);
    if (!tunables) return;
    // execv passes on the current environment, so the variable has to be set before it.
    if (setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Not started again: go on as we are, with the environment as it was.
    if (conditions.tunables)
        setenv("GLIBC_TUNABLES", conditions.tunables->c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
#else
    (void)argv;
#endif
}

}  // namespace platform
