#pragma once
// A copy of the generated application folder made of links, for the start-up tests that leave a file
// out or damage one.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "tests/support/AssetTestSupport.hpp"

namespace test_support {

// Links every generated file into `to`, leaving out the files named (relative paths) and writing the
// damaged ones with the bytes given.
inline void linkAppFolder(const std::filesystem::path& to, const std::set<std::string>& leaveOut,
                          const std::map<std::string, std::string>& damaged = {}) {
    namespace fs = std::filesystem;
    const fs::path from = assets_test::generatedDir();
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = fs::relative(it->path(), from);
        if (leaveOut.count(rel.generic_string())) continue;
        if (it->is_directory()) {
            fs::create_directories(to / rel);
        } else if (auto d = damaged.find(rel.generic_string()); d != damaged.end()) {
            std::ofstream(to / rel, std::ios::binary) << d->second;
        } else {
            fs::create_symlink(it->path(), to / rel);
        }
    }
}

}  // namespace test_support
