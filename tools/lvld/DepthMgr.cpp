/*
 * Keeps two orders in step: the sorted records in items_ and the places of their children in the
 * zone. Adding a child and changing a hint both go through insertRecord, which picks the position
 * by binary search and sets the child beside a neighbour's child; renumber then refreshes the
 * stored positions and the ticket table. Look-ups go the other way, from a child's place in the
 * zone or from a ticket to its record. Positions stay usable only while each insertion or removal
 * is followed by a renumbering of the records it shifted.
 */
#include "tools/lvld/DepthMgr.hpp"

#include "tools/GameConfig.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace tools::lvld {

namespace {
std::string textOf(const platform::DisplayObject& d) {
    std::ostringstream ss;
    ss << "[object DisplayObject " << static_cast<const void*>(&d) << "]";
    return ss.str();
}

// Default stream formatting keeps six significant digits, so 1234567 prints as 1.23457e+06.
std::string num(double v) {
    std::ostringstream ss;
    ss << v;
    return ss.str();
}
}  // namespace

DepthMgr::DepthMgr(platform::DisplayObjectContainer& zone) : zone_(&zone) {}

int DepthMgr::placeOf(const platform::DisplayObject& mc) const {
    return zone_ ? zone_->getChildIndex(&mc) : -1;
}

// Works from places: with record 0's child at place 9 and this child at place 6, the guess is
// record 3. A wrong guess is clamped into the array and becomes the start of the outward search; a
// child with another parent is searched for from record 0.
DepthMgr::Item* DepthMgr::find(const platform::DisplayObject& mc) const {
    if (items_.empty()) return nullptr;
    auto* records = const_cast<Item*>(items_.data());
    const int size = static_cast<int>(items_.size());
    // The run is unbroken with record 0 on top, so the child's place names its record; the record's
    // own child confirms it.
    int guess = 0;
    if (zone_ && mc.parent() == zone_ && records[0].mc->parent() == zone_) {
        guess = zone_->getChildIndex(records[0].mc.get()) - zone_->getChildIndex(&mc);
        if (guess >= 0 && guess < size && records[guess].mc.get() == &mc) return &records[guess];
        guess = std::clamp(guess, 0, size - 1);
    }
    // A child forgotten in place shifts the run by a few places: the search goes outward from there.
    if (!managed_.count(&mc)) return nullptr;
    for (int d = 1; guess - d >= 0 || guess + d < size; ++d) {
        if (guess + d < size && records[guess + d].mc.get() == &mc) return &records[guess + d];
        if (guess - d >= 0 && records[guess - d].mc.get() == &mc) return &records[guess - d];
    }
    // The loop starts one step away from the guess, so the guessed record itself is tested here.
    return records[guess].mc.get() == &mc ? &records[guess] : nullptr;
}

// Freed tickets are handed out again, so a valid position is not enough: the record must also hold
// this very child. Otherwise an old ticket could move another child's record.
DepthMgr::Item* DepthMgr::byTicket(int ticket, const platform::DisplayObject& mc) const {
    if (ticket < 0 || static_cast<std::size_t>(ticket) >= ticketPlace_.size()) return nullptr;
    const int at = ticketPlace_[static_cast<std::size_t>(ticket)];
    if (at < 0 || static_cast<std::size_t>(at) >= items_.size()) return nullptr;
    auto& rec = const_cast<Item&>(items_[static_cast<std::size_t>(at)]);
    return rec.mc.get() == &mc ? &rec : nullptr;
}

// Record 3 under a front child at place 9 is expected at place 6, and holdsChildAt confirms it
// before the guess is used.
int DepthMgr::placeOfRecord(std::size_t k) const {
    const platform::DisplayObject& mc = *items_[k].mc;
    if (k > 0 && zone_ && mc.parent() == zone_) {
        const int guess = placeOf(*items_[0].mc) - static_cast<int>(k);
        if (zone_->holdsChildAt(&mc, guess)) return guess;
    }
    return placeOf(mc);
}

DepthMgr::Item& DepthMgr::lookup(const platform::DisplayObject& mc) const {
    return checked(find(mc));
}

// Turns a missing record into an exception, so callers can use the reference without a test of
// their own.
DepthMgr::Item& DepthMgr::checked(Item* found) const {
    if (!found) throw std::logic_error("DepthMgr::lookup the child is not managed");
    Item& rec = *found;
    if (GameConfig::debugLevel >= 3) {
        if (rec.index < 0 || rec.index >= static_cast<int>(items_.size()) ||
            items_[static_cast<std::size_t>(rec.index)].mc.get() != rec.mc.get())
            throw std::logic_error("halt");
    }
    return rec;
}

