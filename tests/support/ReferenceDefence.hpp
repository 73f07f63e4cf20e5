#pragma once
// The reference defence of the tests and tools: one rule for every map, played through the calls the
// HUD makes (tests/support/MapRunner.hpp). Before each wave it reads the roads the walkers take (the
// battle's own path search from every start to the goal) and the flyers' straight lines; before each
// wave and while one runs it spends the gold it holds:
// - a new tower goes where its range covers the most road that the towers standing cover least
//   (Footman, Archer, Footman and Mage in turn, the Footman only beside the road), never on the road;
// - past the first three towers, once the towers outnumber their upgrades or the places left cover
//   less than a third of what the first one did, the tower reaching the most road is upgraded along
//   its first branch; the gold is kept until the purchase chosen is paid;
// - while a wave runs and a walker is in the last third of its walk, each spell the player's level has
//   unlocked is cast when its cool-down is over (Firebolt on that walker, Freeze, Berserk on the tower
//   nearest it);
// - from the third wave on, walls stand on the road cells whose blocking lengthens the walk most (the
//   choke points) in the fire of two towers or more, a few of them.
// It reads nothing of the map but its cells, starts, goals and the buildings standing.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/spells/ASpell.hpp"
#include "brast/lvld/sprites/spells/SpellCooldowns.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "tests/support/MapRunner.hpp"

namespace map_runner {

class ReferenceDefence {
  public:
    static constexpr const char* KINDS[] = {"Archer", "Mage", "Footman"};
    // The kinds new towers take in turn: Footman, Archer, Footman, Mage.
    static constexpr std::array<int, 4> ORDER{2, 0, 2, 1};
    static constexpr int MAX_WALLS = 4;
    // No purchase costs less (the first upgrade of a tower).
    static constexpr int CHEAPEST = 75;
    // A place is good while it covers this share of what the first one did.
    static constexpr double PLACE_SHARE = 0.3;
    // Towers before the first upgrade, and towers per upgrade after them.
    static constexpr int FIRST_TOWERS = 3;
    static constexpr int TOWERS_PER_UPGRADE = 1;

    // Before a wave: the roads read again, the gold spent, the walls placed.
    void operator()(MapRunner& r, int nextWave) {
        auto* map = r.game->civMap().get();
        if (!map) return;
        if (ranges_.empty()) measureRanges(r, *map);
        readRoads(*map);
        if (road_.empty()) return;
        spend(r, *map);
        if (nextWave >= 2) placeWalls(r, *map);
    }
    // While a wave runs: the gold of its kills spent as soon as it pays the cheapest purchase.
    void duringWave(MapRunner& r, int /*wave*/) {
        auto* map = r.game->civMap().get();
        if (!map || road_.empty()) return;
        castSpells(r);
        if (r.player()->wood() >= CHEAPEST) spend(r, *map);
    }
    // MapRunner defences that keep this one's state.
    MapRunner::Defence asDefence() {
        return [this](MapRunner& r, int nextWave) { (*this)(r, nextWave); };
    }
    MapRunner::Defence asMeanwhile() {
        return [this](MapRunner& r, int wave) { duringWave(r, wave); };
    }

    int towersBuilt() const { return towersBuilt_; }
    int upgrades() const { return upgrades_; }
    int walls() const { return wallsBuilt_; }
    int spellsCast() const { return spellsCast_; }

  private:
    struct Cell {
        int i = 0, j = 0;
        bool operator<(const Cell& o) const { return i != o.i ? i < o.i : j < o.j; }
    };
    struct Place {
        int kind = -1;
        Cell at;
        double score = 0;
    };

    // The range of each kind in the layout's pixels, from a ghost of its first level (gear and skills
    // included, as the towers will have them).
    void measureRanges(MapRunner& r, brast::lvld::MapContainer& map) {
        const auto goal = map.getGoal(0);
        for (const char* kind : KINDS) {
            const std::string k = kind;
            const std::string content = k == "Archer" ? "Archer1" : k == "Mage" ? "Mage1" : "Fantassin1";
            auto ghost = brast::lvld::sprites::SpriteFactory::make(
                brast::rules::SpritesData::className("Tower" + k + "1"),
                std::string(brast::lvld::sprites::monsters::AMonster::SYMBOL_PREFIX) + content, goal.x,
                goal.y, r.player(), true);
            double range = 0;
            if (ghost) {
                ghost->init();
                if (auto* t = dynamic_cast<brast::lvld::sprites::towers::ATower*>(ghost.get()))
                    range = t->getRange();
                ghost->destroy(brast::lvld::sprites::DestroyReason::Cleared);
            }
            ranges_.push_back(range);
        }
    }

