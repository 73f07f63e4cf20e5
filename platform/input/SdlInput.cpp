/*
 * Each SDL event given to handle() becomes calls on the PointerInput, with pointer positions
 * brought first to output pixels and then through the viewport to stage coordinates. Both the
 * mouse and the touch path use the window size from setViewport(), so it has to be called with
 * current values before positions mean anything. Between events the object remembers which finger
 * acts as the pointer and which cursor it last chose. Key presses and text input both ask
 * typing(), so a printable character arrives by one of the two ways and not by both.
 */
#include "platform/input/SdlInput.hpp"

#include <SDL.h>

#include "platform/events/KeyboardEvent.hpp"
#include "platform/input/PointerInput.hpp"

namespace platform {

// Sizes and scale of zero or less become 1, since toStageX() and toStageY() divide by the scale.
// With offset 100 and scale 2, window x 300 maps to stage x (300 - 100) / 2 = 100.
void SdlInput::setViewport(double offsetX, double offsetY, double scale, int windowWidth, int windowHeight) {
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    scale_ = scale > 0 ? scale : 1;
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
}

// Letters, digits and F1 to F12 are consecutive in SDL, so the distance from the first one is
// added to the matching Keyboard code: SDLK_c gives Keyboard::A + 2. Left and right modifier keys
// share one code. A result of 0 does not stop the event: handle() still passes it on, possibly
// with a character.
std::uint32_t SdlInput::keyCodeOf(std::int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) return Keyboard::A + static_cast<std::uint32_t>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Keyboard::NUMBER_0 + static_cast<std::uint32_t>(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Keyboard::F1 + static_cast<std::uint32_t>(key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE:
            return Keyboard::BACKSPACE;
        case SDLK_TAB:
            return Keyboard::TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Keyboard::ENTER;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Keyboard::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Keyboard::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return Keyboard::ALTERNATE;
        case SDLK_ESCAPE:
        // Android's back button arrives as this key and acts as Escape.
        case SDLK_AC_BACK:
            return Keyboard::ESCAPE;
        case SDLK_SPACE:
            return Keyboard::SPACE;
        case SDLK_PAGEUP:
            return Keyboard::PAGE_UP;
        case SDLK_PAGEDOWN:
            return Keyboard::PAGE_DOWN;
        case SDLK_END:
            return Keyboard::END;
        case SDLK_HOME:
            return Keyboard::HOME;
        case SDLK_LEFT:
            return Keyboard::LEFT;
        case SDLK_UP:
            return Keyboard::UP;
        case SDLK_RIGHT:
            return Keyboard::RIGHT;
        case SDLK_DOWN:
            return Keyboard::DOWN;
        case SDLK_DELETE:
            return Keyboard::DELETE;
        default:
            return 0;
    }
}

namespace {

// Mouse positions come in window points; the viewport is in output pixels (they differ on high-density
// screens).
double pixelRatio(std::uint32_t windowId, int outputWidth) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return 1;
    int pw = 0, ph = 0;
    SDL_GetWindowSize(w, &pw, &ph);
    // An output 2560 pixels wide in a window of 1280 points gives 2, so a mouse x of 400 becomes
    // 800. The ratio of the widths serves both axes.
    return pw > 0 ? static_cast<double>(outputWidth) / pw : 1;
}

}  // namespace

