#pragma once
// The file loader that also reads packages from files of the storage folder, where the downloaded
// packages lie. With loadFromFile (copied at construction from defaultLoadFromFile, which the start-up
// sets once a download is complete), a package whose name holds "/" or "\" is read from that file and
// checked like any package. A storage file that cannot be read is skipped, whatever stopOnError says;
// one that fails its check is deleted (the next start downloads it again) and skipped as well.
#include "launcher/FileLoader.hpp"

namespace launcher {

class FileLoaderAir : public FileLoader {
  public:
    static inline bool defaultLoadFromFile = false;

    FileLoaderAir() : loadFromFile(defaultLoadFromFile) {}

    bool loadFromFile;

  protected:
    void startPackageRequest() override;

  private:
    void onFileRead(const std::string& path, const std::string& bytes);
    void onSwfIOErrorAsFile(const std::string& error);
};

}  // namespace launcher
