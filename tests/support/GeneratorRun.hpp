#pragma once
// Runs the asset generator of the build (galdrun-assetgen) as the build does, on sources that a test wrote,
// and gives its exit status and everything it printed.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <cstdlib>

namespace assets_test {

struct GeneratorRun {
    int status = 0;
    std::string output;
};

// `args` are further options, each already quoted where needed ("--maps '/tmp/x'").
inline GeneratorRun runGenerator(const std::filesystem::path& src, const std::filesystem::path& out,
                                 const std::string& args = "--widths 2048,1024") {
    const std::filesystem::path log = out.string() + ".log";
    const std::string cmd = "'" + std::string(GALDRUN_ASSETGEN) + "' --src '" + src.string() + "' --out '" +
                            out.string() + "' " + args + " > '" + log.string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    return {rc, ss.str()};
}

}  // namespace assets_test
