#pragma once
// The almanach's monsters: seventeen thumbnails in rows of four and a panel with the name, the text and
// the figures of the tapped one (level, hit points, damage, speed, both armours).
#include <memory>
#include <string>
#include <vector>

#include "brast/gui/almanach/AAlmanachPage.hpp"
#include "brast/gui/almanach/AAlmanachThumb.hpp"

namespace brast::gui::almanach {

class Almanach_MonstersPage : public AAlmanachPage {
  public:
    static constexpr int PER_ROW = 4;
    static const std::vector<std::string>& IDS();

    explicit Almanach_MonstersPage(GUIAlmanach& book);
    ~Almanach_MonstersPage() override;

    void init(bool paperSound = true) override;
    void select(const std::string& id);

    const std::string& selected() const { return selected_; }
    int thumbCount() const { return static_cast<int>(thumbs_.size()); }
    // A figure of the panel as it reads ("mcHp", "mcDps", "mcSpeed", "mcArmor", "mcArmorMagic", "mcLevel").
    std::string figure(const std::string& child) const;
    // The texts of the figures: hit points x 10, damage x 10 rounded ("_NONE" at 0), armour in percent
    // ("_NONE_F" at 0).
    static std::string dpsText(double dps);
    static std::string armourText(double fraction);

  private:
    std::vector<std::unique_ptr<AAlmanachThumb>> thumbs_;
    std::string selected_;
};

}  // namespace brast::gui::almanach
