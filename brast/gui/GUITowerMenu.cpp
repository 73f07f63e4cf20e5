/*
 * Runs the ring of upgrade, extra and sell buttons round a building on the map, with its info
 * panel and range circles. init() takes the tapped building through choosing, placing and filling
 * the buttons, then listens for clicks on the stage. A first tap on a button goes through
 * selectButton() and shows what it offers; a second tap on the same button carries it out. The
 * stage's click handler sees such clicks too and decides whether the menu closes, using
 * justSelected_ and the opening tick. One shared menu lives in current_.
 */
#include "brast/gui/GUITowerMenu.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "brast/gui/GUISellBtn.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUIUpgradeBtn.hpp"
#include "brast/gui/GUIUpgradeStats.hpp"
#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/monsters/AMonsterBossFreezer.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "brast/lvld/sprites/towers/ATowerArcher.hpp"
#include "brast/lvld/sprites/towers/ATowerFootman.hpp"
#include "brast/lvld/sprites/towers/ATowerMage.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "brast/rules/SkillValues.hpp"
#include "brast/rules/SpritesData.hpp"
#include "brast/rules/TowerPrice.hpp"
#include "brast/rules/TowerPriceTable.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace brast::gui {

using lvld::sprites::ABuilding;
using lvld::sprites::ASprite;
using lvld::sprites::TowerMenuLink;
using lvld::sprites::ballista::ABaseShooter;
using lvld::sprites::towers::ATower;
using lvld::sprites::walls::AWall;
using utils::Rounding;

namespace {
// Set by the constructor, before current_ can be. It stops a second menu from being built and
// tells the destructor whether the game's hooks are its own to clear. It owns nothing.
GUITowerMenu* instance_ = nullptr;
constexpr const char* kStageGroup = "GUITowerMenu.stage";

std::string registered(const std::string& buildingClass) {
    return buildingClass.find("::") == std::string::npos ? rules::SpritesData::className(buildingClass)
                                                         : buildingClass;
}

std::string shortName(const std::string& cls) {
    const auto cut = cls.find_last_of(":.");
    return cut == std::string::npos ? cls : cls.substr(cut + 1);
}

platform::Point place(const platform::DisplayObject& o) {
    return {Rounding::round(o.x()), Rounding::round(o.y())};
}

// Puts `replacement` where the art placed the child `name` of `holder` (same place and depth), under
// the same name, and gives the authored place.
platform::Point replaceChild(platform::DisplayObjectContainer& holder, const std::string& name,
                             const std::shared_ptr<platform::DisplayObject>& replacement) {
    // When the art lacks the child, the replacement goes on top at the default point. Otherwise
    // the old child is removed before the new one is inserted, so its old index is the right slot:
    // the third of five children (index 2) is again the third.
    auto authored = holder.getChildByName(name);
    platform::Point at;
    int index = holder.numChildren();
    if (authored) {
        at = place(*authored);
        index = holder.getChildIndex(authored);
        holder.removeChild(authored);
    }
    replacement->setName(name);
    replacement->setX(at.x);
    replacement->setY(at.y);
    holder.addChildAt(replacement, std::min(index, holder.numChildren()));
    return at;
}

// Falls back to an empty sprite when the library has no such symbol. The mouse is switched off so
// that the circle does not catch clicks meant for the map.
std::shared_ptr<platform::DisplayObject> makeCircle(const char* symbol) {
    const std::string full = std::string(GUITools::SYMBOL_PATH) + symbol;
    auto& lib = platform::AssetLibrary::gI();
    std::shared_ptr<platform::DisplayObject> c = lib.hasSymbol(full) ? lib.create(full) : nullptr;
    if (!c) c = std::make_shared<platform::Sprite>();
    c->setName(symbol);
    if (auto io = std::dynamic_pointer_cast<platform::InteractiveObject>(c)) io->setMouseEnabled(false);
    if (auto* box = c->asContainer()) box->setMouseChildren(false);
    return c;
}

void detach(const std::shared_ptr<platform::DisplayObject>& o) {
    if (o && o->parent()) o->parent()->removeChild(o);
}

std::int32_t levelTick() {
    auto* clock = lvld::ALvlD::getCurrent();
    return clock ? clock->tickCount() : 0;
}

bool mapDragged() {
    auto* game = game::AGameContent::getCurrent();
    return game && game->isDragging();
}

game::TutorialLink* tutorial() {
    return game::GameLinks::get().tutorial.get();
}
}  // namespace

// ---------------------------------------------------------------- the instance

