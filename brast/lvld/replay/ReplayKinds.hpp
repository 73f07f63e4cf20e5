#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace brast::lvld::replay {

// The monster kinds a replay text may declare, each with the asset packages its art needs: the kinds a
// wave may hold and the invoked ones. What a replay loads comes from here, never from the text.
class ReplayKinds {
  public:
    using Table = std::map<std::string, std::vector<std::string>, std::less<>>;
    ReplayKinds() = delete;
    static const Table& table();
};

}  // namespace brast::lvld::replay
