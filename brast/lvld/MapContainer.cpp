/*
 * Builds the playable map from an authored display tree and runs its start-up and clicks. During
 * init the authored layer is read once into authored_, from which the cells, starts, goals and
 * waves are taken; the layers already read are then removed from the display. onGameReady comes
 * later and needs that data: it connects clicks, places shooters and buildings, moves the scenery
 * and hands out the start gold. Game-specific actions go through optional hooks, tested before
 * each use. destroyContent undoes the set-up.
 */
#include "brast/lvld/MapContainer.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/CellKinds.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/APlaceable.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "utils/Rounding.hpp"

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace brast::lvld {

namespace {

constexpr int NAME_PREFIX_LENGTH = 6;  // "mcStep" before a tutorial cell's step number

// The whole text must be a number: "12" gives 12, while "12a", " 12", an empty text or a value too
// large for int gives 0.
int intOf(const std::string& text) {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    return (r.ec == std::errc() && r.ptr == end) ? v : 0;
}

void removeChildNamed(platform::DisplayObjectContainer& map, const std::string& name) {
    if (const auto child = map.getChildByName(name)) map.removeChild(child.get());
}

// The start-gold skill's value by rank: the first table in solo, the second in a match.
int startGoldSkillValue(std::int64_t rank, bool multiplayer) {
    static constexpr int solo[] = {25, 50, 75};
    static constexpr int multi[] = {10, 20, 30};
    // Ranks above 3 keep the value of rank 3: rank 5 is cut to 3, index 2, so 75 in solo and 30 in
    // a match.
    if (rank <= 0) return 0;
    const auto k = static_cast<std::size_t>(std::min<std::int64_t>(rank, 3) - 1);
    return multiplayer ? multi[k] : solo[k];
}

}  // namespace

// Gives null when there is no current map or when it is of another type, so callers must test the
// result.
MapContainer* MapContainer::getCurrent() {
    return dynamic_cast<MapContainer*>(AMapContainer::getCurrent());
}

// The base call has to come first: it fills the starts and authored_ and fixes the grid size,
// which the flying test, the path finder and the waves then use.
void MapContainer::init(std::shared_ptr<platform::DisplayObject> mapSymbol, bool fullSetUp) {
    // 1. The grid (readAuthoredCells and initCell below), ready on the next frame.
    AMapContainer::init(std::move(mapSymbol), fullSetUp);
    hasFlyingStart_ = std::any_of(monsterStarts_.begin(), monsterStarts_.end(),
                                  [](const CellStartDesc& s) { return s.allowFlying; });
    // 2. and 3. The path finders of the walking monsters.
    cellFinder = std::make_unique<WeightedPathFinder>(gridSize().x, gridSize().y, false);
    cellFinder->heuristicWeight = 10;
    cellFinder->allowCornerCut = true;
    cellFinder->traceInfo = cellFinder->traceWarnings = false;
    // This finder covers a square of WINDOW_SIZE cells, not the whole grid, so its coordinates are
    // those of the window.
    windowFinder = std::make_unique<WeightedPathFinder>(WINDOW_SIZE, WINDOW_SIZE, false);
    // A blocked monster stands on its own held sub-cell: its detour starts on an impassable cell.
    windowFinder->allowBlockedStart = true;
    windowFinder->keepBlockedStart = true;
    windowFinder->heuristicWeight = 10;
    windowFinder->allowCornerCut = true;
    windowFinder->traceInfo = windowFinder->traceWarnings = false;
    // 4. The wave layout, for the level manager; the layout leaves the map.
    waves_.clear();
    // The list was emptied just before, so a second init without full set-up leaves no waves from
    // the earlier map.
    if (fullSetUp && authored_.hasWaves) waves_ = authored_.wavesInOrder();
    if (auto map = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(mapFlashSprite()))
        removeChildNamed(*map, "mcWaves");
}

std::optional<Grid2D<AuthoredCell>> MapContainer::readAuthoredCells(
    const std::shared_ptr<platform::DisplayObject>& map) {
    // Everything from a previous map is cleared before the container test, so a failed read leaves
    // no starts or goals behind.
    monsterStarts_.clear();
    goals_.clear();
    authored_ = {};
    auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(map);
    if (!container) {
        tools::Assert::raise("MapContainer::readAuthoredCells no authored map", 2);
        return std::nullopt;
    }
    authored_ = AuthoredMapReader::read(*container);
    // Problems in the authored map are raised one by one, and nothing here skips the cells
    // concerned: initCell deals with an unknown kind.
    for (const auto& p : authored_.problems) tools::Assert::raise("MapContainer::readAuthoredCells " + p, 2);
    Grid2D<AuthoredCell> cells(authored_.columns, authored_.rows);
    for (int i = 0; i < authored_.columns; ++i)
        for (int j = 0; j < authored_.rows; ++j) cells[i][j].kind = authored_.kinds[i][j];
    monsterStarts_ = authored_.starts;
    goals_ = authored_.goals;
    // The cell layer has been read: it leaves the map.
    removeChildNamed(*container, "mcCases");
    return cells;
}

// Returns the base cost of the cell and sets its flags. It reads the rules and names in authored_
// at the same indices, so readAuthoredCells must have run for this map.
int MapContainer::initCell(MapCell& cell, const AuthoredCell& authored, int i, int j) {
    cell.kind = authored.kind;
    const CellKindRule& rule = authored_.rules[i][j];
    // The forbidden flags are left untouched for an unknown kind; the cost of -1 alone is enough
    // to fail MapCell's buildability tests.
    if (!CellKinds::ruleOf(authored.kind)) {
        // Reported by the reader with its cell; impassable here.
        return -1;
    }
    cell.unitForbidden = rule.unitForbidden;
    cell.wallForbidden = rule.wallForbidden;
    cell.isStart = rule.start;
    if (authored.kind == "Tuto" && hooks.addTutorialCell) {
        const std::string& name = authored_.names[i][j];
        // "mcStep12" leaves "12" and so step 12; a name of six characters or fewer leaves an empty
        // text and step 0.
        const std::string rest = name.size() > NAME_PREFIX_LENGTH ? name.substr(NAME_PREFIX_LENGTH) : "";
        hooks.addTutorialCell(i, j, intOf(rest));
    }
    return rule.cost;
}

// An index of -1 draws a start at random; any other index must exist. The empty test stands before
// the draw, so a number is never drawn from a range of 0.
const CellStartDesc& MapContainer::getMonsterStart(int index) const {
    if (monsterStarts_.empty()) throw std::out_of_range("MapContainer::getMonsterStart the map has no start");
    if (index == -1)
        index = static_cast<int>(random->nextInt(static_cast<std::int64_t>(monsterStarts_.size())));
    if (index < 0 || index >= static_cast<int>(monsterStarts_.size()))
        throw std::out_of_range("MapContainer::getMonsterStart no start " + std::to_string(index));
    return monsterStarts_[static_cast<std::size_t>(index)];
}

// Unlike getMonsterStart, -1 has no special meaning here and throws like any other index out of
// range.
const GridPoint& MapContainer::getGoal(int index) const {
    if (index < 0 || index >= static_cast<int>(goals_.size()))
        throw std::out_of_range("MapContainer::getGoal no goal " + std::to_string(index));
    return goals_[static_cast<std::size_t>(index)];
}

// Each step works on the whole number left by the one before, so changing their order can change
// the result. In solo without hardcore, an authored 205 with skill rank 1 gives 205 x 1.25 =
// 256.25, cut to 256.
int MapContainer::computeStartGold(const lvld::APlayer* player) const {
    // 1.
    int gold = DEFAULT_START_GOLD;
    // The default applies only when the field is absent. A field that is present but not a plain
    // number gives 0.
    if (const auto it = authored_.values.find("txtGold"); it != authored_.values.end())
        gold = intOf(it->second);
    // 2.
    if (settings.multiplayer) gold = utils::Rounding::roundInt(gold * MULTI_START_GOLD_FACTOR);
    // 3.
    if (player && player->skills()) {
        const int v = startGoldSkillValue(player->skills()->rank("startGold"), settings.multiplayer);
        // The skill bonus is truncated, while the match and hardcore factors round.
        if (v > 0) gold = utils::Rounding::truncInt(gold * (1.0 + v / 100.0));
    }
    // 4.
    if (settings.hardcore)
        gold = utils::Rounding::roundInt(gold * rules::MathGdrValues::HARDCORE_START_GOLD_FACTOR);
    return gold;
}

// Needs a finished grid, since it visits the cells. Without a current player the map is still set
// up, but no gold is computed or given, and the building hook receives a null player.
void MapContainer::onGameReady(bool resumingSavedGame) {
    ALvlD* clock = ALvlD::getCurrent();
    const std::shared_ptr<lvld::APlayer> player = clock ? clock->currentPlayer() : nullptr;
    // 1. Clicks on the map reach the building standing there.
    if (!clickListener_) {
        // The listener holds only a weak reference, so it does not keep the map alive; a click
        // arriving after the map is gone does nothing. The listener is made once and kept, because
        // destroyContent needs the same object to remove it.
        std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
        clickListener_ = platform::makeListener([self](platform::Event&) {
            if (auto me = std::dynamic_pointer_cast<MapContainer>(self.lock())) me->onMapClick();
        });
    }
    tools::ListenerMgr::gI().addListenerReplace(this, platform::MouseEvent::CLICK, clickListener_,
                                                LISTENER_GROUP);
    // 2. The base ballistae.
    placeBaseShooters();
    // 3. The pre-placed buildings, unless the saved game brings its own.
    if (!resumingSavedGame && hooks.createFromCellKind) {
        for (int i = 0; i < gridSize().x; ++i)
            for (int j = 0; j < gridSize().y; ++j)
                hooks.createFromCellKind(cells()[i][j]->kind, i, j, player);
    }
    // 4.
    moveDecorToSpritesLayer();
    // 5. The start gold.
    if (player) {
        // In a match the amount is announced before the player's resources are set to it.
        const int gold = computeStartGold(player.get());
        if (settings.multiplayer && hooks.tellMatchStartGold) hooks.tellMatchStartGold(gold);
        player->resetResources(gold, 0, false);
    }
    // The fields can go even if the gold is computed again later, because computeStartGold reads
    // the copy in authored_.
    if (auto map = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(mapFlashSprite())) {
        for (const auto& f : AuthoredMapReader::valueFields()) removeChildNamed(*map, f);
    }
}

// An authored ballista place wins over the goals; without one, every goal yields a place. The hook
// is told which case applies.
void MapContainer::placeBaseShooters() {
    if (!hooks.placeBaseShooters) return;
    std::vector<GridPoint> places;
    const bool authoredPlace = authored_.ballista.has_value();
    if (authoredPlace) {
        // The authored position is scaled to map pixels first, because the offsets and the half
        // cell subtracted below are in that scale.
        const double x = utils::Rounding::round(authored_.ballista->x * lengthScale);
        const double y = utils::Rounding::round(authored_.ballista->y * lengthScale);
        // Keeps the place off column 0 and row 0: with 20 columns the column ends up from 1 to 19.
        // The inner max keeps the upper bound from falling below 1, as std::clamp requires on a
        // tiny map.
        places.push_back(
            {std::clamp(columnOf(x - halfCellWidth - mapOffsetX), 1, std::max(1, gridSize().x - 1)),
             std::clamp(rowOf(y - mapOffsetY), 1, std::max(1, gridSize().y - 1))});
        if (auto map = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(mapFlashSprite()))
            removeChildNamed(*map, "mcBaliste");
    } else {
        // Goals are held one column further in from the right: with 20 columns, a goal at column
        // 19 gives a place at column 18. Two goals may end on the same place, as duplicates are
        // not removed.
        for (const GridPoint& g : goals_)
            places.push_back({std::clamp(g.x, 1, std::max(1, gridSize().x - 2)),
                              std::clamp(g.y, 1, std::max(1, gridSize().y - 1))});
    }
    hooks.placeBaseShooters(*this, places, authoredPlace);
}

// When the hook is set it replaces this whole method, including the change of pointer input and
// the clear drawing.
void MapContainer::moveDecorToSpritesLayer() {
    if (hooks.moveDecorToSpritesLayer) {
        hooks.moveDecorToSpritesLayer(*this);
        return;
    }
    auto bg = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(getBackground());
    if (!bg) return;
    // 1. The background takes no pointer input; the map's own clear drawing over it does (the taps on
    // the buildings' cells and the drags of the map land on the map container).
    bg->setMouseEnabled(false);
    bg->setMouseChildren(false);
    const platform::Rectangle surface = bg->getBounds(this);
    // The fill has alpha 0, so it cannot be seen but still gives the map a surface to receive the
    // pointer. Clearing first keeps repeated calls from piling up rectangles.
    graphics().clear();
    graphics().beginFill(0x000000, 0);
    graphics().drawRect(surface.x, surface.y, surface.width, surface.height);
    graphics().endFill();
    sprites::SpritesLayer* layer = sprites::SpritesLayer::getCurrent();
    // Without a layer to receive it the scenery stays in the background, yet the pointer surface
    // is already in place, so clicks still work.
    if (layer == nullptr || layer->depthMgr() == nullptr) return;
    // 2. Every container moves into the sprites layer where it stands, sorted by its anchor line.
    int k = 0;
    // The index moves on only past children that stay. Removing a container shifts the next child
    // into position k, so advancing there as well would skip every second one of neighbouring
    // containers.
    while (k < bg->numChildren()) {
        const auto child = bg->getChildAt(k);
        const auto decor = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child);
        if (!decor) {
            ++k;
            continue;
        }
        // The anchor must be found while the container is still in the background, since both ways
        // of finding it depend on its place in the display tree.
        platform::Point anchor;
        if (const auto marker = decor->getChildByName("mcRepere")) {
            anchor = layer->globalToLocal(decor->localToGlobal({marker->x(), marker->y()}));
            decor->removeChild(marker.get());
        } else {
            // Without a marker the middle of the lower edge serves: bounds starting at y 40 with
            // height 30 give an anchor at y 70.
            const platform::Rectangle r = decor->getBounds(layer);
            anchor = {r.x + r.width / 2, r.y + r.height};
        }
        // The same spot is expressed in the layer's coordinates, so the scenery does not jump when
        // its parent changes.
        const platform::Point at = layer->globalToLocal(bg->localToGlobal({decor->x(), decor->y()}));
        bg->removeChild(decor.get());
        decor->setX(at.x);
        decor->setY(at.y);
        layer->addChild(decor);
        // The sign is reversed, so an anchor further down gets a lower value: y 70 becomes -70.
        layer->depthMgr()->addDepth(decor, utils::Rounding::truncInt(-anchor.y));
    }
    // 3.
    if (bg->numChildren() != 1)
        tools::Assert::raise("MapContainer::moveDecorToSpritesLayer map not well formed, children left : " +
                                 std::to_string(bg->numChildren()) + " expected 1",
                             6);
}