GUITowerMenu::GUITowerMenu() {
    // current_ is still empty while the constructor runs, so nothing called from here may use
    // gI(): it would start a second construction and end in this throw.
    if (instance_) throw std::logic_error("singleton");
    instance_ = this;
    setName("GUITowerMenu");
    if (!rules::SpritesData::initialised()) rules::SpritesData::init();
    prices();
    takeArt();
    connectLinks();
}

GUITowerMenu::~GUITowerMenu() {
    if (instance_ == this) {
        instance_ = nullptr;
        TowerMenuLink::get().openMenu = nullptr;
        TowerMenuLink::get().followSprite = nullptr;
        TowerMenuLink::get().refreshPrice = nullptr;
        TowerMenuLink::get().refreshAffordability = nullptr;
        lvld::sprites::monsters::AMonsterBossFreezer::closeMenuOn = nullptr;
    }
}

GUITowerMenu& GUITowerMenu::gI() {
    if (!current_) {
        current_ = std::make_shared<GUITowerMenu>();
        // The buttons' listeners hold the menu weakly.
        std::weak_ptr<GUITowerMenu> w = current_;
        auto& lm = tools::ListenerMgr::gI();
        for (int k = 0; k < BUTTON_PLACES; ++k) {
            if (!current_->upgrade_[k]) continue;
            // The menu stores these listeners itself, so a shared capture would form a ring and
            // the menu would never be freed.
            current_->buttonClick_[k] = platform::makeListener([w, k](platform::Event&) {
                if (auto m = w.lock(); m && m->upgrade_[k]) m->onUpgradeClick(*m->upgrade_[k]);
            });
            lm.addListener(current_->upgrade_[k], platform::MouseEvent::CLICK, current_->buttonClick_[k],
                           LISTENER_GROUP);
        }
        if (current_->sell_) {
            current_->sellClick_ = platform::makeListener([w](platform::Event&) {
                if (auto m = w.lock()) m->onSellClick();
            });
            lm.addListener(current_->sell_, platform::MouseEvent::CLICK, current_->sellClick_,
                           LISTENER_GROUP);
        }
        // Made once here; init() registers it with the stage at each opening. It climbs from the
        // clicked object through its parents, so a click deep inside a button still counts as one
        // on the buttons.
        current_->stageClick_ = platform::makeListener([w](platform::Event& e) {
            if (auto m = w.lock()) {
                const auto* target = dynamic_cast<const platform::DisplayObject*>(e.target());
                bool onButtons = false;
                for (auto* o = target; o && !onButtons; o = o->parent()) onButtons = o == m->buttons_.get();
                m->onStageClick(onButtons);
            }
        });
    }
    return *current_;
}

void GUITowerMenu::destroyAll() {
    if (!current_) return;
    // Keeps the menu alive past current_.reset(), so its destructor runs no earlier than the end
    // of this function, after the listener group is gone.
    const auto keep = current_;
    keep->close();
    tools::ListenerMgr::gI().destroyGroup(LISTENER_GROUP);
    current_.reset();
}

rules::TowerPriceTable& GUITowerMenu::prices() {
    // The map's table when its starter made one, else the menu's own.
    if (auto* t = rules::TowerPriceTable::getCurrent()) return *t;
    table_ = std::make_unique<rules::TowerPriceTable>();
    return *table_;
}

void GUITowerMenu::resetForTests() {
    destroyAll();
    buildMode = false;
    replayLock = false;
    updatePaths = nullptr;
}

