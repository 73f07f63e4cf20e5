#include "tools/lvld/IncrementalDepthMgr.hpp"

#include "tools/GameConfig.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tools::lvld {

namespace {
bool before(const DepthMgr::Item& a, const DepthMgr::Item& b) {
    return a.depth < b.depth || (a.depth == b.depth && a.stamp < b.stamp);
}
}  // namespace

void IncrementalDepthMgr::moveRecord(Item& rec, const platform::DisplayObject& mc, double depth) {
    previousDepth_ = rec.depth;
    if (depth == previousDepth_) return;
    if (canPutOff()) {
        // Toward the front it will stand behind the records of its hint moved before it, toward the
        // back in front of them.
        ++moveSerial_;
        rec.stamp = depth < previousDepth_ ? moveSerial_ : -moveSerial_;
        rec.depth = depth;
        ++pendingMoves_;
        if (!pending_) {
            pending_ = true;
            zone_->markChildrenPending();
        }
        return;
    }
    rec.depth = depth;
    const int p = rec.index;
    Item* records = items_.data();
    if (depth < previousDepth_) {
        // Toward the front: past the records in front whose hint is strictly greater.
        int n = 0;
        while (p - n - 1 >= 0 && records[p - n - 1].depth > depth) ++n;
        if (n > 0) {
            zone_->setChildIndex(&mc, placeOfRecord(static_cast<std::size_t>(p)) + n);
            std::rotate(records + p - n, records + p, records + p + 1);
            renumber(static_cast<std::size_t>(p - n), static_cast<std::size_t>(p + 1));
        }
    } else {
        // Toward the back: past the records behind whose hint is strictly smaller.
        const int last = static_cast<int>(items_.size()) - 1;
        int n = 0;
        while (p + n + 1 <= last && records[p + n + 1].depth < depth) ++n;
        if (n > 0) {
            zone_->setChildIndex(&mc, placeOfRecord(static_cast<std::size_t>(p)) - n);
            std::rotate(records + p, records + p + 1, records + p + n + 1);
            renumber(static_cast<std::size_t>(p), static_cast<std::size_t>(p + n + 1));
        }
    }
    if (GameConfig::debugLevel >= 5) checkOrder();
}

bool IncrementalDepthMgr::canPutOff() {
    if (!putOff_ || !zone_ || items_.size() < putOffFrom_) return false;
    const std::uint64_t stamp = zone_->childrenStamp();
    if (!checked_ || stamp != checkedStamp_) {
        // Every change of the list or of the records applies the waiting moves first: a new stamp
        // while moves wait is a child renamed, and the run still stands.
        if (!pending_) intact_ = runIntact();
        checked_ = true;
        checkedStamp_ = stamp;
    }
    return intact_;
}

bool IncrementalDepthMgr::runIntact() {
    if (items_.empty()) return true;
    const platform::DisplayObject* front = items_[0].mc.get();
    if (front->parent() != zone_) return false;
    const int top = zone_->getChildIndex(front);
    const auto& list = zone_->children();
    if (top + 1 < static_cast<int>(items_.size())) return false;
    // In the order of their hints (a hint overwritten in place may have broken it) and of the places.
    for (std::size_t k = 0; k < items_.size(); ++k) {
        if (list[static_cast<std::size_t>(top) - k].get() != items_[k].mc.get()) return false;
        if (k > 0 && !(items_[k - 1].depth <= items_[k].depth)) return false;
    }
    runTop_ = top;
    return true;
}

void IncrementalDepthMgr::onRecordsChanged() {
    checked_ = false;
}

void IncrementalDepthMgr::settle() {
    if (!pending_) return;
    pending_ = false;
    // The records by hint, then by their last move; the unmoved ones of a hint keep their order.
    const std::size_t count = items_.size();
    if (pendingMoves_ * 8 < count) {
        for (std::size_t k = 1; k < count; ++k) {
            if (!before(items_[k], items_[k - 1])) continue;
            Item rec = std::move(items_[k]);
            std::size_t at = k;
            for (; at > 0 && before(rec, items_[at - 1]); --at) items_[at] = std::move(items_[at - 1]);
            items_[at] = std::move(rec);
        }
    } else {
        std::stable_sort(items_.begin(), items_.end(), before);
    }
    pendingMoves_ = 0;
    // The children of the records that changed places follow them (record k at runTop_ - k).
    std::size_t first = count, last = 0;
    for (std::size_t k = 0; k < count; ++k) {
        items_[k].stamp = 0;
        if (items_[k].index == static_cast<int>(k)) continue;
        first = std::min(first, k);
        last = k;
    }
    if (first < count) {
        std::vector<int> from;
        from.reserve(last - first + 1);
        for (std::size_t k = last + 1; k-- > first;) from.push_back(runTop_ - items_[k].index);
        zone_->permuteChildren(runTop_ - static_cast<int>(last), from);
        renumber(first, last + 1);
    }
    // The run stands as it did.
    checkedStamp_ = zone_->childrenStamp();
    if (GameConfig::debugLevel >= 5) checkOrder();
}

void IncrementalDepthMgr::checkOrder() const {
    for (std::size_t k = 0; k < items_.size(); ++k) {
        if (items_[k].index != static_cast<int>(k)) throw std::logic_error("DepthMgr::checkIndexes");
        if (k == 0) continue;
        if (items_[k].depth < items_[k - 1].depth) throw std::logic_error("DepthMgr::checkHints");
        if (placeOf(*items_[k].mc) != placeOf(*items_[k - 1].mc) - 1)
            throw std::logic_error("DepthMgr::checkPlaces");
    }
}

}  // namespace tools::lvld
