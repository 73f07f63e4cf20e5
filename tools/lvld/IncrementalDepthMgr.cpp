#include "tools/lvld/IncrementalDepthMgr.hpp"

#include "tools/GameConfig.hpp"

#include <algorithm>
#include <stdexcept>

namespace tools::lvld {

void IncrementalDepthMgr::moveRecord(Item& rec, const platform::DisplayObject& mc, double depth) {
    previousDepth_ = rec.depth;
    if (depth == previousDepth_) return;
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