    // The cells the walkers walk (the battle's search from each start to the goal, on the costs of the
    // walls standing) and those the flyers cross on their straight line.
    void readRoads(brast::lvld::MapContainer& map) {
        road_.clear();
        flight_.clear();
        const auto goal = map.getGoal(0);
        const auto& costs = map.getCostMap(brast::lvld::MapCell::wallPathWeight);
        for (const auto& start : map.monsterStarts()) {
            if (map.cellFinder) {
                const auto& found =
                    map.cellFinder->findPath(costs, start.pos.x, start.pos.y, goal.x, goal.y, 0, true);
                road_.insert({start.pos.x, start.pos.y});
                for (const auto& p : found.path) road_.insert({p.x, p.y});
            }
            if (start.allowFlying) {
                const int steps = std::max(std::abs(goal.x - start.pos.x), std::abs(goal.y - start.pos.y));
                for (int s = 0; s <= steps; ++s) {
                    const double t = steps ? static_cast<double>(s) / steps : 0;
                    flight_.insert({static_cast<int>(std::lround(start.pos.x + t * (goal.x - start.pos.x))),
                                    static_cast<int>(std::lround(start.pos.y + t * (goal.y - start.pos.y)))});
                }
            }
        }
        computeReach(map);
        goalDist_ = goalDistances(map, costs, {-1, -1});
        walkLength_ = walkCost(map, costs, {-1, -1});
    }

    void spend(MapRunner& r, brast::lvld::MapContainer& map) {
        for (int guard = 0; guard < 200; ++guard)
            if (!spendOnce(r, map)) break;
    }

    // For each kind and cell, the road cells (walkers' first, weight 1; flyers' only, weight 0.5) a
    // tower there would reach.
    void computeReach(const brast::lvld::MapContainer& map) {
        const auto size = map.gridSize();
        for (int k = 0; k < 3; ++k) {
            auto& grid = reach_[static_cast<std::size_t>(k)];
            grid.assign(static_cast<std::size_t>(size.x * size.y), {});
            for (int i = 0; i < size.x; ++i)
                for (int j = 0; j < size.y; ++j) {
                    auto& list = grid[static_cast<std::size_t>(i * size.y + j)];
                    for (const auto& c : road_)
                        if (inRange(k, {i, j}, c)) list.emplace_back(c, 1.0);
                    for (const auto& c : flight_)
                        if (!road_.contains(c) && inRange(k, {i, j}, c)) list.emplace_back(c, 0.5);
                }
        }
        height_ = size.y;
    }
    const std::vector<std::pair<Cell, double>>& reachOf(int kind, const Cell& at) const {
        return reach_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(at.i * height_ + at.j)];
    }

    bool inRange(int kind, const Cell& from, const Cell& to) const {
        using brast::lvld::AMapContainer;
        return brast::lvld::sprites::ASprite::isCellInRangePix(
            AMapContainer::cellCentreX(from.i), AMapContainer::cellCentreY(from.j),
            ranges_[static_cast<std::size_t>(kind)], to.i, to.j);
    }

    // How much road a tower of the kind on the cell would cover: each road cell counts less the more
    // towers already cover it; flyers' cells count half.
    double coverage(int kind, const Cell& at, const std::map<Cell, int>& covered) const {
        double score = 0;
        for (const auto& [c, weight] : reachOf(kind, at)) {
            const auto it = covered.find(c);
            score += weight / (1 + (it == covered.end() ? 0 : it->second));
        }
        return score;
    }
    // How many towers reach each road cell.
    std::map<Cell, int> coverCounts() const {
        std::map<Cell, int> counts;
        for (const auto& [kind, at] : towers_)
            for (const auto& [c, weight] : reachOf(kind, at)) ++counts[c];
        return counts;
    }
    int coveredBy(const Cell& c) const {
        const auto counts = coverCounts();
        const auto it = counts.find(c);
        return it == counts.end() ? 0 : it->second;
    }

    bool nextToRoad(const Cell& c) const {
        for (int di = -1; di <= 1; ++di)
            for (int dj = -1; dj <= 1; ++dj)
                if (road_.contains({c.i + di, c.j + dj})) return true;
        return false;
    }

    Place bestPlace(brast::lvld::MapContainer& map, int kind) const {
        Place best;
        const auto covered = coverCounts();
        const auto size = map.gridSize();
        for (int i = 0; i < size.x; ++i)
            for (int j = 0; j < size.y; ++j) {
                const auto* cell = map.cellAt(i, j);
                const Cell c{i, j};
                if (!cell || !cell->isBuildableUnit() || cell->isStart || road_.contains(c)) continue;
                if (std::string(KINDS[kind]) == "Footman" && !nextToRoad(c)) continue;
                const double s = coverage(kind, c, covered);
                if (s > best.score) best = {kind, c, s};
            }
        return best;
    }

