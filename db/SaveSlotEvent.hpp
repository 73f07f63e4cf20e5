#pragma once
// The failure of a slot load or of a save, sent on the global event bus as
// "ASaveSlotSQL_SLOT_LOAD_FAILED" or "ASaveSlotSQL_SAVE_FAILED": the slot's game id (the slot in
// play, -1 when none is) and the language key of the text to show the player.
#include <memory>
#include <string>

#include "platform/events/Event.hpp"

namespace db {

class SaveSlotEvent : public platform::Event {
  public:
    SaveSlotEvent(std::string type, int slotGameId, std::string key)
        : platform::Event(std::move(type)), gameId(slotGameId), textKey(std::move(key)) {}

    int gameId;
    std::string textKey;

    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }
};

}  // namespace db
