#pragma once
// The restore of the saved games from the server copy, as the options panel asks for it. The server
// copy's user interface implements it and its owner hands it to the screens. Without one, the panel
// says the restore failed.
namespace brast::gui {

class SavedGamesRestore {
  public:
    virtual ~SavedGamesRestore() = default;

    // Not forced: within 60 seconds of the server's previous answer only the "_RESTORE_SAVED_GAMES_SPAM"
    // notice shows; otherwise the wait popup shows and the server is asked.
    virtual void restoreSavedGames(bool force) = 0;
};

}  // namespace brast::gui
