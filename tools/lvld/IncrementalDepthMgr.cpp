#include "tools/lvld/IncrementalDepthMgr.hpp"

#include "tools/GameConfig.hpp"

#include <stdexcept>

namespace tools::lvld {

void IncrementalDepthMgr::changeDepth(const platform::DisplayObject& mc, double depth) {
    Item& rec = lookup(mc);
    previousDepth_ = rec.depth;
    if (depth == previousDepth_) return;
    rec.depth = depth;
    int p = rec.index;
    std::shared_ptr<Item> self = items_[p];
    if (depth < previousDepth_) {
        // Toward the front: past the records in front whose hint is strictly greater.
        int n = 0;
        while (p - n - 1 >= 0 && items_[p - n - 1]->depth > depth) ++n;
        if (n > 0) {
            int place = zone_->getChildIndex(&mc);
            zone_->setChildIndex(&mc, place + n);
            for (int k = p; k > p - n; --k) {
                items_[k] = items_[k - 1];
                ++items_[k]->index;
            }
            items_[p - n] = self;
            self->index = p - n;
        }
    } else {
        // Toward the back: past the records behind whose hint is strictly smaller.
        int last = static_cast<int>(items_.size()) - 1;
        int n = 0;
        while (p + n + 1 <= last && items_[p + n + 1]->depth < depth) ++n;
        if (n > 0) {
            int place = zone_->getChildIndex(&mc);
            zone_->setChildIndex(&mc, place - n);
            for (int k = p; k < p + n; ++k) {
                items_[k] = items_[k + 1];
                --items_[k]->index;
            }
            items_[p + n] = self;
            self->index = p + n;
        }
    }
    if (GameConfig::debugLevel >= 5) checkOrder();
}

void IncrementalDepthMgr::checkOrder() const {
    for (std::size_t k = 0; k < items_.size(); ++k) {
        if (items_[k]->index != static_cast<int>(k)) throw std::logic_error("DepthMgr::checkIndexes");
        if (k == 0) continue;
        if (items_[k]->depth < items_[k - 1]->depth) throw std::logic_error("DepthMgr::checkHints");
        if (placeOf(*items_[k]->mc) != placeOf(*items_[k - 1]->mc) - 1)
            throw std::logic_error("DepthMgr::checkPlaces");
    }
}

}  // namespace tools::lvld
