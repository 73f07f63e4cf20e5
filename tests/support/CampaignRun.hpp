#pragma once
// The campaign played by the reference defence (tests/support/ReferenceDefence.hpp) as a player of a
// new slot progresses: every authored map of the campaign in its order, in normal difficulty, at the
// campaign's level of it, by one human player record that keeps its experience, skills and equipment
// from map to map. Each map end gives its experience through the end-of-map reward (levels and skill
// points from the experience tables); the skill points are spent by one fixed plan; a won map then
// turns the loot wheel (seeded) and its item is worn when it is better than what its character wears;
// no axes are spent. A lost map is played again after its reward, up to the tries allowed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brast/equip/AEquipChar.hpp"
#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/equip/EquipSlots.hpp"
#include "brast/equip/LootWheel.hpp"
#include "brast/game/CampaignLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/rules/SkillValues.hpp"
#include "brast/skills/Skill.hpp"
#include "brast/skills/SkillsData.hpp"
#include "platform/runtime/Random.hpp"
#include "tests/support/MapRunner.hpp"
#include "tests/support/ReferenceDefence.hpp"

namespace map_runner {

// One campaign map as the run left it (its last try).
struct CampaignMapResult {
    int position = 0;  // in the campaign, from 1
    std::string map;   // "Map_6"
    bool won = false;
    int tries = 0;
    int livesLeft = 0;
    int goldLeft = 0;
    int level = 1;            // the player's level after the map's rewards
    double damageFactor = 1;  // the towers' damage factor from gear and skills when the map was played
    int mapLevel = 1;
    int itemsWorn = 0;  // the pieces the three characters wear after the map
};
struct CampaignSettings {
    std::uint64_t seed = 38;
    int maxTries = 2;
    int speed = 64;
    // The player builds nothing (the empty defence).
    bool emptyDefence = false;
    // Run after each map.
    std::function<void(const CampaignMapResult&)> progress;
};

class CampaignRun {
  public:
    using MapResult = CampaignMapResult;
    using Settings = CampaignSettings;

    // The order the skill points go in: the three towers' damage first, then what follows them in the
    // attack tree, then the gold of the logistics tree.
    static const std::vector<std::string>& SKILL_PLAN() {
        static const std::vector<std::string> plan = {
            "specArcher", "specMage",       "specFootman",  "archerRange",       "mageFast",
            "footStun",   "criticalChance", "mageRebound",  "archerArrowRain",   "palDivineStrike",
            "berserker",  "barbMutilation", "startGold",    "plunder",           "interests",
            "lives",      "wallRebuild",    "reallocation", "archerSuperPoison", "mageBurnedGround"};
        return plan;
    }

    // The campaign numbers whose maps are authored, in campaign order.
    static std::vector<std::string> playableMaps() {
        std::vector<std::string> out;
        for (const auto& m : brast::game::MapsCatalog::MAPS())
            if (brast::game::MapsCatalog::isPlayable(m.number)) out.emplace_back(m.number);
        return out;
    }

    explicit CampaignRun(Settings s = {}) : settings_(std::move(s)), loot_(settings_.seed) {}

    std::vector<MapResult> run() {
        std::vector<MapResult> results;
        const auto maps = playableMaps();
        if (maps.empty()) return results;
        std::unique_ptr<MapRunner> runner;
        for (const auto& number : maps) {
            MapResult result;
            result.position = brast::game::MapsCatalog::indexOfNumber(number) + 1;
            result.map = "Map_" + number;
            for (int attempt = 1; attempt <= settings_.maxTries && !result.won; ++attempt) {
                const int n = std::stoi(number);
                if (!runner) {
                    Options o = Options::map(n, settings_.speed, settings_.seed);
                    o.human = true;
                    o.campaignLevel = true;
                    runner = std::make_unique<MapRunner>(o);
                    runner->links().campaignEntry = [](const std::string& id) {
                        return brast::game::CampaignLinks::campaignEntry(id);
                    };
                    runner->start();
                } else {
                    runner->startAnother(n);
                }
                auto& r = *runner;
                result.damageFactor = damageFactor(r.player().get());
                result.mapLevel = r.game->level();
                ReferenceDefence defence;
                const Outcome out = settings_.emptyDefence
                                        ? r.play()
                                        : r.play(defence.asDefence(), 200000, defence.asMeanwhile());
                r.lvlMg().settleReward();
                result.tries = attempt;
                result.won = out.won;
                result.livesLeft = out.lives;
                result.goldLeft = out.gold;
                spendSkillPoints();
                if (out.won) {
                    human(r).updateMapReached(r.game->mapId());
                    wearIfBetter(r, drawLoot(*r.player()->equipment(), result.mapLevel, loot_));
                }
                result.level = human(r).level();
                result.itemsWorn = 0;
                auto* e = r.player()->equipment();
                for (auto* c : {&e->archer(), &e->mage(), &e->footman()})
                    for (auto* item : c->wornItems()) result.itemsWorn += item != nullptr;
            }
            results.push_back(result);
            if (settings_.progress) settings_.progress(result);
        }
        return results;
    }

