/*
 * Shows stage images in an SDL2 window and passes its input to a handler of the caller. open() has
 * to come first: it makes the window and the renderer that present() draws with, and without them
 * present(), pushMouse() and pushClose() do nothing. present() places the image where
 * viewportFor() says, keeps one streaming texture between frames and, when a capture is pending,
 * has capture() save the picture. The push methods put their events in SDL's own queue, so these
 * come back out through pumpEvents() like any other input.
 */
#include "app/DesktopWindow.hpp"

#include "platform/display/BitmapData.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace app {

DesktopWindow::DesktopWindow() = default;

// Goes from the innermost object outwards: destroying a renderer also frees its textures, so the
// texture must go first. Each check allows for an open() that threw halfway.
DesktopWindow::~DesktopWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopWindow::open(const std::string& title, int stageWidth, int stageHeight, int windowWidth,
                         int windowHeight) {
    // Interrupt and terminate signals end the program as usual; only the window's close button asks.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    }
    // Set only once SDL has started, so that the destructor's SDL_QuitSubSystem matches exactly
    // one successful start. The throws further down rely on the destructor for their cleanup.
    sdlStarted_ = true;
    int w = stageWidth, h = stageHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Shrinks the stage to 90% of the usable screen but never enlarges it, and one factor for
        // both sides keeps its shape. With 1000 × 1000 usable, a stage of 1800 × 900 gives min(1,
        // 0.5, 1) = 0.5, so a window of 900 × 450.
        double fit = std::min({1.0, usable.w * 0.9 / w, usable.h * 0.9 / h});
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
    }
    // A requested size replaces the fitted one without any limit to the screen; it counts only
    // when both sides are positive.
    if (windowWidth > 0 && windowHeight > 0) {
        w = windowWidth;
        h = windowHeight;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Without an accelerated renderer the software one still shows the same picture.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    // SDL reads this hint when a texture is created, so it must be set before present() makes its
    // first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

// Without a handler this just empties the queue. When the handler returns false, the events behind
// the current one stay queued for a later call.
bool DesktopWindow::pumpEvents(const std::function<bool(const SDL_Event&)>& handler) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (handler && !handler(e)) return false;
    }
    return true;
}

void DesktopWindow::pushMouse(Mouse what, int x, int y) {
    if (!window_) return;
    SDL_Event e;
    SDL_zero(e);
    const Uint32 id = SDL_GetWindowID(window_);
    if (what == Mouse::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id;
        e.motion.which = 0;
        // A move between Press and Release reports the left button as held, which is what makes it
        // a drag to the receiver.
        e.motion.state = buttonsDown_ > 0 ? SDL_BUTTON_LMASK : 0;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.type = what == Mouse::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = id;
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = what == Mouse::Press ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        // Set rather than counted: two presses in a row are still undone by one release.
        buttonsDown_ = what == Mouse::Press ? 1 : 0;
    }
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

void DesktopWindow::pushClose() {
    if (!window_) return;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window_);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
    requestQuit();
}

void DesktopWindow::capture() {
    // The request is taken before anything can fail, so a failed capture is reported once and not
    // tried again at each frame.
    std::string file = std::move(captureFile_);
    captureFile_.clear();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "galdrun: cannot measure the window: %s\n", SDL_GetError());
        return;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Rows are read without padding, w * 4 bytes each, which is what the index y * w + x below
    // relies on.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        std::fprintf(stderr, "galdrun: cannot read the window: %s\n", SDL_GetError());
        return;
    }
    auto bitmap = platform::BitmapData::create(w, h, false, 0xFF000000u);
    // The OR sets each pixel's alpha to full, so the saved picture doesn't depend on the alpha the
    // renderer returns.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bitmap->setPixel32(
                x, y, pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x] | 0xFF000000u);
    if (!bitmap->savePng(file)) std::fprintf(stderr, "galdrun: cannot write %s\n", file.c_str());
}

void DesktopWindow::requestQuit() {
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// The smaller of the two ratios fits the whole stage, and the space left over is split evenly. A
// stage of 800 × 600 in a window of 1000 × 600 gets scale min(1.25, 1) = 1, offsetX 100 and
// offsetY 0.
DesktopWindow::Viewport DesktopWindow::viewportFor(int stageWidth, int stageHeight) const {
    Viewport v;
    int ww = 1, wh = 1;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ww, &wh);
    v.windowWidth = std::max(ww, 1);
    v.windowHeight = std::max(wh, 1);
    // An empty stage would divide by zero; it gets scale 1 and no offset.
    if (stageWidth <= 0 || stageHeight <= 0) return v;
    v.scale = std::min(static_cast<double>(v.windowWidth) / stageWidth,
                       static_cast<double>(v.windowHeight) / stageHeight);
    v.offsetX = (v.windowWidth - stageWidth * v.scale) / 2.0;
    v.offsetY = (v.windowHeight - stageHeight * v.scale) / 2.0;
    return v;
}

void DesktopWindow::present(const platform::RenderedFrame& frame, int stageWidth, int stageHeight,
                            std::uint32_t background) {
    if (!renderer_) return;
    // The whole window is cleared to black first; what the stage rectangle doesn't cover remains
    // as the bars.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Viewport v = viewportFor(stageWidth, stageHeight);
    SDL_Rect dst{static_cast<int>(v.offsetX), static_cast<int>(v.offsetY),
                 static_cast<int>(stageWidth * v.scale + 0.5), static_cast<int>(stageHeight * v.scale + 0.5)};
    if (frame.empty()) {
        SDL_SetRenderDrawColor(renderer_, (background >> 16) & 0xFF, (background >> 8) & 0xFF,
                               background & 0xFF, 255);
        SDL_RenderFillRect(renderer_, &dst);
    } else {
        // The texture is kept while the frame size stays the same. Window resizing doesn't touch
        // it, as only the target rectangle changes.
        if (!texture_ || textureW_ != frame.width || textureH_ != frame.height) {
            if (texture_) SDL_DestroyTexture(texture_);
            // Cairo's ARGB32 is 0xAARRGGBB in native order, as SDL's ARGB8888.
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         frame.width, frame.height);
            textureW_ = frame.width;
            textureH_ = frame.height;
        }
        // If no texture could be made, this frame shows only the bars' black, and the next
        // present() tries again.
        if (texture_) {
            SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.stride);
            SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        }
    }
    // Read back before the buffers swap: afterwards the drawing buffer's content is undefined.
    if (!captureFile_.empty()) capture();
    SDL_RenderPresent(renderer_);
    ++presents_;
}

}  // namespace app