void GUITowerMenu::takeArt() {
    const std::string full = std::string(GUITools::SYMBOL_PATH) + SYMBOL;
    // Without the art nothing below is set, so the buttons, panel and circles stay null; the rest
    // of the class tests them for that reason.
    if (!platform::AssetLibrary::gI().hasSymbol(full)) return;
    GUITools::populate(*this, SYMBOL);
    buttons_ = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcButtons");
    if (buttons_) {
        // Index 0 is the authored place of the first upgrade button; marker mcRep0 fills index 1,
        // mcRep1 index 2 and so on. A missing marker leaves the default point.
        positions_.assign(POSITION_COUNT, {});
        for (int k = 0; k < BUTTON_PLACES; ++k) {
            upgrade_[k] = std::make_shared<GUIUpgradeBtn>();
            const auto at = replaceChild(*buttons_, "mcUpgrade" + std::to_string(k), upgrade_[k]);
            upgrade_[k]->setAuthoredPosition(at);
            if (k == 0) positions_[0] = at;
        }
        for (int r = 0; r < POSITION_COUNT - 1; ++r)
            if (auto marker = buttons_->getChildByName("mcRep" + std::to_string(r))) {
                positions_[static_cast<std::size_t>(r + 1)] = place(*marker);
                buttons_->removeChild(marker);
            }
        sell_ = std::make_shared<GUISellBtn>();
        sell_->setAuthoredPosition(replaceChild(*buttons_, "mcSell", sell_));
        if (auto faceOf = upgrade_[0]->face()) buttonWidth_ = faceOf->width();
    }
    const double layoutScale =
        lvld::AMapContainer::cellWidth > 0
            ? lvld::AMapContainer::cellWidth / double(lvld::AMapContainer::REF_CELL_WIDTH)
            : 1.0;
    // The highest the panel may stand when it is moved: 50 units above the first button place,
    // scaled with the cells. With that place at y -60 and cells 1.5 times the reference width this
    // is -60 - 75 = -135.
    minPanelY_ = Rounding::round(positions_.empty() ? 0 : positions_[0].y - 50 * layoutScale);
    info_ = GUITools::child(*this, "mcInfo");
    if (info_) {
        panelPlace_ = place(*info_);
        if (auto bg = GUITools::child(*info_, "mcBg")) panelWidth_ = bg->width();
        if (auto title = GUITools::child(*info_, "mcTitle")) titleY_ = title->y();
        if (auto holder = GUITools::childAs<platform::DisplayObjectContainer>(*info_, "mcStatsCurrent")) {
            // The art's tint for the current stats is kept, because init() clears it and
            // selectButton() puts it back once a button is selected.
            statsTint_ = holder->colorTransform();
            currentStats_ = std::make_shared<GUIUpgradeStats>();
            replaceChild(*holder, "mcStats", currentStats_);
        }
        if (auto holder = GUITools::childAs<platform::DisplayObjectContainer>(*info_, "mcStatsNext")) {
            nextStats_ = std::make_shared<GUIUpgradeStats>();
            replaceChild(*holder, "mcStats", nextStats_);
        }
        if (auto io = std::dynamic_pointer_cast<platform::InteractiveObject>(info_))
            io->setMouseEnabled(false);
        if (auto* box = info_->asContainer()) box->setMouseChildren(false);
    }
    if (auto marker = getChildByName("mcCircleCentre")) {
        circleCentre_ = place(*marker);
        removeChild(marker);
    }
    circle_ = makeCircle("TowerMenuRange");
    preview_ = makeCircle("TowerMenuRangePreview");
}

// The hooks test current_ instead of starting with gI(), so a call from the map before the menu
// exists, or after it is destroyed, does nothing and does not create one.
void GUITowerMenu::connectLinks() {
    TowerMenuLink::get().openMenu = [](ABuilding& b) {
        if (current_) current_->init(b);
    };
    TowerMenuLink::get().followSprite = [](ASprite& s, bool) {
        if (current_ && current_->isShown()) current_->followMapObject(s, true);
    };
    TowerMenuLink::get().refreshPrice = [](const std::string& cls, int level) {
        if (!current_ || !current_->prices().hasPrice(registered(cls), level)) return;
        if (auto* p = player()) priceFor(cls, level).refresh(*p);
    };
    TowerMenuLink::get().refreshAffordability = [] { refreshAffordability(); };
    lvld::sprites::monsters::AMonsterBossFreezer::closeMenuOn = [](ABuilding&) { closeIfFrozen(); };
}

// ---------------------------------------------------------------- prices

rules::TowerPrice& GUITowerMenu::priceFor(const std::string& buildingClass, int level) {
    return gI().prices().getPrice(registered(buildingClass), level);
}

rules::Cost GUITowerMenu::getTotalPaid(const std::string& buildingClass, int level) {
    return gI().prices().getTotalPaid(registered(buildingClass), level);
}

void GUITowerMenu::refreshAllPrices() {
    if (auto* p = player()) gI().prices().refreshPrices(*p);
}

void GUITowerMenu::refreshAffordability() {
    auto* m = current_.get();
    if (!m || !m->isShown() || m->shownButtons_.empty()) return;
    for (int placeIndex : m->shownButtons_)
        if (auto& b = m->upgrade_[placeIndex]) b->refreshState();
}

// ---------------------------------------------------------------- keys, frames, the player

std::string GUITowerMenu::textKeyOf(const std::string& buildingClass, int level) {
    // Builds the key of the texts and stats: "TowerMage3b" at level 3 becomes "TOWERMAGE3B", loses
    // its first five letters and ends as "MAGE3B_3", while "Wall" at level 1 gives "WALL_1". Other
    // classes get no level.
    std::string name = shortName(buildingClass);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    if (name.rfind("TOWER", 0) == 0) return name.substr(5) + "_" + std::to_string(level);
    if (name.rfind("WALL", 0) == 0) return name + "_" + std::to_string(level);
    return name;
}

