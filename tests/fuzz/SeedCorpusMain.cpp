// ctest-label: fuzz
// The driver of the fuzz targets where libFuzzer is not at hand (gcc builds): runs the target once over
// every file of the corpus folders (or single files) named on the command line, in name order, so that the
// seed corpus is exercised as a plain test. Files named "crash-*" reproduce findings that are not mended
// yet and are left out. A finding aborts the program, which fails the test.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path p(argv[i]);
        if (fs::is_directory(p)) {
            for (const auto& e : fs::directory_iterator(p))
                if (e.is_regular_file()) inputs.push_back(e.path());
        } else if (fs::is_regular_file(p)) {
            inputs.push_back(p);
        } else {
            std::fprintf(stderr, "%s: no such corpus file or folder\n", argv[i]);
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    int ran = 0;
    for (const auto& p : inputs) {
        if (p.filename().string().rfind("crash-", 0) == 0) continue;
        std::ifstream in(p, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "%s: cannot be read\n", p.string().c_str());
            return 2;
        }
        // A buffer of exactly the input's size, so that a sanitizer build sees any read past its end.
        auto copy = std::make_unique<std::uint8_t[]>(bytes.size() + (bytes.empty() ? 1 : 0));
        std::copy(bytes.begin(), bytes.end(), copy.get());
        std::fprintf(stderr, "running %s (%zu bytes)\n", p.filename().string().c_str(), bytes.size());
        LLVMFuzzerTestOneInput(copy.get(), bytes.size());
        ++ran;
    }
    if (ran == 0) {
        std::fprintf(stderr, "no seed input to run\n");
        return 2;
    }
    std::fprintf(stderr, "%d inputs ran clean\n", ran);
    return 0;
}
