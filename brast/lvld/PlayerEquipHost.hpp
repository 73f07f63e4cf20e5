#pragma once
// What a player record gives its equipment: its level, the slot in play, and the save of the slot's
// items when the record is the slot's player.
#include "brast/equip/EquipHost.hpp"

namespace brast::lvld {

class APlayer;

class PlayerEquipHost : public equip::EquipHost {
  public:
    explicit PlayerEquipHost(const APlayer& player) : player_(player) {}

    int playerLevel() const override;
    std::int64_t gameId() const override;
    void saveItems() override;
    void showMessage(const std::string& textKey, const std::string& titleKey) override;
    void developerNotice(const std::string& text) override;

  private:
    const APlayer& player_;
};

}  // namespace brast::lvld
