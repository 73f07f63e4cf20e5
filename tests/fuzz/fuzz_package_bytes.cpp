// ctest-label: fuzz
// An asset package file as it lies on disk: any bytes are read as a whole package. A package is refused
// with a PackageError or accepted whole: every reference resolved inside it, every frame in range.
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/PackageError.hpp"
#include "tests/fuzz/FuzzCheck.hpp"
#include "tests/fuzz/PackageInvariants.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto pkg = platform::AssetPackage::fromBytes(fuzz::text(data, size), "fuzz.gpk");
        fuzz::checkPackage(*pkg);
    } catch (const platform::PackageError&) {
    }
    return 0;
}
