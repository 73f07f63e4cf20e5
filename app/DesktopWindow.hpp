#pragma once

#include "platform/render/RenderedFrame.hpp"

#include <cstdint>
#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace app {

// The SDL2 window that shows the stage image, scaled to fit with bars around it.
class DesktopWindow {
  public:
    struct Viewport {
        double offsetX = 0, offsetY = 0, scale = 1;
        int windowWidth = 1, windowHeight = 1;
    };

    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens a resizable window sized for a stage of stageWidth × stageHeight (smaller when the
    // screen is smaller). Throws std::runtime_error when SDL cannot open one.
    void open(const std::string& title, int stageWidth, int stageHeight);
    bool isOpen() const { return window_ != nullptr; }

    // Handles pending window events; `handler` sees each one first. Returns false once the
    // window was asked to close (SDL_QUIT).
    bool pumpEvents(const std::function<void(const SDL_Event&)>& handler);
    // Asks the event loop to stop (pushes SDL_QUIT).
    static void requestQuit();

    // Where a stage of that size lies in the window now.
    Viewport viewportFor(int stageWidth, int stageHeight) const;
    // Shows the frame (or the background colour alone when it is empty).
    void present(const platform::RenderedFrame& frame, int stageWidth, int stageHeight,
                 std::uint32_t background);

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    bool sdlStarted_ = false;
};

}  // namespace app
