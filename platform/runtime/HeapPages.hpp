#pragma once

#include <optional>
#include <string>

namespace platform {

// Huge pages for the program's heap.
//
// A battle's crowd is a great many small objects (a walking monster with its clips is about 40 KB of
// heap), and each tick reads a few lines from each. With 4 KiB pages a crowd of thousands spans far more
// pages than the processor keeps translations for, so nearly every monster's tick waits on page-table
// walks on top of its cache misses. glibc backs its heap with transparent huge pages when its tunable
// glibc.malloc.hugetlb=1 is set at start (it then asks the kernel for them on each heap growth, which
// the kernel's usual "madvise" mode grants); a tunable is read only when a program starts, so the
// program starts itself again with it, once, before anything else.
class HeapPages {
  public:
    HeapPages() = delete;

    // What decides it, read from the environment and the kernel's setting.
    struct Conditions {
        std::optional<std::string> tunables;  // GLIBC_TUNABLES, when set
        std::string preload;                  // LD_PRELOAD
        std::string thpMode;                  // /sys/kernel/mm/transparent_hugepage/enabled
    };

    // The GLIBC_TUNABLES value to start again with, or none when starting again would change nothing or
    // is not wanted: the kernel gives huge pages to every heap already ("always") or to none ("never",
    // or no such setting); the tunables already name the heap's pages (the user's choice, 0 included,
    // and the mark of a program started again); the program runs under valgrind, which would lose it.
    static std::optional<std::string> tunablesToRestartWith(const Conditions& conditions);

    // Starts the program again (same executable, arguments and folder) with the tunable when
    // tunablesToRestartWith gives one; returns when it does not, when the program is built with a
    // sanitizer (its own allocator), or when starting again fails. Call first thing in main.
    static void restartWithHugePagesIfUseful(char** argv);
};

}  // namespace platform