    // One purchase: a new tower while good places are left and the towers do not outnumber the
    // upgrades too much, else an upgrade; false when nothing was bought (the gold is kept for it).
    bool spendOnce(MapRunner& r, brast::lvld::MapContainer& map) {
        const int kind = ORDER[static_cast<std::size_t>(towersBuilt_) % ORDER.size()];
        const Place place = bestPlace(map, kind);
        if (firstScore_ <= 0) firstScore_ = place.score;
        const bool goodPlace = place.kind >= 0 && place.score >= PLACE_SHARE * firstScore_;
        const bool upgradeFirst = towersBuilt_ > TOWERS_PER_UPGRADE * upgrades_ + FIRST_TOWERS;
        if (goodPlace && !upgradeFirst) return buildAt(r, place);
        if (upgradeOnce(r)) return true;
        if (!upgradeFirst && place.kind >= 0 && place.score > 0) return buildAt(r, place);
        return false;
    }
    bool buildAt(MapRunner& r, const Place& place) {
        if (!r.tower(KINDS[place.kind], place.at.i, place.at.j)) return false;
        towers_.emplace_back(place.kind, place.at);
        ++towersBuilt_;
        return true;
    }

    // The standing tower that reaches the most road, upgraded along its first branch when the gold pays
    // it (the best places rise to the last level first).
    bool upgradeOnce(MapRunner& r) {
        std::shared_ptr<brast::lvld::sprites::ABuilding> pick;
        double pickScore = -1;
        for (const auto& b : r.standing()) {
            if (!dynamic_cast<brast::lvld::sprites::towers::ATower*>(b.get())) continue;
            if (b->getNextClass(b->getNextIndexChoosed(0)).empty()) continue;
            const int kind = kindOf(*b);
            if (kind < 0) continue;
            const Cell at{b->cellI(), b->cellJ()};
            if (at.i < 0 || at.j < 0 || at.j >= height_) continue;
            double s = 0;
            for (const auto& [c, weight] : reachOf(kind, at)) s += weight;
            if (s > pickScore) pickScore = s, pick = b;
        }
        if (!pick || !r.upgrade(*pick)) return false;
        ++upgrades_;
        return true;
    }
    static int kindOf(const brast::lvld::sprites::ABuilding& b) {
        const std::string c = b.className();
        for (int k = 0; k < 3; ++k)
            if (c.find(std::string("Tower") + (std::string(KINDS[k]) == "Footman" ? "Footman" : KINDS[k])) !=
                std::string::npos)
                return k;
        return -1;
    }