int GUITowerMenu::iconFrameOf(const ABuilding& b, const std::string& target, int level) {
    int offset = -1;
    if (dynamic_cast<const lvld::sprites::towers::ATowerFootman*>(&b))
        offset = 0;
    else if (dynamic_cast<const lvld::sprites::towers::ATowerArcher*>(&b))
        offset = 6;
    else if (dynamic_cast<const lvld::sprites::towers::ATowerMage*>(&b))
        offset = 12;
    else if (dynamic_cast<const AWall*>(&b))
        offset = 18;
    if (offset < 0) {
        tools::Assert::raise("GUITowerMenu::iconFrameOf no icon for the class " + b.className(), 2);
        return 1;
    }
    const std::string name = shortName(target);
    const bool branchB = name.size() >= 2 && name.compare(name.size() - 2, 2, "3b") == 0;
    // The offset comes from the standing building, the suffix from the target. A target ending in
    // "3b" lies two frames further on: from an archer at level 3 it is 1 + 6 + 3 + 2 = 12, against
    // 10 without the suffix.
    return 1 + offset + level + (branchB ? 2 : 0);
}

// The level's player comes first, then the one of the players manager, so prices can also be
// worked out without a level clock. The pointer is not owned and may be null.
lvld::APlayer* GUITowerMenu::player() {
    if (auto* clock = lvld::ALvlD::getCurrent(); clock && clock->currentPlayer())
        return clock->currentPlayer().get();
    if (auto* players = game::PlayersMgr::gI()) return players->currentPlayer().get();
    return nullptr;
}

namespace {
std::optional<double> miniBallistaSkill() {
    if (lvld::sprites::towers::AShooter::skillValue)
        return lvld::sprites::towers::AShooter::skillValue("miniBaliste", 0);
    return lvld::APlayer::skillValue(GUITowerMenu::player(), "miniBaliste", 1);
}
}  // namespace

int GUITowerMenu::miniBallistaeLeft() {
    // The skill value is cut to a whole number before the standing ballistas are taken off: 2.7
    // with one standing leaves 1, and 2 with three standing leaves 0, not -1.
    return std::max(0,
                    Rounding::truncInt(miniBallistaSkill().value_or(0)) - ABaseShooter::miniBallistaCount());
}

int GUITowerMenu::movesLeft() {
    return ATower::battleState().reallocationLeft;
}

// ---------------------------------------------------------------- opening

void GUITowerMenu::init(ABuilding& b) {
    // 1.
    if (buildMode || replayLock || mapDragged()) return;
    // 2.
    if (selected_) selected_->setSelected(false);
    selected_ = nullptr;
    justSelected_ = false;
    if (info_) info_->setVisible(false);
    if (buttons_) buttons_->setVisible(true);
    // The click that opens the menu can reach the stage listener in the same tick; onStageClick()
    // compares the two ticks to leave the menu open.
    openTick_ = levelTick();
    building_ = std::static_pointer_cast<ABuilding>(b.shared_from_this());
    // 3.
    const int c = b.getChoicesCount();
    auto* wall = dynamic_cast<AWall*>(&b);
    auto* tower = dynamic_cast<ATower*>(&b);
    const bool miniBallista =
        wall && miniBallistaSkill().has_value() && ABaseShooter::canAddMini(b.cellI(), b.cellJ());
    // A building has at most one extra action: a mini ballista for a wall, a move for a tower.
    const bool extra = miniBallista || (tower && ATower::battleState().reallocationLeft > 0);
    // 4.
    shownButtons_.clear();
    // The list runs in the order of the upgrade choices, with the extra last. placeButtons()
    // relies on both: it takes the index as the choice number and the last entry as the extra. Two
    // choices give {1, 2}, so place 1 is choice 0, and an extra makes it {1, 2, 0}.
    if (c == 0) {
        if (extra) shownButtons_ = {0};
    } else if (c == 1) {
        shownButtons_ = {0};
        if (extra) shownButtons_.push_back(1);
    } else if (c == 2) {
        shownButtons_ = {1, 2};
        if (extra) shownButtons_.push_back(0);
    } else {
        tools::Assert::raise("GUITowerMenu::init unexpected upgrade count " + std::to_string(c), 2);
    }
    // 10 (first: the places below read the stage through the map's layers).
    if (auto content = mapContent()) {
        if (parent() != content.get()) content->addChild(sharedFromThis());
    }
    followMapObject(b, false);
    // 5. and 6.
    placeButtons(b, extra, miniBallista);
    // 7.
    if (sell_) {
        sell_->setVisible(b.sellable);
        if (b.sellable) sell_->init(b.getSellValue(), false, -1, std::nullopt, 0, std::string(SELL_KEY));
    }
    // 8.
    if (auto holder = info_ ? GUITools::child(*info_, "mcStatsCurrent") : nullptr)
        holder->setColorTransform(platform::ColorTransform{});
    showCurrentInfo();
    // 9.
    placePanel(b);
    // 10. The stage's clicks close the menu.
    if (auto* st = stage()) {
        auto& lm = tools::ListenerMgr::gI();
        if (auto old = stage_.lock())
            lm.removeListener(old, platform::MouseEvent::CLICK, stageClick_, kStageGroup);
        auto target = st->shared_from_this();
        // Remembered because close() unregisters only after the menu has left its parent, when
        // stage() may no longer lead there.
        stage_ = target;
        if (stageClick_)
            lm.addListenerReplace(target, platform::MouseEvent::CLICK, stageClick_, kStageGroup,
                                  STAGE_CLICK_PRIORITY);
    }
    // 11.
    if (preview_) detach(preview_);
    // This comes last because placeCircle() works out the centre through the menu's own place,
    // which followMapObject() set above. A building that is no tower loses the circle of the
    // previous one.
    if (tower)
        showRange(*tower);
    else if (circle_)
        detach(circle_);
}

