#pragma once
// What every popup and screen does with its art: taking the children of its symbol, reaching named
// children and their "txt" fields, labelling buttons, centring on the stage, and the short sounds.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/geom/Point.hpp"
#include "platform/text/TextField.hpp"

namespace brast::gui {

class GUITools {
  public:
    GUITools() = delete;

    static constexpr const char* SYMBOL_PATH = "com.quorl.brast.gui.";
    static constexpr const char* MENU_MUSIC = "_theme_menu1";

    // Gives `target` the children of the art symbol `SYMBOL_PATH + symbol`, then sets the game's font
    // on every text of it.
    static void populate(platform::DisplayObject& target, std::string_view symbol);
    // A named child (a path with points, "mcExit.btn"), or none.
    static std::shared_ptr<platform::DisplayObject> child(const platform::DisplayObject& root,
                                                          std::string_view path);
    template <class T>
    static std::shared_ptr<T> childAs(const platform::DisplayObject& root, std::string_view path) {
        return std::dynamic_pointer_cast<T>(child(root, path));
    }
    // The field "txt" of a text clip (or the clip itself when it is a field), or none.
    static std::shared_ptr<platform::TextField> txt(const std::shared_ptr<platform::DisplayObject>& clip,
                                                    std::string_view field = "txt");
    // Writes the label into the named fields (every field without a name) of the button's up, over and
    // down states and shrinks them to their width.
    static void labelButton(platform::SimpleButton& button, const std::string& text,
                            const std::optional<std::string>& field = std::nullopt);
    // The stage centre in the coordinates of `space` (the root's reference point when the start-up set
    // it), and the visible height in those coordinates.
    static platform::Point stageCentreIn(const platform::DisplayObject& space);
    static double visibleHeightIn(const platform::DisplayObject& space);
    // On screens wider than `ratio` whose visible height is below design width / ratio: that missing
    // height (rounded), by which menus lift their lower parts; 0 on other screens.
    static double wideScreenLift(double ratio);
    // Moves `o` (a child of `space`) so that the centre of its own bounds falls on the stage centre.
    static void centreOnStage(platform::DisplayObject& o, const platform::DisplayObject& space);
    // Detaches `o` from its parent and tears it down, clearing its parent's member of the same name.
    static void destroyChild(const std::shared_ptr<platform::DisplayObject>& o);
    // The application root: ScreenInfo's root, else the runtime's stage.
    static std::shared_ptr<platform::DisplayObjectContainer> appRoot();
    // Plays a sound of the sound manager once; nothing without a manager or with an unknown id.
    static void playSound(const std::string& soundId);
    // Starts the menu music (at full volume at once with a step of 1).
    static void playMenuMusic(double step = 0.03);
};

}  // namespace brast::gui
