/*
 * Moves a monster in straight flight over the map instead of along a computed path. setFlightGoal
 * builds a route of one or two waypoints and hands it to MobileAStar; moveState then walks it,
 * records each sub-cell change and steps the animation. The path-finding and wall methods raise an
 * assertion, because a flyer must get its route from setFlightGoal alone.
 */
#include "brast/lvld/sprites/monsters/AMonsterFlying.hpp"

#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/shoots/AShoot.hpp"
#include "utils/Rounding.hpp"

#include "tools/Assert.hpp"

#include <cstdlib>

namespace brast::lvld::sprites::monsters {

namespace {
int signOf(int v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}
}  // namespace

AMonsterFlying::AMonsterFlying(std::string kindName, int column, int row,
                               const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : AMonsterAnimated(std::move(kindName), column, row, owner, fake, Kind::FlyingMonster) {
    if (auto shots = shoots::AShoot::battleState().shotLayer.lock()) container = shots;
}

void AMonsterFlying::init() {
    // Read again before the base init, as the layer may not have existed at construction; if it is
    // gone, the container stays as it was.
    if (auto shots = shoots::AShoot::battleState().shotLayer.lock()) container = shots;
    AMonsterAnimated::init();
    stepLength = computeStep();
}

double AMonsterFlying::computeStep() const {
    return speed() * speedFactor / 10;
}

bool AMonsterFlying::checkNextMoveBlocked(int /*si*/, int /*sj*/) {
    return false;
}

bool AMonsterFlying::subTestBlocked(int /*si*/, int /*sj*/) const {
    return true;
}

// Empty so that AMonster's own handling of a new target does not run for a flyer.
void AMonsterFlying::onTargetSet() {}

void AMonsterFlying::setFlightGoal(int i, int j, bool start) {
    std::vector<GridPoint> route{{3 * i + 1, 3 * j + 1}};
    // From the top row to a goal in rows 1 to 4, a first waypoint one column towards the goal
    // takes the flyer down early. From column 2 to cell (8, 3) the route is sub-cells (10, 5),
    // (25, 10). In the same column it flies straight down.
    if (startCaseY() == 0 && j < 5) {
        if (j <= 0) {
            tools::Assert::raise(
                "AMonsterFlying::setFlightGoal the flyer would fly along the top edge, " + occupantName(), 2);
        } else if (startCaseX() < i) {
            route.insert(route.begin(), GridPoint{3 * (startCaseX() + 1) + 1, 5});
        } else if (startCaseX() > i) {
            route.insert(route.begin(), GridPoint{3 * (startCaseX() - 1) + 1, 5});
        }
    }
    // Named by its class because this class's own setPath raises.
    MobileAStar::setPath(route, false);
    if (start) onStartOnMove();
}

void AMonsterFlying::moveState() {
    // Taken before the step, to tell afterwards whether it entered another sub-cell.
    const int si = subI(), sj = subJ();
    walkStep();
    // The match's replay follows a flyer sub-cell by sub-cell.
    if (replayRecord && !fake() && content() && effects() && (subI() != si || subJ() != sj))
        replayRecord(*this, 'm');
    stepWalkAnim();
}

void AMonsterFlying::onTargetReached() {
    // Skips AMonster's version; the replay is fed from moveState instead.
    MobileAStar::onTargetReached();
}

void AMonsterFlying::updateFacing() {
    if (!hasTarget() || !content()) return;
    int dx = utils::Rounding::roundInt(targetX - content()->x());
    int dy = utils::Rounding::roundInt(targetY - content()->y());
    // A direction over four times steeper on one axis counts as straight: (10, 50) faces along y,
    // while (20, 50) stays diagonal.
    if (dx != 0 && dy != 0) {
        if (std::abs(dx) * 4 < std::abs(dy))
            dx = 0;
        else if (std::abs(dy) * 4 < std::abs(dx))
            dy = 0;
    }
    faceDirection(signOf(dx), signOf(dy));
}

bool AMonsterFlying::takeDamage(double amount, ABuilding* attacker, const std::string& damageType,
                                bool overTime) {
    // The bonus is applied before the base class takes off armour: -10 with a bonus of 0.5 goes on
    // as -15. Damage without an attacker gets none.
    if (attacker != nullptr && flyingBonusOf) amount *= 1 + flyingBonusOf(*attacker);
    return AMonsterAnimated::takeDamage(amount, attacker, damageType, overTime);
}

const std::vector<GridPoint>& AMonsterFlying::computePath(int /*goalI*/, int /*goalJ*/, bool /*start*/) {
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<GridPoint> none;
    tools::Assert::raise("AMonsterFlying::computePath not for flying monsters", 1);
    return none;
}

std::vector<GridPoint> AMonsterFlying::expandToSubCells(const std::vector<GridPoint>& /*cellPath*/) const {
    tools::Assert::raise("AMonsterFlying::expandToSubCells not for flying monsters", 1);
    return {};
}

void AMonsterFlying::setPath(const std::vector<GridPoint>& /*path*/, bool /*start*/) {
    tools::Assert::raise("AMonsterFlying::setPath not for flying monsters", 1);
}

void AMonsterFlying::onNextMoveBlocked() {
    tools::Assert::raise("AMonsterFlying::onNextMoveBlocked not for flying monsters", 1);
}

int AMonsterFlying::getWallWeight() const {
    tools::Assert::raise("AMonsterFlying::getWallWeight not for flying monsters", 5);
    return wallWeight;
}

}  // namespace brast::lvld::sprites::monsters