void GUITowerMenu::placeButtons(const ABuilding& b, bool extra, bool miniBallista) {
    const int columns = mapColumns();
    const int i = b.cellI(), j = b.cellJ();
    const bool top = j <= 2, left = i <= 1, right = i >= columns - 2;
    const auto shown = [this](int p) {
        return std::find(shownButtons_.begin(), shownButtons_.end(), p) != shownButtons_.end();
    };
    // Gives an index into positions_, or none to hand the button no special place. Corners are
    // tested first, as they also meet the plain edge tests. In the top left corner the list {0, 1}
    // gives places 2 and 4, and {1, 2, 0} gives 4, 2 and 6. On the left edge lower down, {1, 2}
    // sends button 1 to place 0, which is free as button 0 is hidden.
    const auto positionOf = [&](int p) -> std::optional<int> {
        if (top && left) return p == 0 ? (!shown(2) ? 2 : !shown(1) ? 4 : 6) : p == 1 ? 4 : 2;
        if (top && right) return p == 0 ? (!shown(1) ? 1 : !shown(2) ? 3 : 5) : p == 1 ? 1 : 3;
        if (top) return p == 0 ? (shownButtons_.size() < 3 ? 2 : 3) : p;
        if (left && p == 1) return !shown(0) ? 0 : !shown(2) ? 2 : 8;
        if (right && p == 2) return !shown(0) ? 0 : !shown(1) ? 1 : 7;
        return std::nullopt;
    };
    for (int p = 0; p < BUTTON_PLACES; ++p)
        if (upgrade_[p]) upgrade_[p]->setVisible(shown(p));
    const int count = static_cast<int>(shownButtons_.size());
    for (int k = 0; k < count; ++k) {
        auto& button = upgrade_[shownButtons_[static_cast<std::size_t>(k)]];
        if (!button) continue;
        std::optional<platform::Point> at;
        if (auto pos = positionOf(shownButtons_[static_cast<std::size_t>(k)]);
            pos && static_cast<std::size_t>(*pos) < positions_.size())
            at = positions_[static_cast<std::size_t>(*pos)];
        const bool special = extra && k == count - 1;
        // The index in the list is what the building's upgrade() is given on the second tap, so it
        // is stored on the button.
        button->choice = k;
        if (special) {
            button->setSpecial(miniBallista, !miniBallista);
            button->init(std::nullopt, false, 0, at,
                         miniBallista ? GUIUpgradeBtn::MINI_BALLISTA_FRAME : GUIUpgradeBtn::REALLOCATE_FRAME,
                         std::string(miniBallista ? MINI_BALLISTA_KEY : REALLOCATE_KEY));
            continue;
        }
        button->setSpecial(false, false);
        const int branchIndex = b.getNextIndexChoosed(k);
        const std::string target = b.getNextClass(branchIndex);
        const int next = b.level + 1;
        // A branch with no class or no price row cannot be offered. Its button is hidden again
        // after being shown above, and the others keep their places.
        if (target.empty() || !prices().hasPrice(registered(target), next)) {
            button->setVisible(false);
            continue;
        }
        // A lock does not stop selection: the player can still read about the upgrade, and
        // onUpgradeClick() refuses the second tap.
        const bool isLocked = tutorial() && !tutorial()->isUpgradeAllowed(target, next);
        button->init(priceFor(target, next).cost(), isLocked, branchIndex, at, iconFrameOf(b, target, next),
                     textKeyOf(target, next));
    }
}

