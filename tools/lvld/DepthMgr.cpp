#include "tools/lvld/DepthMgr.hpp"

#include "tools/GameConfig.hpp"

#include <sstream>
#include <stdexcept>

namespace tools::lvld {

namespace {
std::string textOf(const platform::DisplayObject& d) {
    std::ostringstream ss;
    ss << "[object DisplayObject " << static_cast<const void*>(&d) << "]";
    return ss.str();
}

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

DepthMgr::Item* DepthMgr::find(const platform::DisplayObject& mc) const {
    // The run is unbroken with record 0 on top, so the child's place names its record without a
    // table look-up; the record's own child confirms it (a child forgotten in place breaks the run).
    if (zone_ && !items_.empty() && mc.parent() == zone_ && items_.front()->mc->parent() == zone_) {
        const int k = zone_->getChildIndex(items_.front()->mc.get()) - zone_->getChildIndex(&mc);
        if (k >= 0 && k < static_cast<int>(items_.size()) &&
            items_[static_cast<std::size_t>(k)]->mc.get() == &mc)
            return items_[static_cast<std::size_t>(k)].get();
    }
    auto it = itemsByName_.find(&mc);
    return it == itemsByName_.end() ? nullptr : it->second.get();
}

DepthMgr::Item& DepthMgr::lookup(const platform::DisplayObject& mc) const {
    Item* found = find(mc);
    if (!found) throw std::logic_error("DepthMgr::lookup the child is not managed");
    Item& rec = *found;
    if (GameConfig::debugLevel >= 3) {
        if (rec.index < 0 || rec.index >= static_cast<int>(items_.size()) ||
            items_[rec.index]->mc.get() != &mc)
            throw std::logic_error("halt");
    }
    return rec;
}

int DepthMgr::insertRecord(const std::shared_ptr<Item>& rec) {
    if (!zone_) throw std::logic_error("DepthMgr::insertRecord the manager was destroyed");
    int lo = 0, hi = static_cast<int>(items_.size()), pos = -1;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        double probe = items_[mid]->depth;
        if (rec->depth > probe) {
            lo = mid + 1;
        } else if (rec->depth < probe) {
            hi = mid;
        } else {
            pos = mid;
            break;
        }
    }
    if (pos < 0) pos = lo;
    items_.insert(items_.begin() + pos, rec);
    rec->index = pos;

    const platform::DisplayObject* child = rec->mc.get();
    int from = placeOf(*child);
    if (pos == 0) {
        if (items_.size() > 1) {
            int other = placeOf(*items_[1]->mc);
            zone_->setChildIndex(child, from < other ? other : other + 1);
        }
    } else {
        int other = placeOf(*items_[pos - 1]->mc);
        zone_->setChildIndex(child, from < other ? other - 1 : other);
    }
    return pos;
}

void DepthMgr::renumber() {
    for (std::size_t k = 0; k < items_.size(); ++k) items_[k]->index = static_cast<int>(k);
}

void DepthMgr::addDepth(const std::shared_ptr<platform::DisplayObject>& mc, double depth) {
    if (!mc) throw std::invalid_argument("DepthMgr::addDepth no child");
    if (!zone_ || mc->parent() != zone_)
        throw std::logic_error("DepthMgr::addDepth the child is not in the zone");
    if (itemsByName_.count(mc.get()))
        throw std::logic_error("DepthMgr::addDepth the child is already managed");
    auto rec = std::make_shared<Item>(Item{mc, depth, 0});
    itemsByName_[mc.get()] = rec;
    int pos = insertRecord(rec);
    for (std::size_t k = static_cast<std::size_t>(pos) + 1; k < items_.size(); ++k) ++items_[k]->index;
    if (GameConfig::debugLevel >= 5) checkOrder();
}

void DepthMgr::changeDepth(const platform::DisplayObject& mc, double depth) {
    Item& rec = lookup(mc);
    std::shared_ptr<Item> keep = items_[rec.index];
    items_.erase(items_.begin() + rec.index);
    zone_->setChildIndex(&mc, zone_->numChildren() - 1);
    keep->depth = depth;
    insertRecord(keep);
    renumber();
    if (GameConfig::debugLevel >= 5) checkOrder();
}

void DepthMgr::setDepthValue(const platform::DisplayObject& mc, double depth) {
    lookup(mc).depth = depth;
}

void DepthMgr::destroyDepth(const platform::DisplayObject& mc) {
    auto it = itemsByName_.find(&mc);
    if (it == itemsByName_.end()) throw std::logic_error("DepthMgr::destroyDepth the child is not managed");
    int index = it->second->index;
    if (index >= 0 && index < static_cast<int>(items_.size()) && items_[index] == it->second) {
        if (GameConfig::debugLevel >= 3 && items_[index]->mc.get() != &mc) throw std::logic_error("halt");
        items_.erase(items_.begin() + index);
        for (std::size_t k = static_cast<std::size_t>(index); k < items_.size(); ++k) --items_[k]->index;
    } else if (GameConfig::debugLevel >= 3) {
        throw std::logic_error("halt");
    }
    itemsByName_.erase(it);
}

void DepthMgr::resetDepthMgr() {
    for (auto& rec : items_) rec->index = -1;
    items_.clear();
}

bool DepthMgr::isManaged(const platform::DisplayObject& mc) const {
    return find(mc) != nullptr;
}

void DepthMgr::checkOrder() const {
    for (std::size_t k = 1; k < items_.size(); ++k)
        if (placeOf(*items_[k]->mc) != placeOf(*items_[k - 1]->mc) - 1) throw std::logic_error("halt");
}

std::string DepthMgr::toString() const {
    std::vector<std::string> lines;
    lines.push_back("DepthMgr::toString");
    lines.push_back("items:" + std::to_string(items_.size()));
    for (std::size_t k = 0; k < items_.size(); ++k) {
        const Item& rec = *items_[k];
        auto found = itemsByName_.find(rec.mc.get());
        int stored = found == itemsByName_.end() ? -1 : found->second->index;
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

void DepthMgr::destroy() {
    zone_ = nullptr;
    items_.clear();
    itemsByName_.clear();
}

}  // namespace tools::lvld
