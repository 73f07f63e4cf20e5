/*
 * Starts the replay of a recorded wave from a file, once, on the first frame where the current map
 * is ready. onFrame does nothing until then, and after its one attempt it does nothing again,
 * whether that worked or not. It reads the record, makes the replay screen, hands both to the
 * replay manager and reports the outcome on stderr.
 */
#include "app/ReplayDemo.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/gui/GUIReplayScreen.hpp"
#include "brast/gui/TutorialMgr.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/multiplayer/MultiReplayMgr.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace app {

void ReplayDemo::onFrame() {
    if (started_) return;
    auto* game = brast::game::AGameContent::getCurrent();
    if (!game || !game->gameReady() || game->destroying()) return;
    // Set before the file is read, so a bad file is reported once and not again on each frame.
    started_ = true;
    // A replay runs on a map without its lesson, as a match's map has none.
    if (const auto& battle = game->battle())
        brast::gui::TutorialMgr::leaveLesson(battle->part<brast::game::GameLinks>());
    std::ifstream in(file_, std::ios::binary);
    std::string record;
    // One byte more than allowed, to tell the sizes apart: a file of exactly MAX_FILE_BYTES
    // reaches its end during the read, while a larger one fills the buffer without doing so and is
    // refused below. A file that cannot be opened does not reach its end either.
    record.resize(MAX_FILE_BYTES + 1);
    in.read(record.data(), static_cast<std::streamsize>(record.size()));
    record.resize(static_cast<std::size_t>(in.gcount()));
    if (!in.eof() || record.empty()) {
        std::fprintf(stderr, "galdrun: the replay file %s cannot be read or is over %zu bytes\n",
                     file_.c_str(), MAX_FILE_BYTES);
        return;
    }
    while (!record.empty() && (record.back() == '\n' || record.back() == '\r')) record.pop_back();
    auto shared = std::static_pointer_cast<brast::game::AGameContent>(game->sharedFromThis());
    screen_ = std::make_shared<brast::gui::GUIReplayScreen>(shared, "You", "Opponent");
    brast::multiplayer::MultiReplayMgr::Start start;
    start.screen = screen_;
    start.onDone = [] { std::fprintf(stderr, "galdrun: the replay is over\n"); };
    replay_ = brast::multiplayer::MultiReplayMgr::startFromWaveRecord(*game, record, std::move(start));
    if (!replay_) return;
    const auto& read = replay_->read();
    std::fprintf(stderr, "galdrun: replaying %zu records (%zu skipped)\n", read.actions.size(),
                 read.skippedTotal());
    // The index is the numeric value of the skip reason, hence the cast back for its name; reasons
    // with a count of 0 are left out.
    for (std::size_t k = 0; k < read.skipped.size(); ++k)
        if (read.skipped[k])
            std::fprintf(stderr, "galdrun:   %zu skipped: %s\n", read.skipped[k],
                         brast::lvld::replay::ReplayReader::skipName(
                             static_cast<brast::lvld::replay::ReplayReader::Skip>(k)));
    if (!replay_->screenDataError().empty())
        std::fprintf(stderr, "galdrun:   the saved-game text is refused: %s\n",
                     replay_->screenDataError().c_str());
}

}  // namespace app