// Moves the panel beside the buttons for cells near a side or the top, and otherwise uses the
// art's place. A side decides before the top. With 20 columns, cell (12, 4) is a top cell and 12 >
// 10, so the panel goes to rightX.
void GUITowerMenu::placePanel(const ABuilding& b) {
    if (!info_) return;
    const int columns = mapColumns();
    const int i = b.cellI(), j = b.cellJ();
    const bool top = j <= 6, left = i <= 2, right = i >= columns - 3;
    // leftX starts the panel to the right of place 2; rightX also subtracts the panel's width, so
    // that the panel ends before place 1. With a button 50 wide and place 1 at x -60, a panel 200
    // wide starts at -60 - 30 - 200 = -290.
    const double leftX = (positions_.size() > 2 ? positions_[2].x : 0) + 0.6 * buttonWidth_;
    const double rightX = (positions_.size() > 1 ? positions_[1].x : 0) - 0.6 * buttonWidth_ - panelWidth_;
    std::optional<double> x;
    if (left)
        x = leftX;
    else if (right)
        x = rightX;
    else if (top)
        x = i > columns / 2.0 ? rightX : leftX;
    if (!x) {
        info_->setX(panelPlace_.x);
        info_->setY(panelPlace_.y);
        return;
    }
    double stageTop = minPanelY_;
    if (stage()) stageTop = globalToLocal({0, 0}).y + 2;
    info_->setX(Rounding::round(*x));
    info_->setY(Rounding::round(std::max(minPanelY_, stageTop)));
}

// The object's centre goes from its own layer to the stage and from there into the menu's parent,
// or into the map's content while the menu has no parent. If neither is there, the menu stays
// where it is.
void GUITowerMenu::followMapObject(const ASprite& mapObject, bool withCircle) {
    const auto& content = mapObject.content();
    if (!content || !content->parent()) return;
    const auto global = content->parent()->localToGlobal({mapObject.centerX(), mapObject.centerY()});
    platform::DisplayObjectContainer* space = parent();
    auto holder = mapContent();
    if (!space) space = holder.get();
    if (!space) return;
    const auto local = space->globalToLocal(global);
    setX(Rounding::round(local.x));
    setY(Rounding::round(local.y));
    // The circle is on the ground layer and does not follow the menu, so it is placed again at the
    // width it has.
    if (withCircle && circle_ && circle_->parent()) placeCircle(*circle_, circle_->width());
}

// Shows just the range of a tower, without buttons or panel. building_ is emptied, so the click
// handlers find no building to act on; init() makes the buttons visible again at the next opening.
void GUITowerMenu::initBuildTower(ATower& tower) {
    auto& m = gI();
    if (m.selected_) m.selected_->setSelected(false);
    m.selected_ = nullptr;
    m.building_.reset();
    m.shownButtons_.clear();
    if (m.buttons_) m.buttons_->setVisible(false);
    if (m.info_) m.info_->setVisible(false);
    if (auto content = m.mapContent(); content && m.parent() != content.get())
        content->addChild(m.sharedFromThis());
    m.followMapObject(tower, false);
    detach(m.preview_);
    m.showRange(tower);
}

// ---------------------------------------------------------------- circles

void GUITowerMenu::showRange(const ATower& tower) {
    if (!circle_) return;
    // The range is a radius and the circle is sized by its width, so a range of 90 gives 180. The
    // cast is there because getRange() is not const.
    placeCircle(*circle_, 2.0 * const_cast<ATower&>(tower).getRange());
}

void GUITowerMenu::placeCircle(platform::DisplayObject& circle, double width) {
    auto* game = game::AGameContent::getCurrent();
    const auto& ground = game ? game->groundContainer() : nullptr;
    if (!ground || width <= 0) {
        detach(circle.sharedFromThis());
        return;
    }
    const auto self = circle.sharedFromThis();
    if (circle.parent() != ground.get()) {
        detach(self);
        ground->addChildAt(self, 0);
    } else {
        // Index 0 keeps the circle beneath the other children of the ground.
        ground->setChildIndex(self, 0);
    }
    const auto centre = ground->globalToLocal(localToGlobal(circleCentre_));
    circle.setX(centre.x);
    circle.setY(centre.y);
    // The scales are reset first so that the width is measured from the art's own size; the height
    // then copies the resulting scale and the circle stays round. Art 200 wide set to 180 ends at
    // 0.9 both ways.
    circle.setScaleX(1);
    circle.setScaleY(1);
    circle.setWidth(width);
    circle.setScaleY(circle.scaleX());
}

void GUITowerMenu::hideCircles() {
    detach(circle_);
    detach(preview_);
}

