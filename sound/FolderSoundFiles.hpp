#pragma once
// The sound files of one folder (the application's asset folder): texts read from it, packages loaded
// into the AssetLibrary and kept by file name. A relative name lies in the folder; an absolute one is
// taken as it stands.
#include <filesystem>
#include <set>

#include "sound/SoundFileSource.hpp"

namespace sound {

class FolderSoundFiles : public SoundFileSource {
  public:
    // Texts larger than this are refused (a configuration is a few kilobytes).
    static constexpr std::uintmax_t kMaxTextBytes = 1u << 20;

    explicit FolderSoundFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<std::string> readText(const std::string& file, std::string& error) override;
    bool isLoaded(const std::string& file) const override { return loaded_.count(file) > 0; }
    bool loadPackage(const std::string& file, std::string& error) override;

  private:
    std::filesystem::path pathOf(const std::string& file) const;
    std::filesystem::path folder_;
    std::set<std::string> loaded_;
};

}  // namespace sound
