#pragma once

namespace templates {

// An object that ends its life with destroy(): it drops its subscriptions, then leaves the display
// tree. PlayOnceClip calls it on its target when the target has one.
class Destroyable {
  public:
    virtual ~Destroyable() = default;
    virtual void destroy() = 0;
};

}  // namespace templates
