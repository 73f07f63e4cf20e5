#pragma once
// The one temporary folder of the tests and benchmarks: a fresh folder below the system's temporary
// folder, made with mkdtemp (unique, only ours to write), and removed with everything in it when the
// object goes, also when an assertion ends the test early.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

class TempDir {
  public:
    // `prefix` only names the folder, to tell whose folder a left-over one is.
    explicit TempDir(const std::string& prefix = "galdrun-test") {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data()))
            throw std::system_error(errno, std::generic_category(), "TempDir: cannot make " + tmpl);
        path_ = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }
    std::string string() const { return path_.string(); }

    // Writes a file below the folder (making its folders) and gives its path.
    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

  private:
    std::filesystem::path path_;
};
