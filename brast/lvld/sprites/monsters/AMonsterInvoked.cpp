/*
 * Brings a monster onto the map at a pixel point instead of a start cell. spawnAt has
 * setxyNumberStart place the clip and register the sub-cell, then writes the replay declaration
 * and creation record, and starts the movement last. From init to destroy a monster that is not
 * fake owns a shared pointer to itself, so it lives on without another owner.
 */
#include "brast/lvld/sprites/monsters/AMonsterInvoked.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapSubCell.hpp"
#include "brast/lvld/replay/ReplayData.hpp"
#include "utils/Rounding.hpp"

#include "tools/Assert.hpp"
#include "tools/GeomTools.hpp"

#include <cmath>

namespace brast::lvld::sprites::monsters {

void AMonsterInvoked::init() {
    MonsterKind::init();
    // A monster that got a destroyReason during the base init takes no self-reference, since only
    // destroy drops it.
    if (!fake() && !destroyReason) self_ = std::static_pointer_cast<AMonsterInvoked>(shared_from_this());
}

void AMonsterInvoked::destroy(DestroyReason reason) {
    // The local keeps the object alive until the base destroy has returned; clearing the member
    // itself could free the object in mid-call.
    const auto keep = std::move(self_);
    MonsterKind::destroy(reason);
}

bool AMonsterInvoked::setxyNumberStart(double x, double y) {
    auto map = mapContainer();
    const int si = static_cast<int>(std::floor(x / AMapContainer::layout().subCellWidth));
    const int sj = static_cast<int>(std::floor(y / AMapContainer::layout().subCellHeight));
    if (!map || !map->subCells().isInside(si, sj)) {
        tools::Assert::raise("AMonsterInvoked::setxyNumberStart outside the map " + occupantName(), 3);
        return false;
    }
    const MapSubCell* sub = map->subCellAtIndex(si, sj);
    if (sub->hasMobile() && sub->getOccupant() != this)
        tools::Assert::raise("AMonsterInvoked::setxyNumberStart the sub-cell is held " + occupantName(), 3);
    if (!content()) return false;
    if (rotateToMove) {
        if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(content()))
            if (auto inner = box->getChildByName("mcContent"))
                inner->setRotation(tools::GeomTools::angleDeg(x - content()->x(), y - content()->y()));
    }
    // The clip moves first because resetXYNumbers copies the exact position from it.
    content()->setX(utils::Rounding::round(x));
    content()->setY(utils::Rounding::round(y));
    resetXYNumbers();
    updateDepth();
    // No snap, so the monster stays at its hatching point instead of jumping to a centre.
    enterSubCell(si, sj, false, false);
    return true;
}

bool AMonsterInvoked::spawnAt(double x, double y, bool fake, bool record) {
    // A fake copy is never started; its fake flag is fixed at construction.

    if (!setxyNumberStart(x, y)) return false;
    if (record) {
        // Declared before the wave's monsters, so that the replay knows it before its records.
        if (auto* replay = replay::ReplayData::ofRunningBattle())
            replay->declare(className().substr(std::string_view(CLASS_PREFIX).size()), id());
        // This class overrides recordCreation with an empty body, so the base version is called by
        // its qualified name.
        AMonster::recordCreation();
    }
    if (!fake) startMoving();
    return true;
}

}  // namespace brast::lvld::sprites::monsters
