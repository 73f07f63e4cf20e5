/*
 * Runs a seeded state machine: launch() starts the cursor, frame() steps the cursor and then the
 * wheel, and choose() joins the two when the cursor stops on a free choice. One generator serves
 * the delay, the cursor's coin flips and the target angle in that order, so an added or moved draw
 * changes the outcome of a seed. giveItem() stands apart: it uses no wheel state and draws from
 * the caller's random.
 */
#include "brast/equip/LootWheel.hpp"

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/equip/EquipSlots.hpp"
#include "db/SlotEquipment.hpp"
#include "platform/events/ErrorLog.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brast::equip {

LootWheel::LootWheel(std::vector<std::string> kinds, std::uint64_t seed)
    : kinds_(std::move(kinds)), random_(seed) {
    if (kinds_.size() < 2) throw std::invalid_argument("LootWheel: a row of at least two icons");
}

std::string LootWheel::kindOfIcon(const std::string& iconName) {
    const auto underscore = iconName.rfind('_');
    // Cuts two characters of prefix and everything from the last underscore on: "mcBig_Hat_2"
    // gives "Big_Hat".
    if (iconName.size() < 3 || underscore == std::string::npos || underscore < 2) return "";
    return iconName.substr(2, underscore - 2);
}

int LootWheel::qualityAtAngle(int angle) {
    if (angle < 0 || angle > 359) return -1;
    if (angle == 0) return SECTOR_QUALITIES.back();
    // Sectors are counted from angle 1: 1 to 108 gives quality 0, 109 to 198 gives 2, 199 to 207
    // gives 4. Angle 0 is the one-degree sector of the best quality, handled above.
    int bound = 1;
    for (std::size_t i = 0; i < QUALITY_SECTORS.size(); ++i) {
        bound += QUALITY_SECTORS[i];
        if (bound > angle) return SECTOR_QUALITIES[i];
    }
    return -1;
}

double LootWheel::normalised(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}

void LootWheel::launch() {
    if (phase_ != Phase::Waiting) return;
    // A random delay that lengthens the first phase: 0 to 2 x (icons - 1) frames.
    frameCount_ = -static_cast<int>(std::floor(random_.nextDouble() * (iconCount() - 1) * 2));
    cursor_ = 0;
    direction_ = 1;
    stepCountdown_ = 1;
    stepPeriod_ = 1;
    phaseLength_ = PHASE_LENGTH_START;
    phase_ = Phase::Cursor;
}

void LootWheel::frame() {
    if (phase_ != Phase::Cursor && phase_ != Phase::Wheel) return;
    ++frames_;
    for (int i = 0; i < stepsPerFrame_; ++i) {
        const bool goesOn = phase_ == Phase::Cursor ? cursorStep() : wheelStep();
        // A finished phase ends the frame: a leftover hurried step would otherwise run wheelStep()
        // during Choosing.
        if (!goesOn) break;
    }
}

void LootWheel::hurry() {
    if (phase_ == Phase::Cursor || phase_ == Phase::Wheel) stepsPerFrame_ = HURRIED_STEPS;
}

bool LootWheel::cursorStep() {
    ++frameCount_;
    if (--stepCountdown_ <= 0) {
        stepCountdown_ = stepPeriod_;
        // From a period of 30 on, each move is a coin flip; below that no random number is drawn.
        if (stepPeriod_ < 30 || random_.chance(0.5)) {
            cursor_ += direction_;
            if (cursor_ <= 0 || cursor_ >= iconCount() - 1) {
                cursor_ = std::clamp(cursor_, 0, iconCount() - 1);
                direction_ = -direction_;
            }
        }
    }
    // Multiples of the current length count, not steps since the last change: the period grows at
    // count 40, then at 70 (2 x 35), then at 90 (3 x 30). The floor of 2 keeps the modulo away
    // from zero.
    if (frameCount_ > 0 && frameCount_ % phaseLength_ == 0) {
        phaseLength_ = std::max(2, static_cast<int>(std::min(phaseLength_ - 5.0, phaseLength_ * 0.9)));
        if (++stepPeriod_ >= STOP_PERIOD) {
            stopCursor();
            return false;
        }
    }
    return true;
}

void LootWheel::stopCursor() {
    kind_ = kinds_[static_cast<std::size_t>(cursor_)];
    if (kind_ == CHOOSE_KIND) {
        kind_.clear();
        phase_ = Phase::Choosing;
        return;
    }
    startWheel();
}

bool LootWheel::choose(int iconIndex) {
    if (phase_ != Phase::Choosing || iconIndex < 0 || iconIndex >= iconCount()) return false;
    if (kinds_[static_cast<std::size_t>(iconIndex)] == CHOOSE_KIND) return false;
    cursor_ = iconIndex;
    kind_ = kinds_[static_cast<std::size_t>(iconIndex)];
    startWheel();
    return true;
}

void LootWheel::startWheel() {
    phase_ = Phase::Wheel;
    slowing_ = false;
    speed_ = WHEEL_SPEED_START;
    // The quality is settled by this draw; the turning just leads up to it.
    target_ = static_cast<int>(std::floor(random_.nextDouble() * 360));
}

bool LootWheel::wheelStep() {
    if (!slowing_) {
        // Fast turns until the target is 50 to 151 degrees ahead of the slowing's start; then the jump.
        int d = static_cast<int>(utils::Rounding::round(target_ - (rotation_ + WHEEL_OFFSET)));
        d = ((d % 360) + 360) % 360;
        // The window of 50 to 151 is wider than one step of 100, so the fast wheel cannot jump
        // over it.
        if (d > WHEEL_SPEED_START * 1.51 || d < 50) {
            rotation_ = normalised(rotation_ + WHEEL_SPEED_START);
        } else {
            rotation_ = normalised(target_ - WHEEL_OFFSET);
            slowing_ = true;
        }
        return true;
    }
    // Slowing takes 227 steps and adds about 3330 degrees, nine turns and 90, which makes up the
    // WHEEL_OFFSET left out at the jump.
    rotation_ = normalised(rotation_ + speed_);
    speed_ *= WHEEL_SLOWDOWN;
    if (speed_ >= 0.1) return true;
    rotation_ = normalised(utils::Rounding::round(rotation_));
    // The quality is the target's, wherever the wheel stopped.
    quality_ = qualityAtAngle(target_);
    phase_ = Phase::Done;
    return false;
}

LootWheel::Given LootWheel::giveItem(EquipMgr& equipment, const std::string& kind, int level, int quality,
                                     platform::Random& random) {
    Given given;
    const auto slot = EquipSlots::fromName(kind);
    // For an unknown kind the item stays null and both flags false.
    if (!slot) return given;
    auto item = AEquipItem::make(*slot, equipment.playerLevel());
    item->create(level, quality, random);
    given.item = item;
    if (equipment.hasRoom()) {
        given.placed = equipment.addItem(item, true);
        if (given.placed) return given;
    }
    // A full bag: the item is listed in the bag without a place and saved; it takes the first place
    // that frees (the bag settles its items), and a reload keeps it the same way.
    item->setContainer(db::SlotEquipment::BAG);
    item->posInBag = -1;
    given.waitsForRoom = equipment.registerItem(item, true);
    if (!given.waitsForRoom)
        platform::ErrorLog::report("LootWheel::giveItem",
                                   "the won item could not be kept: the slot holds too many");
    return given;
}

}  // namespace brast::equip