    // The icons of the loot wheel's row, left to right.
    static const std::vector<std::string>& WHEEL_ROW() {
        static const std::vector<std::string> row{"Head",  "Head",  "Head",   "Chest", "Chest",
                                                  "Chest", "Feet",  "Feet",   "Feet",  "Sword",
                                                  "Bow",   "Staff", "Choose", "Choose"};
        return row;
    }

    // The loot wheel turned for a won map of that level, hurried as soon as it runs; a free choice takes
    // the kind whose best wearer wears the weakest piece of it. The item goes into the bag.
    static std::shared_ptr<brast::equip::AEquipItem> drawLoot(brast::equip::EquipMgr& equipment, int mapLevel,
                                                              platform::Random& random) {
        brast::equip::LootWheel wheel(WHEEL_ROW(), random.nextU64());
        wheel.launch();
        wheel.hurry();
        for (int guard = 0; guard < 100000 && wheel.phase() != brast::equip::LootWheel::Phase::Done;
             ++guard) {
            if (wheel.phase() == brast::equip::LootWheel::Phase::Choosing)
                wheel.choose(weakestKindIcon(equipment));
            wheel.frame();
        }
        if (wheel.phase() != brast::equip::LootWheel::Phase::Done) return nullptr;
        return brast::equip::LootWheel::giveItem(equipment, wheel.kind(), std::max(1, mapLevel),
                                                 wheel.quality(), random)
            .item;
    }

    // The towers' damage factor from gear and skills, the mean of the three kinds.
    static double damageFactor(const brast::lvld::APlayer* player) {
        if (!player || !player->equipment()) return 1;
        auto* e = player->equipment();
        const std::pair<const brast::equip::AEquipChar*, const char*> kinds[] = {
            {&e->archer(), "specArcher"}, {&e->mage(), "specMage"}, {&e->footman(), "specFootman"}};
        double sum = 0;
        for (const auto& [c, skill] : kinds)
            sum += (1 + c->stats().dmgPct.computedValue() / 100) *
                   (1 + brast::lvld::APlayer::skillValue(player, skill, 1).value_or(0) / 100);
        return sum / 3;
    }

  private:
    static brast::game::HumanPlayer& human(const MapRunner& r) {
        return dynamic_cast<brast::game::HumanPlayer&>(*r.player());
    }

    // The plan's skills in order, each raised as far as the points, its tier and its prerequisites let.
    void spendSkillPoints() {
        auto* skills = brast::skills::SkillsData::ofCurrentPlayer();
        if (!skills) return;
        for (bool learned = true; learned;) {
            learned = false;
            for (const auto& name : SKILL_PLAN()) {
                auto* s = skills->skill(name);
                while (s && !s->isMaxed() && skills->learnable(name) && skills->pointsLeft() >= s->cost() &&
                       s->learn())
                    learned = true;
            }
        }
    }

    // The character that would wear an item of the slot: its own for a weapon, for armour the one whose
    // piece of that kind is the weakest; with the item level it wears there (-1 for none).
    static std::pair<brast::equip::AEquipChar*, double> wearerOf(brast::equip::EquipMgr& e,
                                                                 brast::equip::EquipSlot slot) {
        brast::equip::AEquipChar* wearer = nullptr;
        double worst = 0;
        for (auto* c : {&e.archer(), &e.mage(), &e.footman()}) {
            if (brast::equip::EquipSlots::isWeapon(slot) && c->weaponSlot() != slot) continue;
            const auto* worn = c->worn(slot);
            const double level = worn ? worn->itemLevel() : -1;
            if (!wearer || level < worst) wearer = c, worst = level;
        }
        return {wearer, worst};
    }
    // The icon of the wheel's row whose kind is worn weakest.
    static int weakestKindIcon(brast::equip::EquipMgr& e) {
        int best = 0;
        double bestLevel = 0;
        for (int k = 0; k < static_cast<int>(WHEEL_ROW().size()); ++k) {
            const auto slot = brast::equip::EquipSlots::fromName(WHEEL_ROW()[static_cast<std::size_t>(k)]);
            if (!slot) continue;
            const double level = wearerOf(e, *slot).second;
            if (k == 0 || level < bestLevel) best = k, bestLevel = level;
        }
        return best;
    }

    // Worn from the bag when its item level is above the one worn in its place; the piece it replaces
    // goes to the bag (or is given up when the bag is full).
    static void wearIfBetter(MapRunner& r, const std::shared_ptr<brast::equip::AEquipItem>& item) {
        if (!item) return;
        auto& e = *r.player()->equipment();
        const auto [wearer, worst] = wearerOf(e, item->slotKind());
        if (!wearer || item->itemLevel() <= worst) return;
        if (auto* worn = wearer->worn(item->slotKind()))
            if (!e.moveToBag(*worn)) e.destroyItem(*worn, false);
        e.wear(*item, wearer->name());
    }

    Settings settings_;
    platform::Random loot_;
};

}  // namespace map_runner
