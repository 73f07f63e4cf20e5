#pragma once
// What the save tables ask of the game flow: the slot in play (0 to 2, -1 while none is chosen) and
// the human player of that slot. The flow manager sets them (or gives functions that read its own).
#include <functional>

namespace db {

class SlotPlayer;

class SaveContext {
  public:
    SaveContext() = delete;

    static int currentSlot() { return slotSource_ ? slotSource_() : currentSlot_; }
    static SlotPlayer* currentPlayer() { return playerSource_ ? playerSource_() : currentPlayer_; }

    static void setCurrentSlot(int slot) { currentSlot_ = slot; }
    static void setCurrentPlayer(SlotPlayer* player) { currentPlayer_ = player; }
    static void setSources(std::function<int()> slot, std::function<SlotPlayer*()> player) {
        slotSource_ = std::move(slot);
        playerSource_ = std::move(player);
    }
    static void reset() {
        currentSlot_ = -1;
        currentPlayer_ = nullptr;
        slotSource_ = nullptr;
        playerSource_ = nullptr;
    }

  private:
    static inline int currentSlot_ = -1;
    static inline SlotPlayer* currentPlayer_ = nullptr;
    static inline std::function<int()> slotSource_;
    static inline std::function<SlotPlayer*()> playerSource_;
};

}  // namespace db
