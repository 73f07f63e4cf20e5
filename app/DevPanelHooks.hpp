#pragma once
// What the developer panel's entries act on in the running game: the slot in play and its player, the
// developer saves' chooser, the start-up root's scale, the copy of the saves on the server and the mail
// of the save database, the HUD's action bar, and (through the campaign links) the map being played.
// Set once per run on the run's developer options.
namespace brast::game {
class AppFlowMgr;
class DevOptions;
}  // namespace brast::game

namespace app {

class DevPanelHooks {
  public:
    DevPanelHooks() = delete;

    // The options' hooks for this flow; the flow outlives the options' use of it.
    static void install(brast::game::DevOptions& options, brast::game::AppFlowMgr& flow);
    // The start-up root's scale on both axes, the screen offsets worked out again; a scale that is not
    // above 0 is refused (it would hide the whole game).
    static void setGameScale(double scale);
    static double gameScale();
    // The HUD's action bar of the map being played: transparent when it shows, opaque otherwise.
    static void toggleActionBar();
};

}  // namespace app
