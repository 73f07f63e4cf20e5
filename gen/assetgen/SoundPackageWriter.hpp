#pragma once
// Writes the sound packages that the sound configuration names: for every library its high-quality and
// low-quality package, each holding one OGG Vorbis file per sound id of the library (asset "Sound" + id),
// made by the synthesiser and encoded with libsndfile.
#include <filesystem>
#include <string>

namespace tools::assetgen {

class SoundPackageWriter {
  public:
    struct Quality {
        int rate;
        double vbr;  // libsndfile's VBR quality, 0 (smallest) to 1 (best)
    };
    static constexpr Quality kHifi{44100, 0.4};
    static constexpr Quality kLofi{22050, 0.1};

    // Reads the configuration and writes its packages into outDir; returns the number of packages written.
    // Throws std::runtime_error naming the file or the id at fault.
    static int writeAll(const std::filesystem::path& configFile, const std::filesystem::path& outDir);
    // One sound encoded as OGG Vorbis.
    static std::string encodeOgg(const std::string& soundId, const Quality& q);
};

}  // namespace tools::assetgen
