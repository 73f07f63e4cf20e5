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
    // screen is smaller), or of windowWidth × windowHeight when given. Throws std::runtime_error when
    // SDL cannot open one.
    void open(const std::string& title, int stageWidth, int stageHeight, int windowWidth = 0,
              int windowHeight = 0);
    bool isOpen() const { return window_ != nullptr; }

    // Hands each pending window event to `handler`; stops and returns false as soon as the handler
    // returns false.
    bool pumpEvents(const std::function<bool(const SDL_Event&)>& handler);
    // Asks the event loop to stop (pushes SDL_QUIT).
    static void requestQuit();

    // Puts a mouse event at window point (x, y) in SDL's event queue, as the system would for a
    // person's mouse: a move (SDL_MOUSEMOTION) or the left button going down or up.
    enum class Mouse { Move, Press, Release };
    void pushMouse(Mouse what, int x, int y);
    // The window's close button: SDL_WINDOWEVENT_CLOSE followed by SDL_QUIT, as SDL sends them.
    void pushClose();
    // The next present() also writes the window's picture as a PNG file (a failure is told on stderr).
    void captureNextFrame(std::string file) { captureFile_ = std::move(file); }
    bool capturePending() const { return !captureFile_.empty(); }
    // How many frames the window has shown since it opened.
    long presents() const { return presents_; }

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
    int buttonsDown_ = 0;
    std::string captureFile_;
    bool sdlStarted_ = false;
    long presents_ = 0;

    void capture();
};

}  // namespace app
