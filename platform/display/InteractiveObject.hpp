/*
 * Stores per-object input settings as plain values; a setter only writes its field, so changing
 * one notifies nobody and the new value counts from the next time it is read.
 */
#pragma once

#include "platform/display/DisplayObject.hpp"

namespace platform {

// A display object that can receive pointer and keyboard events.
class InteractiveObject : public DisplayObject {
  public:
    InteractiveObject();
    ~InteractiveObject() override;

    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool on) { mouseEnabled_ = on; }
    bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool on) { doubleClickEnabled_ = on; }
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool on) { tabEnabled_ = on; }
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int i) { tabIndex_ = i; }

  private:
    bool mouseEnabled_ = true;
    bool doubleClickEnabled_ = false;
    bool tabEnabled_ = false;
    // Starts at -1; setTabIndex stores whatever it is given, negatives included.
    int tabIndex_ = -1;
};

}  // namespace platform
