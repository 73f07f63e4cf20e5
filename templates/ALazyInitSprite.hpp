#pragma once

#include "templates/EnterFrameSprite.hpp"

namespace templates {

// An EnterFrameSprite whose initialisation runs only when its owner releases it: every time
// waitingInit is set to false, init() runs.
class ALazyInitSprite : public EnterFrameSprite {
  public:
    bool waitingInit() const { return waitingInit_; }
    void setWaitingInit(bool waiting) {
        waitingInit_ = waiting;
        if (!waiting) init();
    }

  protected:
    virtual void init() {}

  private:
    bool waitingInit_ = true;
};

}  // namespace templates
