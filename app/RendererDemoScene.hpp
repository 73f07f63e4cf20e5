#pragma once
// A small scene that shows every kind of drawing the renderer does: vector shapes with fills, lines and
// gradients, turned and scaled sprites, a glowing text field, a bitmap, alpha, a colour transform and a
// mask. The renderer's image test and the program's "--scene render-demo" start-up both draw it.
#include <memory>

namespace platform {
class Sprite;
}

namespace app {

class RendererDemoScene {
  public:
    RendererDemoScene() = delete;
    // The scene for a stage of 512 by 384 units; `scale` sizes it for a larger stage.
    static std::shared_ptr<platform::Sprite> build(double scale = 1.0);
};

}  // namespace app
