// ctest-label: sound
#include <gtest/gtest.h>

#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/PackageError.hpp"

namespace {

// Checks how a package reads the sound list of its manifest: a bad list must be refused with an
// error that names the field, and the generated packages must open with the expected number of
// sounds. The helper splices raw JSON in as the value of "sounds", so a case can pass something
// that is not a list at all.
std::string manifestWith(const std::string& sounds) {
    return R"({"format": 1, "package": "sound_test", "width": 2048, "scale": 1, "symbols": [], "sounds": )" +
           sounds + "}";
}

TEST(SoundAssets, AManifestWhoseSoundsAreBadIsRefusedWithTheField) {
    struct Case {
        const char* sounds;
        const char* says;
    };
    for (const Case& c : {Case{R"("Sound_a")", "not a list"},
                          Case{R"([{"name": "Sound_a", "file": "Sound_a.ogg"}])", "does not hold"},
                          Case{R"([{"name": "Sound a", "file": "x.ogg"}])", "bad name"},
                          Case{R"([{"name": "Sound_a", "file": "manifest.json"}])", "does not hold"},
                          Case{R"([{"name": "Sound_a"}])", "file"}}) {
        try {
            // Only manifest text is passed in, without any sound files, so even the well-formed
            // entry for Sound_a.ogg is refused with "does not hold".
            platform::AssetPackage::fromManifest(manifestWith(c.sounds), "sound_test");
            ADD_FAILURE() << c.sounds << " was accepted";
        } catch (const platform::PackageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("sounds"), std::string::npos) << e.what();
        }
    }
}

TEST(SoundAssets, TheGeneratedPackagesHoldASoundForEveryIdOfTheirLibrary) {
    for (const auto& [name, count] : {std::pair{"sound_fxs", 82u}, std::pair{"sound_fxs_low", 82u},
                                      std::pair{"sound_musics", 6u}, std::pair{"sound_musics_low", 6u}}) {
        auto pkg =
            platform::AssetPackage::fromFile(std::string(GALDRUN_BUILD_DIR) + "/assets/" + name + ".gpk");
        EXPECT_EQ(pkg->sounds().size(), count) << name;
        // `name` is a `const char*`, so it is compared through std::string; a plain == would
        // compare addresses instead of text.
        EXPECT_NE(pkg->findSound(name == std::string("sound_fxs") || name == std::string("sound_fxs_low")
                                     ? "Sound_clickbtn"
                                     : "Sound_theme_lava"),
                  nullptr)
            << name;
    }
}

}  // namespace
