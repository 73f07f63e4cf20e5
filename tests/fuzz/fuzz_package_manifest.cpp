// ctest-label: fuzz
// A package whose container is sound (index, digests, files) and whose manifest is the fuzzed bytes, built
// as the asset tests build theirs; it carries one small PNG image ("img.png") that manifests may place.
#include <cairo.h>

#include "platform/assets/PackageError.hpp"
#include "tests/fuzz/FuzzCheck.hpp"
#include "tests/fuzz/PackageInvariants.hpp"
#include "tests/support/AssetTestSupport.hpp"

namespace {

// A 3 x 2 image with transparent and opaque pixels.
std::string smallPng() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0.2, 0.6, 1.0, 0.5);
    cairo_rectangle(cr, 0, 0, 2, 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* bytes, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(s);
    return png;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string png = smallPng();
    const std::string bytes =
        assets_test::makePackage("fz", std::string(fuzz::text(data, size)), {{"img.png", png}});
    try {
        const auto pkg = platform::AssetPackage::fromBytes(bytes, "fz.gpk", "fz");
        fuzz::checkPackage(*pkg);
    } catch (const platform::PackageError&) {
    }
    return 0;
}