// ---------------------------------------------------------------- the panel

std::string GUITowerMenu::panelText(const std::string& part) const {
    auto tf = info_ ? GUITools::txt(GUITools::child(*info_, part)) : nullptr;
    return tf ? tf->text() : std::string();
}

void GUITowerMenu::showPanelTexts(const std::string& key, bool withNext,
                                  const std::optional<std::string>& nextKey, bool locked) {
    if (!info_) return;
    info_->setVisible(true);
    const std::string base = std::string(UPGRADE_PREFIX) + key;
    if (auto title = GUITools::child(*info_, "mcTitle")) {
        title->setY(titleY_);
        if (auto tf = GUITools::txt(title)) {
            tf->setText(i18n::I18n::tr(base + "_TITLE"));
            tools::Tools::shrinkToFit(tf.get());
        }
    }
    if (auto tf = GUITools::txt(GUITools::child(*info_, "mcText")))
        tf->setText(i18n::I18n::tr(base + "_TEXT"));
    if (auto tf = GUITools::txt(GUITools::child(*info_, "mcProcons")))
        tf->setText(i18n::I18n::tr(base + "_PROCONS"));
    for (const char* part : {"mcStatsNext", "mcNextArrow"})
        if (auto o = GUITools::child(*info_, part)) o->setVisible(withNext);
    if (withNext && nextStats_ && nextKey) nextStats_->init(*nextKey);
    if (auto plate = GUITools::child(*info_, "mcLocked")) {
        plate->setVisible(locked);
        if (auto tf = GUITools::txt(plate)) tf->setText(i18n::I18n::tr("_LOCKED", "Locked"));
    }
}

void GUITowerMenu::showCurrentInfo() {
    auto b = building();
    if (!b) return;
    textKey_ = textKeyOf(b->className(), b->level);
    showPanelTexts(textKey_, false, std::nullopt, false);
    if (currentStats_) currentStats_->init(textKey_);
}

bool GUITowerMenu::selectButton(GUITowerMenuBtn& button) {
    // Returning false tells the caller to act at once. That is so on the second tap of the same
    // button, and also when the button has no key or its title is empty, since there is nothing to
    // show first.
    if (&button == selected_ || !button.textKey()) return false;
    const std::string title = i18n::I18n::tr(std::string(UPGRADE_PREFIX) + *button.textKey() + "_TITLE");
    if (title.empty()) return false;
    // The same click can go on to the stage; this flag makes onStageClick() keep the menu open for
    // it.
    justSelected_ = true;
    if (selected_) selected_->setSelected(false);
    button.setSelected(true);
    selected_ = &button;
    auto* upgradeButton = dynamic_cast<GUIUpgradeBtn*>(&button);
    // Only an upgrade has a next level to show under the arrow; the sale shows the building as it is.
    if (upgradeButton)
        showPanelTexts(*button.textKey(), true, button.textKey(), upgradeButton->locked);
    else
        showPanelTexts(*button.textKey(), false, std::nullopt, false);
    auto b = building();
    const std::string buildingKey = b ? textKeyOf(b->className(), b->level) : std::string();
    if (currentStats_) currentStats_->init(buildingKey);
    if (auto holder = info_ ? GUITools::child(*info_, "mcStatsCurrent") : nullptr)
        holder->setColorTransform(statsTint_.value_or(platform::ColorTransform{}));
    // The preview of the upgrade's range, scaled from the live range by the levels' table ranges.
    const auto* next = GUIUpgradeStats::entryOf(*button.textKey());
    const auto* now = GUIUpgradeStats::entryOf(buildingKey);
    auto* tower = dynamic_cast<ATower*>(b.get());
    // With table ranges of 100 now and 120 next and a live range of 110, the width is 120 * 2 *
    // 110 / 100 = 264. A missing range, or a current one that is not above 0, takes the preview
    // away, which also guards the division.
    if (preview_ && next && next->range && now && now->range && tower && *now->range > 0)
        placeCircle(*preview_, *next->range * 2.0 * tower->getRange() / *now->range);
    else
        detach(preview_);
    return true;
}

// ---------------------------------------------------------------- taps

