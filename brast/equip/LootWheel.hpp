#pragma once
// The two draws of the loot wheel, frame by frame and seeded, without any art: first the kind of the
// item by a cursor that runs along a row of kind icons, slows down and stops; then its quality by a
// wheel that turns fast, jumps to a point 90 degrees short of a drawn target and slows down onto it.
// The quality is the target's, whatever angle the wheel shows at its end.
//
// With the same seed and the same choices the same kind and quality come out, at the same frames; a
// hurried wheel (four steps per frame) runs the very same course, only quicker.
#include "platform/runtime/Random.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brast::equip {

class AEquipItem;
class EquipMgr;

class LootWheel {
  public:
    enum class Phase { Waiting, Cursor, Choosing, Wheel, Done };

    static constexpr int PHASE_LENGTH_START = 40;
    static constexpr int STOP_PERIOD = 45;
    static constexpr double WHEEL_SPEED_START = 100;
    static constexpr double WHEEL_SLOWDOWN = 0.97;
    static constexpr double WHEEL_OFFSET = 90;
    static constexpr std::array<int, 6> QUALITY_SECTORS{108, 90, 9, 44, 108, 1};
    static constexpr std::array<int, 6> SECTOR_QUALITIES{0, 2, 4, 3, 1, 5};
    static constexpr const char* CHOOSE_KIND = "Choose";
    static constexpr int HURRIED_STEPS = 4;

    // The kinds of the icons of the row, left to right ("Head", ..., "Choose"); at least two.
    LootWheel(std::vector<std::string> kinds, std::uint64_t seed);

    // The kind of an icon's name: "mcHead_1" gives "Head".
    static std::string kindOfIcon(const std::string& iconName);
    // The quality of a wheel angle 0..359 (0 gives the best); -1 outside.
    static int qualityAtAngle(int angle);

    // Starts the cursor (once; later calls do nothing).
    void launch();
    // One frame event: the current step, once or (hurried) up to four times, ending early with its phase.
    void frame();
    // Four steps per frame from now on, once the cursor has started and while no choice is asked.
    void hurry();
    // The player's pick when the cursor stopped on a free choice: that icon's kind; false when no
    // choice is asked or the icon is a free choice itself.
    bool choose(int iconIndex);

    Phase phase() const { return phase_; }
    int cursor() const { return cursor_; }
    int iconCount() const { return static_cast<int>(kinds_.size()); }
    bool hurried() const { return stepsPerFrame_ > 1; }
    // The wheel's rotation, in degrees from -180 to 180.
    double rotation() const { return rotation_; }
    int targetAngle() const { return target_; }
    // The kind drawn (empty until the cursor stopped on one), and the quality (-1 until the wheel stopped).
    const std::string& kind() const { return kind_; }
    int quality() const { return quality_; }
    // Frame events seen since the launch.
    int frames() const { return frames_; }

    // What a won item became: in the bag at a place, or listed in the bag and saved without a place
    // until the player makes room (a full bag never loses it).
    struct Given {
        std::shared_ptr<AEquipItem> item;
        bool placed = false;
        bool waitsForRoom = false;
    };
    // A new item of the kind ("Head" ... "Staff") at that level and quality into the equipment, saved.
    static Given giveItem(EquipMgr& equipment, const std::string& kind, int level, int quality,
                          platform::Random& random);

  private:
    bool cursorStep();
    bool wheelStep();
    void stopCursor();
    void startWheel();
    static double normalised(double degrees);

    std::vector<std::string> kinds_;
    platform::Random random_;
    Phase phase_ = Phase::Waiting;
    int cursor_ = 0;
    int direction_ = 1;
    int frameCount_ = 0;
    int stepCountdown_ = 1;
    int stepPeriod_ = 1;
    int phaseLength_ = PHASE_LENGTH_START;
    bool slowing_ = false;
    double speed_ = WHEEL_SPEED_START;
    double rotation_ = 0;
    int target_ = 0;
    std::string kind_;
    int quality_ = -1;
    int stepsPerFrame_ = 1;
    int frames_ = 0;
};

}  // namespace brast::equip
