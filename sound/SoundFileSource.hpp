#pragma once
// Where the sound manager reads its configuration and loads its packages: the sound layer's view of the
// file loader. Loading here finishes inside the call (the files are local).
#include <optional>
#include <string>

namespace sound {

class SoundFileSource {
  public:
    virtual ~SoundFileSource() = default;
    // The text of a file; none (and `error` set) when it cannot be read.
    virtual std::optional<std::string> readText(const std::string& file, std::string& error) = 0;
    // True when that package file was loaded already (it is kept).
    virtual bool isLoaded(const std::string& file) const = 0;
    // Loads a package file: its sound assets become available by name (AssetLibrary::findSound). False,
    // with `error` set, when it cannot be loaded.
    virtual bool loadPackage(const std::string& file, std::string& error) = 0;
};

}  // namespace sound
