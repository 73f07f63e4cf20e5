#pragma once

#include <filesystem>

namespace platform {

// Where the running program finds the data it ships with, from the program's own location (so no
// path of the machine that built it is kept in the binary):
//  - installed: <prefix>/bin/galdrun reads <prefix>/share/galdrun;
//  - in a build tree: the assets folder the build fills (<build>/assets, marked by the generator's
//    ".generated" stamp), next to the program (tests, benchmarks) or one folder up (<build>/app/galdrun).
class InstallFolders {
  public:
    InstallFolders() = delete;

    // The folder of the running executable (from /proc/self/exe); the current folder when unknown.
    static std::filesystem::path executableFolder();

    // The shipped data folder as described above, looked up from `exeFolder`. When none of the
    // layouts is there, the installed one (<exeFolder>/../share/galdrun), so messages name it.
    static std::filesystem::path dataFolderFor(const std::filesystem::path& exeFolder);

    // dataFolderFor(executableFolder()), found once.
    static const std::filesystem::path& dataFolder();

    // The game's own fonts: dataFolder()/fonts.
    static std::filesystem::path fontFolder();
};

}  // namespace platform
