#pragma once
// The almanach's towers: twelve thumbnails (the first and the two branches of each kind) and a panel with
// the texts and figures of the tapped one; its toggle shows the next level of that tower instead.
#include <memory>
#include <string>
#include <vector>

#include "brast/gui/almanach/AAlmanachPage.hpp"
#include "brast/gui/almanach/AAlmanachThumb.hpp"

namespace brast::gui {
class GUIUpgradeStats;
}

namespace brast::gui::almanach {

class Almanach_TowersPage : public AAlmanachPage {
  public:
    static const std::vector<std::string>& IDS();

    explicit Almanach_TowersPage(GUIAlmanach& book);
    ~Almanach_TowersPage() override;

    void init(bool paperSound = true) override;
    void select(const std::string& id);
    void toggleEvolution();
    // The text key of a thumbnail ("FOOTMAN1_0"; its next level with the evolution shown).
    static std::string keyOf(const std::string& id, bool evolution);

    const std::string& selected() const { return selected_; }
    bool evolutionShown() const { return evolutionShown_; }
    const std::string& shownKey() const { return shownKey_; }

  private:
    void showDetails();

    std::vector<std::unique_ptr<AAlmanachThumb>> thumbs_;
    std::shared_ptr<GUIUpgradeStats> stats_;
    std::string selected_, shownKey_;
    bool evolutionShown_ = false;
};

}  // namespace brast::gui::almanach