// Leaves ticketPlace_ and the indexes of the shifted records stale, so callers renumber
// afterwards. With hints 10, 20, 30, a new 25 ends at position 2. A new 20 meets its equal at
// position 1 and takes that position, which puts it in front of the old one.
int DepthMgr::insertRecord(Item rec) {
    if (!zone_) throw std::logic_error("DepthMgr::insertRecord the manager was destroyed");
    int lo = 0, hi = static_cast<int>(items_.size()), pos = -1;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        double probe = items_[static_cast<std::size_t>(mid)].depth;
        if (rec.depth > probe) {
            lo = mid + 1;
        } else if (rec.depth < probe) {
            hi = mid;
        } else {
            pos = mid;
            break;
        }
    }
    if (pos < 0) pos = lo;
    rec.index = pos;
    const platform::DisplayObject* child = rec.mc.get();
    items_.insert(items_.begin() + pos, std::move(rec));

    // Taking the child out first shifts everything above it down by one, hence the two cases
    // below. To stand right under a neighbour at place 5, a child coming from place 2 goes to 4,
    // and one coming from place 8 goes to 5, pushing the neighbour to 6.
    int from = placeOf(*child);
    if (pos == 0) {
        // A sole record has no neighbour to stand beside, so its child keeps its place.
        if (items_.size() > 1) {
            int other = placeOf(*items_[1].mc);
            zone_->setChildIndex(child, from < other ? other : other + 1);
        }
    } else {
        int other = placeOf(*items_[static_cast<std::size_t>(pos) - 1].mc);
        zone_->setChildIndex(child, from < other ? other - 1 : other);
    }
    return pos;
}

void DepthMgr::renumber() {
    renumber(0, items_.size());
}

void DepthMgr::renumber(std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
        Item& rec = items_[k];
        rec.index = static_cast<int>(k);
        if (rec.ticket >= 0) ticketPlace_[static_cast<std::size_t>(rec.ticket)] = static_cast<int>(k);
    }
}

// The -1 makes byTicket refuse the number until addDepth issues it again and renumber gives it a
// position.
void DepthMgr::releaseTicket(int ticket) {
    if (ticket < 0) return;
    ticketPlace_[static_cast<std::size_t>(ticket)] = -1;
    freeTickets_.push_back(ticket);
}

int DepthMgr::addDepth(const std::shared_ptr<platform::DisplayObject>& mc, double depth) {
    settled();
    if (!mc) throw std::invalid_argument("DepthMgr::addDepth no child");
    if (!zone_ || mc->parent() != zone_)
        throw std::logic_error("DepthMgr::addDepth the child is not in the zone");
    if (managed_.count(mc.get())) throw std::logic_error("DepthMgr::addDepth the child is already managed");
    managed_.insert(mc.get());
    int ticket;
    if (freeTickets_.empty()) {
        ticket = static_cast<int>(ticketPlace_.size());
        // Only a placeholder: the renumber after the insertion writes the real position.
        ticketPlace_.push_back(-1);
    } else {
        ticket = freeTickets_.back();
        freeTickets_.pop_back();
    }
    const int pos = insertRecord(Item{mc, depth, 0, ticket});
    // Records in front of the insertion did not shift, so numbering starts at the new one.
    renumber(static_cast<std::size_t>(pos), items_.size());
    onRecordsChanged();
    if (GameConfig::debugLevel >= 5) checkOrder();
    return ticket;
}

void DepthMgr::changeDepth(const platform::DisplayObject& mc, double depth) {
    settled();
    moveRecord(lookup(mc), mc, depth);
}

// A child that is in managed_ but has no record, as after resetDepthMgr, does not give false:
// checked throws for it.
bool DepthMgr::changeDepthIfManaged(const platform::DisplayObject& mc, double depth) {
    settled();
    Item* found = find(mc);
    if (!found && !managed_.count(&mc)) return false;
    moveRecord(checked(found), mc, depth);
    return true;
}

// Does not call settled() on the ticket path, so moves already waiting can go on waiting; the
// fallback does settle.
bool DepthMgr::changeDepthOf(int ticket, const platform::DisplayObject& mc, double depth) {
    if (Item* rec = byTicket(ticket, mc)) {
        moveRecord(checked(rec), mc, depth);
        return true;
    }
    return changeDepthIfManaged(mc, depth);
}

