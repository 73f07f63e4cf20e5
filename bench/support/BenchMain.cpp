// The benchmarks' entry: the game's start-up choice of heap pages first, so they measure the program as
// it runs, then Google Benchmark's own main.
#include "platform/runtime/HeapPages.hpp"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    platform::HeapPages::restartWithHugePagesIfUseful(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
