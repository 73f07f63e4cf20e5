#pragma once
// What holds equipment items: the bag or one of the three characters. A container takes an item only
// when all its tests pass; a refused item stays exactly where it was.
#include <string>

#include "platform/events/EventDispatcher.hpp"

namespace brast::equip {

class AEquipItem;
class EquipMgr;

class AEquipContainer : public platform::EventDispatcher {
  public:
    AEquipContainer(std::string name, EquipMgr& owner) : name_(std::move(name)), owner_(owner) {}

    const std::string& name() const { return name_; }
    virtual bool acceptsItem(const AEquipItem& item) const;
    virtual bool acceptsKind(const AEquipItem& item) const;
    // No room for this item (an item already held never makes its container full).
    virtual bool isFull(const AEquipItem& item) const;
    // True when the item now lies in this container; false: nothing changed.
    bool put(AEquipItem& item);

  protected:
    // The item passed every test: the container takes it (the manager has taken it from where it was).
    virtual void take(AEquipItem& item) = 0;
    EquipMgr& owner() const { return owner_; }

  private:
    std::string name_;
    EquipMgr& owner_;
};

}  // namespace brast::equip
