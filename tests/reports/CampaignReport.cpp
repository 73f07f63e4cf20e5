// The campaign report: plays the campaign run (tests/support/CampaignRun.hpp) and tells per map whether
// it was won, in how many tries, the lives and gold left, the player's level and the towers' damage
// factor from gear and skills; writes the same to DIR/campaign.csv and a chart of the lives left and the
// level per map to DIR/campaign.png.
//
//     galdrun_campaign_report [--out DIR] [--seed S]     (DIR: campaign-report in the current folder)
#include "tests/support/CampaignReport.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::filesystem::path out = "campaign-report";
    map_runner::CampaignSettings settings;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--out" && k + 1 < argc) {
            out = argv[++k];
        } else if (a == "--seed" && k + 1 < argc) {
            settings.seed = std::stoull(argv[++k]);
        } else {
            std::cerr << "usage: " << argv[0] << " [--out DIR] [--seed S]\n";
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << "cannot make " << out << ": " << error.message() << "\n";
        return 1;
    }
    const auto maps = map_runner::CampaignRun::playableMaps();
    std::size_t done = 0;
    settings.progress = [&](const map_runner::CampaignMapResult& m) {
        std::cout << map_runner::CampaignReport::progressLine(m, ++done, maps.size()) << std::endl;
    };
    std::cout << "Campaign run, normal difficulty, seed " << settings.seed << ", " << maps.size() << " of "
              << brast::game::MapsCatalog::NB_MAPS << " maps authored" << std::endl;
    const auto start = std::chrono::steady_clock::now();
    const auto results = map_runner::CampaignRun(settings).run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::cout << "\n" << map_runner::CampaignReport::table(results);
    std::string notReady;
    for (const auto& m : brast::game::MapsCatalog::MAPS())
        if (!brast::game::MapsCatalog::isPlayable(m.number))
            notReady += std::string(notReady.empty() ? "" : ", ") + m.number;
    if (!notReady.empty()) std::cout << "not ready (not played): " << notReady << "\n";
    int won = 0;
    for (const auto& m : results) won += m.won;
    char line[96];
    std::snprintf(line, sizeof line, "%d of %zu maps won; campaign_run_s %.2f\n", won, results.size(),
                  seconds);
    std::cout << line;

    const auto csv = out / "campaign.csv";
    const auto png = out / "campaign.png";
    if (!map_runner::CampaignReport::writeCsv(results, csv)) {
        std::cerr << "cannot write " << csv << "\n";
        return 1;
    }
    if (!map_runner::CampaignReport::writeChart(results, png)) {
        std::cerr << "cannot write " << png << "\n";
        return 1;
    }
    std::cout << "wrote " << csv.string() << " and " << png.string() << std::endl;
    return 0;
}