void GUITowerMenu::onUpgradeClick(GUIUpgradeBtn& button) {
    // Cleared before selectButton() can set it, so a tap that acts leaves it false and the stage
    // click may close the menu.
    justSelected_ = false;
    if (selectButton(button)) return;
    if (button.locked || !button.visible()) return;
    auto b = building();
    if (!b || b->destroyReason) return;
    if (button.isMiniBallista) {
        auto* wall = dynamic_cast<AWall*>(b.get());
        if (wall && ABaseShooter::canAddMini(wall->cellI(), wall->cellJ())) wall->addMiniBallista();
    } else if (button.isReallocate) {
        auto* tower = dynamic_cast<ATower*>(b.get());
        if (tower && ATower::battleState().reallocationLeft > 0) tower->startReallocate();
    } else {
        auto* payer = player();
        if (!payer || !button.cost() || !payer->canPayCost(*button.cost())) return;
        // Copied before upgrade(), so the amount charged is the one just tested even if the
        // upgrade changes the button's cost. Payment comes last: a refused upgrade costs nothing.
        const rules::Cost paid = button.cost()->clone();
        if (!b->upgrade(button.choice)) return;
        payer->changeResourcesCost(paid, "def");
    }
    if (auto* t = tutorial(); t && t->stepRunning()) t->tutorialNext();
}

void GUITowerMenu::onSellClick() {
    justSelected_ = false;
    if (!sell_ || selectButton(*sell_)) return;
    auto b = building();
    if (!b || b->destroyReason || !b->sellable) return;
    // Class, level and refund are read before destroy(), while the building and its button still
    // describe the sale.
    const std::string cls = b->className();
    const int level = b->level;
    const bool wasWall = dynamic_cast<AWall*>(b.get()) != nullptr;
    const rules::Cost refund = sell_->cost().value_or(rules::Cost(0, 0));
    b->destroy(lvld::sprites::DestroyReason::Sold);
    auto* payer = player();
    if (payer && prices().hasPrice(cls, level)) prices().refreshRow(cls, level, *payer);
    // The gain with the defence tag lowers a match's defence spending by the refund.
    if (payer) payer->changeResourcesCost(refund, "def", false);
    // Selling a wall changes where units can walk, so the path handler, if one is set, runs after
    // the wall is destroyed.
    if (wasWall && updatePaths) updatePaths();
}

// ---------------------------------------------------------------- closing

void GUITowerMenu::onStageClick(bool onButtons) {
    // Four things keep the menu open: a click in the tick of the opening, a click that has just
    // selected a button, a running tutorial step, and a map drag whose click is not on the
    // buttons.
    const bool closeIt = levelTick() != openTick_ && !justSelected_ &&
                         !(tutorial() && tutorial()->stepRunning()) && (!mapDragged() || onButtons);
    justSelected_ = false;
    if (closeIt) close();
}

void GUITowerMenu::remove() {
    if (current_) current_->close();
}

void GUITowerMenu::closeIfFrozen() {
    auto* m = current_.get();
    if (!m || !m->isShown()) return;
    // Tests the menu's own building; the one the hook reports is not looked at, so a freeze
    // elsewhere leaves the menu open.
    auto* tower = dynamic_cast<ATower*>(m->building().get());
    if (tower && tower->isFrozen()) m->close();
}

void GUITowerMenu::close() {
    if (selected_) selected_->setSelected(false);
    selected_ = nullptr;
    justSelected_ = false;
    const auto keep = sharedFromThis();
    if (auto* p = parent()) p->removeChild(this);
    hideCircles();
    tools::Tools::stopTree(*this);
    if (auto st = stage_.lock())
        tools::ListenerMgr::gI().removeListener(st, platform::MouseEvent::CLICK, stageClick_, kStageGroup);
    stage_.reset();
    // Also covers the case where the stage is already gone and its listener could not be removed
    // above.
    tools::ListenerMgr::gI().destroyGroup(kStageGroup);
}

// ---------------------------------------------------------------- the map

std::shared_ptr<platform::DisplayObjectContainer> GUITowerMenu::mapContent() const {
    auto* game = game::AGameContent::getCurrent();
    return game ? std::static_pointer_cast<platform::DisplayObjectContainer>(game->getGameContainer())
                : nullptr;
}

int GUITowerMenu::mapColumns() const {
    auto* map = lvld::AMapContainer::getCurrent();
    return map ? map->gridSize().x : 0;
}

// k counts the shown buttons in choice order, with the extra last, unlike buttonAt(), which takes
// the fixed place. With the list {1, 2}, k 0 gives the button of place 1.
GUIUpgradeBtn* GUITowerMenu::getUpgradeButton(int k) const {
    if (k < 0 || k >= static_cast<int>(shownButtons_.size())) return nullptr;
    return upgrade_[shownButtons_[static_cast<std::size_t>(k)]].get();
}

GUIUpgradeBtn* GUITowerMenu::buttonAt(int placeIndex) const {
    return placeIndex >= 0 && placeIndex < BUTTON_PLACES ? upgrade_[placeIndex].get() : nullptr;
}

}  // namespace brast::gui