    // The walk's cost from every cell to the goal on these costs (8 neighbours, diagonals 1.414), by a
    // search from the goal; `blocked` is left out.
    static std::vector<double> goalDistances(const brast::lvld::MapContainer& map,
                                             const brast::lvld::CostGrid& costs, const Cell& blocked) {
        const auto size = map.gridSize();
        std::vector<double> dist(static_cast<std::size_t>(size.x * size.y),
                                 std::numeric_limits<double>::infinity());
        using Entry = std::pair<double, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        const auto goal = map.getGoal(0);
        const auto index = [&](int i, int j) { return static_cast<std::size_t>(i * size.y + j); };
        dist[index(goal.x, goal.y)] = 0;
        open.emplace(0, goal.x * size.y + goal.y);
        while (!open.empty()) {
            const auto [d, at] = open.top();
            open.pop();
            const int i = at / size.y, j = at % size.y;
            if (d > dist[index(i, j)]) continue;
            const int own = costs[i][j];
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj) {
                    const int ni = i + di, nj = j + dj;
                    if ((!di && !dj) || ni < 0 || nj < 0 || ni >= size.x || nj >= size.y) continue;
                    if (ni == blocked.i && nj == blocked.j) continue;
                    const int c = costs[ni][nj];
                    if (c <= 0 || own <= 0) continue;
                    const double nd = d + c * (di && dj ? 1.414 : 1.0);
                    if (nd < dist[index(ni, nj)]) {
                        dist[index(ni, nj)] = nd;
                        open.emplace(nd, ni * size.y + nj);
                    }
                }
        }
        return dist;
    }
    // The longest walk of a start to the goal.
    static double walkCost(const brast::lvld::MapContainer& map, const brast::lvld::CostGrid& costs,
                           const Cell& blocked) {
        const auto dist = goalDistances(map, costs, blocked);
        double total = 0;
        for (const auto& s : map.monsterStarts())
            total = std::max(total, dist[static_cast<std::size_t>(s.pos.x * map.gridSize().y + s.pos.y)]);
        return total;
    }

    // When a walker of the wave is in the last third of its walk: each spell the player's level has
    // unlocked and whose cool-down is over, Firebolt on the walker nearest the goal, Freeze at once,
    // Berserk on the tower nearest that walker.
    void castSpells(MapRunner& r) {
        using brast::lvld::sprites::spells::SpellCooldowns;
        std::shared_ptr<brast::lvld::sprites::monsters::AMonster> lead;
        double leadDistance = std::numeric_limits<double>::infinity();
        for (const auto& w : brast::lvld::sprites::monsters::AMonster::monsters()) {
            const auto m = w.lock();
            if (!m || m->isDead() || m->destroyReason) continue;
            const int i = m->cellI(), j = m->cellJ();
            if (i < 0 || j < 0 || j >= height_ ||
                static_cast<std::size_t>(i * height_ + j) >= goalDist_.size())
                continue;
            const double d = goalDist_[static_cast<std::size_t>(i * height_ + j)];
            if (d < leadDistance) leadDistance = d, lead = m;
        }
        if (!lead || !(leadDistance < walkLength_ / 3)) return;
        std::shared_ptr<brast::lvld::sprites::ABuilding> nearTower;
        double best = std::numeric_limits<double>::infinity();
        for (const auto& b : r.standing()) {
            if (!dynamic_cast<brast::lvld::sprites::towers::ATower*>(b.get())) continue;
            const double d = std::hypot(b->centerX() - lead->centerX(), b->centerY() - lead->centerY());
            if (d < best) best = d, nearTower = b;
        }
        const auto& unlock = brast::lvld::APlayer::SPELL_UNLOCK_LEVELS;
        for (int k = 0; k < SpellCooldowns::COUNT; ++k) {
            const auto spell = static_cast<SpellCooldowns::Spell>(k);
            if (r.player()->level() < unlock[static_cast<std::size_t>(k)] || !SpellCooldowns::isReady(spell))
                continue;
            if (spell == SpellCooldowns::Berserk && !nearTower) continue;
            auto ghost = SpellCooldowns::makeGhost(spell, r.player());
            if (!ghost) continue;
            ghost->init();
            if (ghost->needsPlacement() && ghost->displayClip()) {
                const auto& at = spell == SpellCooldowns::Berserk
                                     ? static_cast<const brast::lvld::sprites::ASprite&>(*nearTower)
                                     : static_cast<const brast::lvld::sprites::ASprite&>(*lead);
                ghost->displayClip()->setX(at.centerX());
                ghost->displayClip()->setY(at.centerY());
            }
            if (SpellCooldowns::tryCast(spell, *ghost)) ++spellsCast_;
            ghost->releaseContent();
            ghost->destroy(brast::lvld::sprites::DestroyReason::Cleared);
        }
    }

    // Walls on the road cells whose blocking lengthens the walk most, when they stand in the fire of two
    // towers or more, up to MAX_WALLS.
    void placeWalls(MapRunner& r, brast::lvld::MapContainer& map) {
        if (wallsBuilt_ >= MAX_WALLS || towers_.size() < 3) return;
        const auto& costs = map.getCostMap(brast::lvld::MapCell::wallPathWeight);
        const double base = walkCost(map, costs, {-1, -1});
        std::vector<std::pair<double, Cell>> chokes;
        const auto goal = map.getGoal(0);
        for (const auto& c : road_) {
            const auto* cell = map.cellAt(c.i, c.j);
            if (!cell || !cell->isBuildableWall() || cell->isStart || (c.i == goal.x && c.j == goal.y))
                continue;
            if (coveredBy(c) < 2) continue;
            const double detour = walkCost(map, costs, c) - base;
            if (detour > 40) chokes.emplace_back(-detour, c);
        }
        std::sort(chokes.begin(), chokes.end());
        for (const auto& [detour, c] : chokes) {
            if (wallsBuilt_ >= MAX_WALLS) break;
            if (r.build("Wall1", std::string(brast::rules::SpritesData::SYMBOL_PREFIX) + "Wall_wall1", c.i,
                        c.j))
                ++wallsBuilt_;
        }
    }

    std::vector<double> ranges_;
    std::set<Cell> road_;
    std::set<Cell> flight_;
    std::array<std::vector<std::vector<std::pair<Cell, double>>>, 3> reach_;
    int height_ = 1;
    std::vector<std::pair<int, Cell>> towers_;
    double firstScore_ = 0;
    int towersBuilt_ = 0;
    int upgrades_ = 0;
    int wallsBuilt_ = 0;
    int spellsCast_ = 0;
    std::vector<double> goalDist_;
    double walkLength_ = 0;
};

}  // namespace map_runner
