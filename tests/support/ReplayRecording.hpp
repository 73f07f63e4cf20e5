#pragma once
// The records a battle writes for a match wave's replay, for the tests: while it lives, the running
// battle's replay text is recorded from the tick given (so a record's tick is the level's tick count when
// started at 1), and its records can be read back as they stand, without the reader's checks.
#include "brast/lvld/replay/ReplayAction.hpp"
#include "brast/lvld/replay/ReplayData.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"

#include <map>
#include <memory>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

class ReplayRecording {
  public:
    explicit ReplayRecording(std::int32_t fromTick = 1)
        : data_(*brast::lvld::replay::ReplayData::ofRunningBattle()) {
        data_.beginWave(fromTick, "");
    }
    ~ReplayRecording() { data_.clear(); }
    ReplayRecording(const ReplayRecording&) = delete;
    ReplayRecording& operator=(const ReplayRecording&) = delete;

    brast::lvld::replay::ReplayData& data() const { return data_; }

    std::vector<brast::lvld::replay::ReplayAction> actions() const {
        std::vector<brast::lvld::replay::ReplayAction> out;
        const std::string text = data_.text();
        std::string records = text.substr(text.find(brast::lvld::replay::ReplayData::SECTIONS) + 2);
        std::istringstream in(records);
        std::string entry;
        while (std::getline(in, entry, '$')) {
            if (entry.empty()) continue;
            std::istringstream words(entry);
            brast::lvld::replay::ReplayAction a;
            words >> a.action >> a.frame >> a.i >> a.j >> a.id;
            out.push_back(a);
        }
        return out;
    }
    // The kinds of the monster records in order, a run of one kind written once ("cdmr").
    std::string kindRuns() const {
        std::string runs;
        for (const auto& a : actions())
            if (a.action.size() == 1 && (runs.empty() || runs.back() != a.action[0])) runs += a.action;
        return runs;
    }

    // The kind declared for each id ("$InvokedSpider 31" before the wave's own declarations).
    std::map<std::int32_t, std::string> declared() const {
        std::map<std::int32_t, std::string> out;
        const std::string text = data_.text();
        std::istringstream in(text.substr(0, text.find(brast::lvld::replay::ReplayData::SECTIONS)));
        std::string entry;
        while (std::getline(in, entry, '$')) {
            if (entry.empty()) continue;
            std::istringstream words(entry);
            std::string kind;
            std::int32_t id = -1;
            words >> kind >> id;
            out[id] = kind;
        }
        return out;
    }
    // The monster of the running battle with this id; none once it is gone.
    static std::shared_ptr<brast::lvld::sprites::monsters::AMonster> monster(std::int32_t id) {
        for (const auto& w : brast::lvld::sprites::monsters::AMonster::monsters())
            if (auto m = w.lock(); m && m->id() == id) return m;
        return nullptr;
    }

  private:
    brast::lvld::replay::ReplayData& data_;
};

}  // namespace test_support