// The record is moved out first because erase makes rec refer to another element or to none. The
// erase relies on keep.index being current.
void DepthMgr::moveRecord(Item& rec, const platform::DisplayObject& mc, double depth) {
    Item keep = std::move(rec);
    items_.erase(items_.begin() + keep.index);
    // Going to the top of the container closes the gap the child leaves in the run, so
    // insertRecord measures against neighbours that stand together again.
    zone_->setChildIndex(&mc, zone_->numChildren() - 1);
    keep.depth = depth;
    insertRecord(std::move(keep));
    // Both the old and the new position shift records, so the whole array is renumbered.
    renumber();
    if (GameConfig::debugLevel >= 5) checkOrder();
}

// The binary search in insertRecord expects sorted hints, and a value written here can break that
// order.
void DepthMgr::setDepthValue(const platform::DisplayObject& mc, double depth) {
    settled();
    lookup(mc).depth = depth;
    onRecordsChanged();
}

void DepthMgr::destroyDepth(const platform::DisplayObject& mc) {
    settled();
    if (!managed_.count(&mc)) throw std::logic_error("DepthMgr::destroyDepth the child is not managed");
    // After resetDepthMgr a child can be managed without a record; below debug level 3 it is then
    // simply dropped from managed_.
    if (Item* rec = find(mc)) {
        const int index = static_cast<int>(rec - items_.data());
        if (GameConfig::debugLevel >= 3 && rec->index != index) throw std::logic_error("halt");
        // The ticket is read before the erase, which ends the life of the record rec points to.
        releaseTicket(rec->ticket);
        items_.erase(items_.begin() + index);
        renumber(static_cast<std::size_t>(index), items_.size());
    } else if (GameConfig::debugLevel >= 3) {
        throw std::logic_error("halt");
    }
    managed_.erase(&mc);
    onRecordsChanged();
}

// Old tickets stop matching, but managed_ is kept, so addDepth refuses the same child until
// destroyDepth has removed it.
void DepthMgr::resetDepthMgr() {
    settled();
    for (const Item& rec : items_) releaseTicket(rec.ticket);
    items_.clear();
    onRecordsChanged();
}

bool DepthMgr::isManaged(const platform::DisplayObject& mc) const {
    settled();
    // A child at its place is found without the table (the sprites ask on every step).
    return find(mc) != nullptr || managed_.count(&mc) != 0;
}

// Compares places only; hints and stored indexes are not looked at.
void DepthMgr::checkOrder() const {
    for (std::size_t k = 1; k < items_.size(); ++k)
        if (placeOf(*items_[k].mc) != placeOf(*items_[k - 1].mc) - 1) throw std::logic_error("halt");
}

// Prints each record's position beside its stored index, then its hint and, under "depth", its
// place in the zone. The zone listing that follows includes unmanaged children, so a break in the
// run shows up.
std::string DepthMgr::toString() const {
    settled();
    std::vector<std::string> lines;
    lines.push_back("DepthMgr::toString");
    lines.push_back("items:" + std::to_string(items_.size()));
    for (std::size_t k = 0; k < items_.size(); ++k) {
        const Item& rec = items_[k];
        const Item* found = find(*rec.mc);
        int stored = found ? found->index : -1;
        lines.push_back(std::to_string(k) + " - " + std::to_string(stored) + ":hint=" + num(rec.depth) +
                        ":depth=" + std::to_string(placeOf(*rec.mc)) + ":mc=" + textOf(*rec.mc) + " - " +
                        rec.mc->name());
    }
    lines.push_back("end items");
    if (zone_) {
        lines.push_back("zone:" + std::to_string(zone_->numChildren()) + ":" + textOf(*zone_));
        for (int i = 0; i < zone_->numChildren(); ++i) {
            const auto& c = zone_->getChildAt(i);
            lines.push_back(std::to_string(i) + ":" + ":mc=" + textOf(*c) + " - " + c->name());
        }
    } else {
        lines.push_back("zone:0:none");
    }
    lines.push_back("end zone");
    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k) out += '\n';
        out += lines[k];
    }
    return out;
}

// Settles while the zone is still reachable, since settled() does nothing once zone_ is null.
void DepthMgr::destroy() {
    settled();
    zone_ = nullptr;
    items_.clear();
    managed_.clear();
    ticketPlace_.clear();
    freeTickets_.clear();
}

}  // namespace tools::lvld
