#pragma once

#include "tools/lvld/DepthMgr.hpp"

namespace tools::lvld {

// The depth manager of the map's sprites layer: a change of hint moves the child past its
// neighbours one run at a time, which suits sprites whose hint changes a little on every step.
// A moved child never passes a neighbour of equal hint.
class IncrementalDepthMgr : public DepthMgr {
  public:
    using DepthMgr::DepthMgr;

  protected:
    void moveRecord(Item& rec, const platform::DisplayObject& mc, double depth) override;
    // Also checks the non-decreasing hints and the stored positions; throws "DepthMgr::<check>".
    void checkOrder() const override;

  private:
    double previousDepth_ = 0;
};

}  // namespace tools::lvld
