#pragma once
// One node of the volume group tree read from the sound configuration. A sound is heard at its own
// volume times the volume of every group from the root down to its own; a group's volume change or stop
// travels down the tree as events, and reaches every sound below before the call returns.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"

namespace sound {

class QuorlSound;

class SoundGroup : public platform::EventDispatcher {
  public:
    static constexpr std::string_view TAG = "SoundGroup";

    // Builds the group of `element` and, recursively, its sub-groups; each enters itself in the sound
    // manager's table when a manager exists.
    static std::shared_ptr<SoundGroup> make(const pugi::xml_node& element,
                                            const std::shared_ptr<SoundGroup>& parent = nullptr);

    const std::string& getId() const { return id_; }
    // The parent group, or none for the root.
    std::shared_ptr<SoundGroup> getGroup() const { return parent_.lock(); }
    // Adds a member sound; a second add of the same sound is refused (assertion of level 2).
    void addSound(const std::shared_ptr<QuorlSound>& member);
    void setVolume(double v);
    void resetVolume() { setVolume(initVolume_); }
    double getVolume() const { return volume_; }
    int getVolume100() const;
    double getInitVolume() const { return initVolume_; }
    void stop();
    // First the sub-groups in configuration order, then the member sounds in the order added.
    const std::vector<std::shared_ptr<SoundGroup>>& getSubGroups() const { return subGroups_; }
    const std::vector<std::shared_ptr<QuorlSound>>& getSounds() const { return sounds_; }

  private:
    SoundGroup() = default;
    void onGroupStop();
    void onGroupVolume();

    std::string id_;
    std::weak_ptr<SoundGroup> parent_;
    std::vector<std::shared_ptr<SoundGroup>> subGroups_;
    std::vector<std::shared_ptr<QuorlSound>> sounds_;
    double volume_ = 0;
    double initVolume_ = 0;
    platform::Listener stopListener_, volumeListener_;
};

}  // namespace sound
