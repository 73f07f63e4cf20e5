#pragma once
// The campaign's wave counts as the maps folder lists them (assets/maps/campaign.tab): for every campaign
// map its position, its number and the waves it plays in normal and in hardcore difficulty. A campaign map
// holds its hardcore count of waves at every start (normal plays the first ones); the generator refuses
// one that holds another count, so that no map is built that the game would cut short or run dry.
#include <map>
#include <string>

#include "gen/assetgen/MapSource.hpp"

namespace tools::assetgen {

class CampaignTable {
  public:
    struct Entry {
        int position = 0;
        int waves = 0, wavesHardcore = 0;
        int line = 0;
    };

    static constexpr const char* kFileName = "campaign.tab";

    // Lines "POSITION NUMBER WAVES WAVES_HARDCORE", `#` comments; every fault names the file and line.
    static CampaignTable parse(const std::string& text, const std::string& fileName);
    static CampaignTable readFile(const std::string& path);

    // Throws std::runtime_error with the map's file and line when a campaign map holds a wave count other
    // than the table's; maps outside the table are not checked.
    void check(const MapDef& map) const;

    const std::map<int, Entry>& byNumber() const { return byNumber_; }

  private:
    std::string file_;
    std::map<int, Entry> byNumber_;
};

}  // namespace tools::assetgen