// Lists starts and goals in stored order, so the first line under each title belongs to index 0 of
// getMonsterStart or getGoal.
std::string MapContainer::toString_Desc() const {
    std::string out = "Monsters Starts (length " + std::to_string(monsterStarts_.size()) + ")\n";
    for (const auto& s : monsterStarts_)
        out += "  " + std::to_string(s.pos.x) + "," + std::to_string(s.pos.y) +
               (s.allowFlying ? " flying" : " no flying") + "\n";
    out += "Monsters Goals (length " + std::to_string(goals_.size()) + ")\n";
    for (const auto& g : goals_) out += "  " + std::to_string(g.x) + "," + std::to_string(g.y) + "\n";
    return out;
}

void MapContainer::onMapClick() {
    // Raised cell rectangles are drawn about a third of a cell higher (see MapCell::getMapRect);
    // adding that third back finds the cell the player sees under the pointer.
    MapCell* cell = cellAtContainerXY(mouseX(), mouseY() + thirdCellHeight);
    // Runs for every click, even outside the grid or on an empty cell, and before the building
    // reacts. The cell was looked up earlier, so this hook must not destroy the map's cells.
    if (hooks.onMapClickStart) hooks.onMapClickStart();
    if (cell == nullptr || !cell->hasPlaceable()) return;
    // An occupant that is not an APlaceable is ignored, and then the second hook is not called
    // either.
    if (auto* placeable = dynamic_cast<sprites::APlaceable*>(cell->getPlaceable())) {
        placeable->onClick();
        if (hooks.onPlaceableClicked) hooks.onPlaceableClicked();
    }
}

// The click listener goes first, so no click can reach a map being emptied. The base class comes
// last, after this class has let go of its own data.
void MapContainer::destroyContent() {
    if (clickListener_)
        tools::ListenerMgr::gI().removeListener(this, platform::MouseEvent::CLICK, clickListener_,
                                                LISTENER_GROUP);
    cellFinder.reset();
    windowFinder.reset();
    goals_.clear();
    monsterStarts_.clear();
    waves_.clear();
    AMapContainer::destroyContent();
}

}  // namespace brast::lvld
