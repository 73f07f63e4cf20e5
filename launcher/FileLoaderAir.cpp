/*
 * Sends a package name that holds a folder separator to a disk read when loadFromFile is on, and
 * any other name to the base loader; the bytes read end in announceStored, or in a failure report
 * and a skip.
 */
#include "launcher/FileLoaderAir.hpp"

#include "platform/assets/PackageFormat.hpp"

namespace launcher {

void FileLoaderAir::startPackageRequest() {
    const std::string& file = currentFile();
    if (!loadFromFile || file.find_first_of("/\\") == std::string::npos) {
        FileLoader::startPackageRequest();
        return;
    }
    const std::string path = file + std::string(platform::package::kExtension);
    // The callbacks hold the loader weakly, so a pending read does not keep it alive, and a result
    // that arrives after its end is dropped.
    std::weak_ptr<FileLoaderAir> weak = std::static_pointer_cast<FileLoaderAir>(shared_from_this());
    readFile(
        path,
        [weak, path](std::string bytes) {
            if (auto self = weak.lock()) self->onFileRead(path, bytes);
        },
        [weak](const std::string& error) {
            if (auto self = weak.lock()) self->onSwfIOErrorAsFile(error);
        });
}

void FileLoaderAir::onFileRead(const std::string& path, const std::string& bytes) {
    std::string error;
    if (!storePackageBytes(bytes, error)) {
        // A damaged download: gone, so that the next start fetches it again.
        deleteIfStored(path);
        onSwfIOErrorAsFile(error);
        return;
    }
    announceStored();
}

void FileLoaderAir::onSwfIOErrorAsFile(const std::string& error) {
    // Keeps the loader alive until skipFailed returns, even if a call here drops the last other
    // owner.
    auto keep = shared_from_this();
    reportFailure(error, "ERROR : FileLoaderAir::onSwfIOErrorAsFile : loading swf ");
    skipFailed();
}

}  // namespace launcher
