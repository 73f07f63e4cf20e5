#pragma once

#include "tools/lvld/DepthMgr.hpp"

#include <cstddef>
#include <cstdint>

namespace tools::lvld {

// The depth manager of the map's sprites layer: a change of hint moves the child past its
// neighbours one run at a time, which suits sprites whose hint changes a little on every step.
// A moved child never passes a neighbour of equal hint.
//
// Over a zone that applies them before each read of its child list (putOffMoves), the moves wait:
// a moved record keeps its place and takes its new hint, and the next read of the list (a frame
// drawn, a hit test, any change of the list) puts the records and the children in the order the
// moves one by one would have left. Toward the front a child stops behind the records of its new
// hint, toward the back in front of them, so the order is the records sorted by hint, then by the
// direction and time of their last move. A headless battle reads the list only when it changes it.
class IncrementalDepthMgr : public DepthMgr {
  public:
    using DepthMgr::DepthMgr;

    // The zone promises to run settle() before each read of its child list. Moves wait from that many
    // records on: a smaller order is cheaper kept exact on each move than sorted again on each change
    // of the list.
    void putOffMoves(std::size_t fromRecords = 256) {
        putOff_ = true;
        putOffFrom_ = fromRecords;
    }
    // Applies the moves put off.
    void settle();

  protected:
    void moveRecord(Item& rec, const platform::DisplayObject& mc, double depth) override;
    // Also checks the non-decreasing hints and the stored positions; throws "DepthMgr::<check>".
    void checkOrder() const override;
    void onRecordsChanged() override;

  private:
    // Whether this move may wait: the records' children stand in one unbroken run, record k at
    // runTop_ - k (checked again after each change of the list by others).
    bool canPutOff();
    bool runIntact();

    double previousDepth_ = 0;
    bool putOff_ = false;
    std::size_t putOffFrom_ = 0;
    bool pending_ = false;
    std::size_t pendingMoves_ = 0;
    std::int64_t moveSerial_ = 0;
    // The list stamp at the last check of the run (none since the records changed), its result and
    // the place of record 0.
    bool checked_ = false;
    std::uint64_t checkedStamp_ = 0;
    bool intact_ = false;
    int runTop_ = -1;
};

}  // namespace tools::lvld
