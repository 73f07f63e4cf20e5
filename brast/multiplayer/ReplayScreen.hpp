#pragma once
// What the replay of the opponent's wave asks of the screens around the map: the tower menu locked, the
// pause menu closed, the HUD hidden behind the replay bar and given back. The in-game screens give one
// (gui/GUIReplayScreen); a replay without one shows no bar.
namespace brast::multiplayer {

class MultiReplayMgr;

class ReplayScreen {
  public:
    virtual ~ReplayScreen() = default;
    virtual void lockTowerMenu(bool locked) { (void)locked; }
    virtual void closePauseMenu() {}
    // The bar in place of the HUD, with the replayed side's lives and gold; its speed buttons set the
    // replay's speed.
    virtual void showBar(MultiReplayMgr& replay, int opponentLives, int opponentGold) {
        (void)replay;
        (void)opponentLives;
        (void)opponentGold;
    }
    // The bar goes and the HUD is shown again.
    virtual void hideBar() {}
};

}  // namespace brast::multiplayer
