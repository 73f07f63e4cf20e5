// ctest-label: perf
#include "platform/runtime/HeapPages.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::HeapPages;

namespace {

// Feeds HeapPages one set of conditions per table row and compares its answer: the tunables string
// to start again with, or no value to carry on as is. A row holds the tunables already set, the
// preloaded libraries and the kernel's setting text, whose square brackets mark the mode in force.
const std::string kMadvise = "always [madvise] never\n";

struct Case {
    const char* what;
    HeapPages::Conditions conditions;
    // No value means no restart. A tunables string that already names hugetlb, as 0 or as 1, gives
    // no value, which keeps a restarted process from restarting forever.
    std::optional<std::string> restartWith;
};

}  // namespace

TEST(HeapPages, StartsAgainOnlyWhenTheHeapWouldGetHugePagesThatWay) {
    const Case cases[] = {
        {"kernel grants on request, nothing set", {std::nullopt, "", kMadvise}, "glibc.malloc.hugetlb=1"},
        {"set but empty", {std::string(), "", kMadvise}, "glibc.malloc.hugetlb=1"},
        {"other tunables are kept",
         {std::string("glibc.malloc.arena_max=2"), "", kMadvise},
         "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        {"the user turned it off", {std::string("glibc.malloc.hugetlb=0"), "", kMadvise}, std::nullopt},
        {"already started again",
         {std::string("glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"), "", kMadvise},
         std::nullopt},
        {"every heap has them already", {std::nullopt, "", "[always] madvise never\n"}, std::nullopt},
        {"the kernel gives none", {std::nullopt, "", "always madvise [never]\n"}, std::nullopt},
        {"no such kernel setting", {std::nullopt, "", ""}, std::nullopt},
        {"under valgrind",
         {std::nullopt, "/usr/libexec/valgrind/vgpreload_core-amd64-linux.so", kMadvise},
         std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeapPages::tunablesToRestartWith(c.conditions), c.restartWith) << c.what;
}
