/*
 * Finds the data folder by testing places relative to the executable, the installed layout first,
 * and remembers the answer for the rest of the run.
 */
#include "platform/runtime/InstallFolders.hpp"

#include <system_error>

namespace platform {

namespace fs = std::filesystem;

fs::path InstallFolders::executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path InstallFolders::dataFolderFor(const fs::path& exeFolder) {
    std::error_code ec;
    const fs::path installed = (exeFolder / ".." / "share" / "galdrun").lexically_normal();
    // The error code overloads turn a failed lookup into false instead of an exception.
    if (fs::is_directory(installed, ec)) return installed;
    // For a program in /b/app this tries /b/app/assets, then /b/assets.
    for (const fs::path& candidate : {exeFolder / "assets", exeFolder.parent_path() / "assets"})
        if (fs::is_regular_file(candidate / ".generated", ec)) return candidate.lexically_normal();
    return installed;
}

const fs::path& InstallFolders::dataFolder() {
    static const fs::path folder = dataFolderFor(executableFolder());
    return folder;
}

fs::path InstallFolders::fontFolder() {
    return dataFolder() / "fonts";
}

}  // namespace platform