void SdlInput::updateCursor() {
    const bool hand = input_.wantsHandCursor();
    // The video check comes before hand_ is stored, so a change seen too early is tried again at
    // the next call.
    if (hand == hand_ || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    hand_ = hand;
    // Both cursors are created at the first change and then reused for the rest of the run.
    static SDL_Cursor* handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    static SDL_Cursor* arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_Cursor* c = hand ? handCursor : arrowCursor;
    if (c) SDL_SetCursor(c);
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            const double r = pixelRatio(e.motion.windowID, windowWidth_);
            input_.mouseMove(toStageX(e.motion.x * r), toStageY(e.motion.y * r));
            updateCursor();
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // Other buttons count as handled but do not reach the PointerInput.
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            {
                const double r = pixelRatio(e.button.windowID, windowWidth_);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input_.mouseDown(toStageX(e.button.x * r), toStageY(e.button.y * r));
                else
                    input_.mouseUp(toStageX(e.button.x * r), toStageY(e.button.y * r));
            }
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            int dy = e.wheel.y;
            // With reversed scrolling SDL negates the amount; negating it again keeps one meaning
            // for the sign.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            if (dy == 0) return true;
            // The wheel acts at the last position the PointerInput was given.
            const Point p = input_.position();
            input_.wheel(p.x, p.y, dy);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so 0.5 of a width of 1280 is
            // pixel 640. The stored size is already in output pixels, and no pixel ratio is
            // needed.
            const double wx = e.tfinger.x * windowWidth_, wy = e.tfinger.y * windowHeight_;
            const double sx = toStageX(wx), sy = toStageY(wy);
            if (e.type == SDL_FINGERDOWN) {
                if (fingerActive_) return true;  // a second finger does not press again
                fingerActive_ = true;
                finger_ = e.tfinger.fingerId;
                // A finger lands without earlier motion, so the pointer is moved to the spot
                // before the press.
                input_.mouseMove(sx, sy);
                input_.mouseDown(sx, sy);
            } else if (fingerActive_ && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERMOTION) {
                    input_.mouseMove(sx, sy);
                } else {
                    // Another finger still on the screen does not take over; the next finger to
                    // come down becomes the pointer.
                    fingerActive_ = false;
                    input_.mouseUp(sx, sy);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keymod mod = static_cast<SDL_Keymod>(e.key.keysym.mod);
            // Modifiers are set first, so they are current when the key event is sent.
            input_.setModifiers(mod & KMOD_CTRL, mod & KMOD_ALT, mod & KMOD_SHIFT);
            const std::int32_t sym = e.key.keysym.sym;
            const std::uint32_t code = keyCodeOf(sym);
            std::uint32_t ch = 0;
            // While a text field has the keyboard, its characters come from SDL's text input (which
            // knows the keyboard layout and accents); key presses then carry only control characters.
            if (sym >= 32 && sym < 127 && !input_.typing()) {
                ch = static_cast<std::uint32_t>(sym);
                // Shift turns 'a' (97) into 'A' (65).
                if ((mod & KMOD_SHIFT) && ch >= 'a' && ch <= 'z') ch -= 32;
            } else if (code == Keyboard::ENTER || code == Keyboard::BACKSPACE || code == Keyboard::TAB ||
                       code == Keyboard::ESCAPE) {
                ch = code;
            }
            if (e.type == SDL_KEYDOWN)
                input_.keyDown(code, ch, e.key.repeat != 0);
            else
                input_.keyUp(code, ch);
            return true;
        }
        case SDL_TEXTINPUT: {
            // Outside a text field the key press has already delivered the character.
            if (!input_.typing()) return true;
            // One key event per typed character, as the field expects.
            const unsigned char* p = reinterpret_cast<const unsigned char*>(e.text.text);
            while (*p) {
                std::uint32_t cp = *p;
                if (cp >= 0x80 && cp < 0xC0) {  // a stray continuation byte
                    ++p;
                    continue;
                }
                int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
                // Keeps the payload bits of a UTF-8 lead byte. For the bytes C3 A9, C3 leaves 3
                // and one byte is to follow; (3 << 6) | 0x29 then gives E9, the letter é.
                if (extra) cp &= 0x3Fu >> extra;
                ++p;
                // The closing zero is not a continuation byte, so a sequence cut short ends here
                // without reading past the text.
                for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) cp = (cp << 6) | (*p & 0x3Fu);
                // Incomplete sequences and control characters are dropped. The rest go out with
                // key code 0, as no particular key stands behind them.
                if (extra == 0 && cp >= 32) input_.keyDown(0, cp);
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                input_.leave();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace platform
