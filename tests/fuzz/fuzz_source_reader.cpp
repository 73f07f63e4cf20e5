// ctest-label: fuzz
// The asset generator's reader of art sources (assets/symbols/*.gsym): any text is read and checked as one
// source file. An error is a std::runtime_error naming the file and line; the generator stops with it.
#include <stdexcept>
#include <string>

#include "gen/assetgen/SourceReader.hpp"
#include "tests/fuzz/FuzzCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tools::assetgen::Library lib;
    tools::assetgen::SourceReader reader(lib);
    try {
        reader.readText(std::string(fuzz::text(data, size)), "fuzz.gsym");
    } catch (const std::runtime_error& e) {
        fuzz::check(std::string(e.what()).rfind("fuzz.gsym:", 0) == 0,
                    "a source error names no file and line");
        return 0;
    }
    try {
        reader.validate();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
