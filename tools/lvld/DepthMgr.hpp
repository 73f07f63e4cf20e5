#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace tools::lvld {

// Keeps a set of children of one container in drawing order by a depth hint: the smaller the hint,
// the nearer the front. The managed children always form one unbroken run of places in the
// container; record 0 is the frontmost (highest place) of the run. Unmanaged children outside the
// run are left alone.
class DepthMgr {
  public:
    struct Item {
        std::shared_ptr<platform::DisplayObject> mc;
        double depth = 0;
        int index = 0;
        // The child's ticket: what its owner hands back to find the record without a search.
        int ticket = -1;
        // Among records of one hint, the order of a move not yet applied (IncrementalDepthMgr): 0 for
        // none, then the later the move, the further from 0; below 0 in front of the unmoved ones.
        std::int64_t stamp = 0;
    };

    // The container must outlive the manager, or the manager be destroyed first (destroy()).
    explicit DepthMgr(platform::DisplayObjectContainer& zone);
    virtual ~DepthMgr() = default;
    DepthMgr(const DepthMgr&) = delete;
    DepthMgr& operator=(const DepthMgr&) = delete;

    // Registers a child already in the container and moves it to the place of its hint. The ticket
    // returned names its record until the child is forgotten (changeDepthOf).
    int addDepth(const std::shared_ptr<platform::DisplayObject>& mc, double depth);
    // Moves a managed child to the place of its new hint.
    void changeDepth(const platform::DisplayObject& mc, double depth);
    // The same for a child that may not be managed: false, and nothing moves, when it is not (one
    // search of the records where isManaged then changeDepth would make two).
    bool changeDepthIfManaged(const platform::DisplayObject& mc, double depth);
    // The same through the ticket addDepth gave: the record is read at its place, no search, however
    // crowded the order (a ticket that no longer names this child's record falls back on the search).
    bool changeDepthOf(int ticket, const platform::DisplayObject& mc, double depth);
    // Overwrites the stored hint; nothing moves and the list is not re-sorted.
    void setDepthValue(const platform::DisplayObject& mc, double depth);
    // Forgets the child; it stays in the container where it is.
    void destroyDepth(const platform::DisplayObject& mc);
    // Empties the ordered list (the lookup table keeps its entries until they are destroyed).
    void resetDepthMgr();
    bool isManaged(const platform::DisplayObject& mc) const;
    std::string toString() const;
    // Drops the container and the list.
    void destroy();

    // The records front first: one contiguous array, so a move compares and shifts its neighbours
    // without following a pointer per record.
    const std::vector<Item>& items() const {
        settled();
        return items_;
    }
    platform::DisplayObjectContainer* zone() const { return zone_; }

  protected:
    // The moves put off by a manager that puts them off applied (the zone applies them on a read of its
    // list); every operation but a move through a ticket starts with it.
    void settled() const {
        if (zone_) (void)zone_->children();
    }
    // Run after a record was added, forgotten or given a hint in place (not after a move).
    virtual void onRecordsChanged() {}
    // The record of a managed child (throws std::logic_error for an unmanaged one; "halt" at debug
    // level 3 or more when its stored position does not hold it).
    Item& lookup(const platform::DisplayObject& mc) const;
    // lookup's checks on what find gave.
    Item& checked(Item* found) const;
    // Moves the record of `mc` (its child) to the place of its new hint.
    virtual void moveRecord(Item& rec, const platform::DisplayObject& mc, double depth);
    // The record of a managed child, or none.
    Item* find(const platform::DisplayObject& mc) const;
    // The record the ticket names when it is this child's, or none.
    Item* byTicket(int ticket, const platform::DisplayObject& mc) const;
    // The place in the container of record `k`: the run is unbroken below record 0, so it is read off
    // record 0's place when the container holds the child there; else the child's own look-up.
    int placeOfRecord(std::size_t k) const;
    // Binary search for the place of a hint, insertion there and placement in the container.
    int insertRecord(Item rec);
    void renumber();
    // Records [from, to) told their positions (their index and their ticket's place).
    void renumber(std::size_t from, std::size_t to);
    // The ticket of a record given up; the record's ticket forgotten.
    void releaseTicket(int ticket);
    // Each record's child directly under the previous one's; "halt" otherwise.
    virtual void checkOrder() const;
    int placeOf(const platform::DisplayObject& mc) const;

    platform::DisplayObjectContainer* zone_;
    std::vector<Item> items_;
    // The managed children by identity (our runtime gives no automatic instance names); their records
    // are found by place in the container.
    std::unordered_set<const platform::DisplayObject*> managed_;
    // The record position of each ticket given (-1: free), and the free tickets.
    std::vector<int> ticketPlace_;
    std::vector<int> freeTickets_;
};

}  // namespace tools::lvld
