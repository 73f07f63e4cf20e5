// galdrun-assetgen: turns the art sources of assets/symbols/ into the asset packages of the build tree.
//
//   galdrun-assetgen --src DIR --out DIR [--maps DIR] [--widths 2048,1280,1024,800] [--stamp FILE]
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gen/assetgen/CampaignTable.hpp"
#include "gen/assetgen/MapSource.hpp"
#include "gen/assetgen/MapWriter.hpp"
#include "gen/assetgen/PackageWriter.hpp"
#include "gen/assetgen/SoundPackageWriter.hpp"
#include "gen/assetgen/SourceReader.hpp"

namespace fs = std::filesystem;

namespace {

// Every map_<n>.txt of the folder, in the order of their numbers, after the art they place; the campaign
// maps among them checked against the folder's campaign table (campaign.tab) when it has one.
void readMaps(const fs::path& dir, tools::assetgen::Library& lib) {
    using tools::assetgen::CampaignTable;
    using tools::assetgen::MapSource;
    // Stays empty when the folder holds no campaign table; the maps are then written without that
    // check.
    std::optional<CampaignTable> campaign;
    if (fs::exists(dir / CampaignTable::kFileName))
        campaign = CampaignTable::readFile((dir / CampaignTable::kFileName).string());
    // Directory iteration has no fixed order, so the files are gathered first and the map's
    // integer key sorts them: map_2.txt comes before map_10.txt, which a sort by name would turn
    // round.
    std::map<int, fs::path> byNumber;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().extension() != ".txt") continue;
        // A result of 0 stands for a name that does not fit, and one such .txt file stops the
        // whole run instead of being passed over. Files with other extensions, the campaign table
        // among them, were already skipped above.
        const int n = MapSource::numberOfFileName(e.path().filename().string());
        if (n == 0) throw std::runtime_error(e.path().string() + ": a map file is named map_<number>.txt");
        byNumber[n] = e.path();
    }
    tools::assetgen::MapWriter writer(lib);
    writer.writeMarkers();
    for (const auto& [n, file] : byNumber) {
        const auto map = MapSource::readFile(file.string());
        if (campaign) campaign->check(map);
        writer.write(map);
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path src, out, stamp, maps, sounds;
    std::vector<int> widths = {2048, 1280, 1024, 800};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value, so the loop's own ++i then steps past it to the next option. An
        // option at the end of the line has no value, and the program ends here with status 2.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "assetgen: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--src")
            src = next();
        else if (a == "--out")
            out = next();
        else if (a == "--maps")
            maps = next();
        else if (a == "--stamp")
            stamp = next();
        else if (a == "--sounds")
            sounds = next();
        else if (a == "--widths") {
            // A given list replaces the default widths and does not add to them: "1280,800" leaves
            // just those two.
            widths.clear();
            std::stringstream ss(next());
            std::string w;
            while (std::getline(ss, w, ',')) {
                // atoi gives 0 for text that does not start with a number, so the range check also
                // refuses words and empty fields: "1280,,800" stops at the empty one.
                const int v = std::atoi(w.c_str());
                if (v < 100 || v > 8192) {
                    std::cerr << "assetgen: bad width '" << w << "'\n";
                    return 2;
                }
                widths.push_back(v);
            }
        } else {
            std::cerr << "usage: galdrun-assetgen --src DIR --out DIR [--maps DIR] [--widths W,W] [--stamp "
                         "FILE] [--sounds sound.xml]\n";
            return 2;
        }
    }
    // Only these two options are required. Status 2 marks a bad command line; status 1, further
    // down, an error in the work itself.
    if (src.empty() || out.empty()) {
        std::cerr << "usage: galdrun-assetgen --src DIR --out DIR [--maps DIR] [--widths W,W] [--stamp FILE] "
                     "[--sounds sound.xml]\n";
        return 2;
    }
    try {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(src))
            if (e.is_regular_file() && e.path().extension() == ".gsym") files.push_back(e.path());
        // The order of a directory walk is unspecified; sorting makes each run read the sources in
        // the same order.
        std::sort(files.begin(), files.end());
        if (files.empty()) throw std::runtime_error(src.string() + ": no .gsym source");
        tools::assetgen::Library lib;
        tools::assetgen::SourceReader reader(lib);
        for (const auto& f : files) reader.readFile(f);
        // The maps go into the same Library as the art, and before validate(), so that the check
        // runs on the art and the maps together.
        if (!maps.empty()) readMaps(maps, lib);
        reader.validate();
        tools::assetgen::PackageWriter writer(lib);
        const int n = writer.writeAll(out, widths);
        std::cout << "assetgen: " << lib.symbols.size() << " symbols in " << lib.packageOrder.size()
                  << " packages, " << widths.size() << " widths; " << n << " files written\n";
        // After the art: its writer clears packages it does not know from the folder.
        if (!sounds.empty())
            std::cout << "assetgen: " << tools::assetgen::SoundPackageWriter::writeAll(sounds, out)
                      << " sound packages\n";
        // Reached only when nothing above threw, so a failed run writes no new stamp.
        if (!stamp.empty()) {
            fs::create_directories(stamp.parent_path());
            std::ofstream(stamp) << "ok\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "assetgen: error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
