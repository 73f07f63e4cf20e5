/*
 * Draws a sheet of art symbols for people to look at. build() loads the packages of one width into
 * the shared AssetLibrary, then goes down the screen row by row, creating symbols by name. Of its
 * local helpers, sym makes a symbol or an empty sprite, put fits it into a cell and records the
 * Cell, and label writes the name. The packages must be loaded before the first sym call, and y
 * carries on from block to block, so a changed cell size moves what follows.
 */
#include "brast/parseid/ContactSheet.hpp"

#include <algorithm>

#include "brast/parseid/SymbolRules.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/assets/PackageFormat.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/text/TextField.hpp"
#include "platform/text/TextFormat.hpp"

namespace brast::parseid {

namespace {

using platform::AssetLibrary;

std::shared_ptr<platform::DisplayObject> childAt(const std::shared_ptr<platform::DisplayObject>& root,
                                                 const std::string& name) {
    // A null root gives null as well, since casting a null pointer yields null; callers pass the
    // result through a cast and test that.
    auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(root);
    return c ? c->getChildByName(name) : nullptr;
}

// A state made from the class of an authored state child, as a state switcher shows it.
std::shared_ptr<platform::DisplayObject> genState(const std::shared_ptr<platform::DisplayObject>& authored) {
    // Makes a fresh instance of the placed child's run-time class, then copies what its placement
    // added: matrix, colour and name.
    auto obj = AssetLibrary::gI().create(platform::getQualifiedClassName(*authored));
    obj->setMatrix(authored->matrix());
    obj->setColorTransform(authored->colorTransform());
    obj->setName(authored->name());
    return obj;
}

}  // namespace

// Adds to target without clearing it, and returns one Cell for each put call in drawing order.
// Missing art still takes its cell, so it does not shift the ones after it.
std::vector<ContactSheet::Cell> ContactSheet::build(platform::DisplayObjectContainer& target,
                                                    const std::filesystem::path& assetsDir, int width,
                                                    std::vector<std::string>* errors) {
    auto& lib = AssetLibrary::gI();
    std::vector<std::string> names;
    const auto dir = assetsDir / ("version_" + std::to_string(width));
    std::error_code ec;
    // With the error code form, a folder that cannot be opened gives an empty loop instead of an
    // exception. stem() leaves the bare package name.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == platform::package::kExtension) names.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting gives the same loading order on each run.
    std::sort(names.begin(), names.end());
    auto report = [&](const std::vector<platform::PackageError>& list) {
        if (errors)
            for (const auto& e : list) errors->push_back(e.what());
    };
    report(lib.loadAll(dir, names));
    // This package lies in assetsDir itself, so the walk through the width folder does not find
    // it.
    report(lib.loadAll(assetsDir, {"maps_lvld"}));

    std::vector<Cell> cells;
    // Creates a symbol; one that is missing leaves an empty, labelled cell (and an error).
    auto sym = [&](const std::string& name) -> std::shared_ptr<platform::DisplayObject> {
        try {
            return lib.create(name);
        } catch (const std::exception& e) {
            if (errors) errors->push_back(e.what());
            return std::make_shared<platform::Sprite>();
        }
    };
    auto label = [&](const std::string& text, double x, double y, double w) {
        auto tf = platform::TextField::create();
        tf->setDefaultTextFormat(platform::TextFormat("DejaVu Sans", 9.0, 0xECEFF1u, false, std::nullopt,
                                                      std::nullopt, std::string("center")));
        tf->setWidth(w);
        tf->setHeight(14);
        tf->setText(text);
        tf->setX(x);
        tf->setY(y);
        target.addChild(tf);
    };
    // Places a symbol so that its drawing fills a cell of the sheet, with its name below.
    auto put = [&](std::shared_ptr<platform::DisplayObject> obj, const std::string& name, double x, double y,
                   double w, double h, double mirror = 1, double fixedScale = 0) {
        // The holder stays at the origin of target; only obj is scaled and moved, and its bounds
        // are measured in the holder's space.
        auto holder = std::make_shared<platform::Sprite>();
        holder->addChild(obj);
        const auto b = obj->getBounds(nullptr);
        // The smaller ratio wins, so the whole drawing fits: in a 95 by 100 cell, art of 178 by 40
        // gives min(89 / 178, 80 / 40) = 0.5. The floor of 1.0 avoids dividing by zero for an
        // empty sprite.
        const double s = fixedScale > 0
                             ? fixedScale
                             : std::min((w - 6) / std::max(b.width, 1.0), (h - 20) / std::max(b.height, 1.0));
        obj->setScaleX(s * mirror);
        obj->setScaleY(s);
        // Measured again because scaling, and mirroring above all, moves the bounds against the
        // object's origin. Subtracting b2.x cancels that: with x = 260, w = 95, width 89 and b2.x
        // = -44.5, the move is 260 + 3 + 44.5 and the left edge lands on 263.
        const auto b2 = obj->getBounds(holder.get());
        obj->setX(obj->x() + x + (w - b2.width) / 2 - b2.x);
        obj->setY(obj->y() + y + 2 + (h - 20 - b2.height) / 2 - b2.y);
        target.addChild(holder);
        label(name, x, y + h - 16, w);
        cells.push_back(Cell{x, y, w, h - 18, name});
    };

    // Row 1: the loading screen and the HUD parts.
    put(sym("com.quorl.brast.gui.GUILoadingScreen"), "GUILoadingScreen", 4, 4, 250, 200);
    double x = 260;
    for (const char* n : {"com.quorl.brast.parseid.Upgrade_content", "com.quorl.brast.parseid.Lives",
                          "com.quorl.brast.parseid.MenuButton", "com.quorl.brast.parseid.AxeGem",
                          "com.quorl.brast.parseid.Monster_HpBar", "com.quorl.brast.parseid.Tower_HpBar",
                          "com.quorl.brast.parseid.QualitySwatches", "com.quorl.brast.parseid.MenuSparkle"}) {
        // The label is the part after the last dot, such as Lives.
        const std::string s(n);
        put(sym(s), s.substr(s.rfind('.') + 1), x, 4, 95, 100);
        x += 95;
    }
    // Row 1b: map cells.
    x = 260;
    for (const char* k : {"Buildable", "RoadCenter", "Blocked", "BlockedRivage", "Start", "Goal", "Tuto",
                          "Archer1", "Mage4b"}) {
        put(sym(std::string("com.quorl.brast.parseid.CaseMap_") + k), k, x, 106, 84, 98);
        x += 84;
    }
    // Rows 2-3: unit animation states, facing right and left.
    struct UnitRow {
        const char* unit;
        std::vector<std::pair<const char*, const char*>> states;
    };
    const std::vector<UnitRow> rows = {
        {"Archer1",
         {{"attack", "Right"},
          {"attack", "RightUp"},
          {"attack", "Up"},
          {"attack", "Down"},
          {"idle", "RightDown"},
          {"fear", "Right"}}},
        {"Fantassin1", {{"attack", "Right"}, {"attack", "Up"}, {"attack2", "Down"}, {"idle", "Right"}}},
        {"Mage1", {{"attack", "Right"}, {"attack", "RightDown"}, {"idle", "Up"}, {"fear", "Down"}}},
        {"Skeleton",
         {{"walk", "Right"},
          {"walk", "Up"},
          {"attack", "Down"},
          {"die", "Right"},
          {"reborn", "Down"},
          {"invoc", "Down"}}},
    };
    double y = 208;
    x = 4;
    for (const auto& row : rows) {
        for (const auto& [action, facing] : row.states) {
            auto state = sym(SymbolRules::unitClip(row.unit, action, facing));
            // Show the frame the battle counts on for attacks, a middle frame otherwise.
            if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(childAt(state, "mcContent"))) {
                // Integer division: a 30-frame die clip stops at 20, other clips of that length at
                // 15.
                clip->gotoAndStop(std::string(action) == "die" ? clip->totalFrames() * 2 / 3
                                                               : clip->totalFrames() / 2);
            }
            put(state, std::string(row.unit) + " " + action + "_" + facing, x, y, 84, 96);
            x += 84;
            // Twelve cells fit a line: they start at 4, 88 and so on to 928, and the next x, 1012,
            // wraps.
            if (x > 1000) {
                x = 4;
                y += 98;
            }
        }
        // The same unit facing left.
        put(sym(SymbolRules::unitClip(row.unit, row.states[0].first, row.states[0].second)),
            std::string(row.unit) + " left", x, y, 84, 96, -1);
        x += 84;
        if (x > 1000) {
            x = 4;
            y += 98;
        }
    }
    // Rows 4-5: the wall states of two walls, and the destroyed walls.
    x = 4;
    y += 20;
    for (const char* wall : {"Wall1", "Wall4a"}) {
        for (const auto& st : SymbolRules::wallStates()) {
            if (st == "destroyed" && std::string(wall) == "Wall4a") continue;
            // The fixed 0.95 keeps the wall states at one scale, so their sizes can be compared
            // across cells.
            put(sym(SymbolRules::world(std::string(wall) + "_content_" + st)), std::string(wall) + " " + st,
                x, y, 56, 76, 1, 0.95);
            x += 56;
            if (x > 990) {
                x = 4;
                y += 78;
            }
        }
    }
    for (const char* wall : {"Wall_wall2", "Wall_wall3a", "Wall_wall3b", "Wall_wall4b"}) {
        auto w = sym(SymbolRules::world(wall));
        // A wall symbol holds all its states; show it the way the game does, with one state only.
        auto content = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(childAt(w, "mcContent"));
        if (content) {
            // Made from the last authored child while it is still in content; the clearing has to
            // come after.
            auto first = genState(content->getChildAt(content->numChildren() - 1));
            content->removeChildren();
            content->addChild(first);
        }
        // Tested before placing, because x carries on from the last wall state and may be anywhere
        // on the line.
        if (x + 56 > 1020) {
            x = 4;
            y += 78;
        }
        put(w, wall, x, y, 56, 76, 1, 0.95);
        x += 56;
    }
    // Beside them, the item icons: three finishes of each kind.
    for (const char* kind : {"Head", "Chest", "Feet", "Bow", "Sword", "Staff"})
        for (int i = 0; i < 3; ++i) {
            const std::string name = std::string("IconItem_") + kind + std::to_string(i);
            if (x + 50 > 1020) {
                x = 4;
                y += 78;
            }
            put(sym("com.quorl.brast.parseid.gui." + name), name, x + 4, y + 8, 50, 66);
            x += 52;
        }

    // Last rows: the branches, the ballista and the other monsters, one state each.
    x = 4;
    y += 80;
    const std::vector<std::pair<const char*, const char*>> more = {
        {"Archer3a", "attack_Right"},     {"Archer3b", "attack_RightDown"}, {"Mage3a", "attack_Right"},
        {"Mage3b", "idle_Down"},          {"fantassin3a", "attack_Right"},  {"Fantassin3b", "idle_RightDown"},
        {"BaseShooter1", "attack_Right"}, {"SkullBlue", "walk_Right"},      {"SkullRed", "attack_Down"},
        {"SkullVelo", "walk_Down"},       {"Golem", "walk_Right"},          {"GolemOutline", "attack_Right"},
        {"BadBarbarian", "walk_Down"},    {"Minotaur", "attack_RightDown"}, {"BossTroll", "walk_Right"},
        {"SkeletonFire", "walk_Right"},   {"BossSkeleton", "invoc_Down"},   {"FlyingBat", "walk_Right"},
        {"Dragon", "walk_RightDown"},     {"Snake", "walk_Right"},          {"BossSpider", "walk_Right"},
        {"Snake", "enterground_Right"},
    };
    for (const auto& [unit, state] : more) {
        const std::string dot = std::string(state).find('_') == std::string::npos ? "" : "";
        put(sym(std::string(SymbolRules::MONSTER_PREFIX) + "_" + unit + "_" + state + dot),
            std::string(unit) + " " + state, x, y, 46, 62);
        x += 46;
        if (x + 46 > 1020) {
            x = 4;
            y += 64;
        }
    }
    // The 22 entries above fill their line exactly (4 + 22 * 46 = 1016), so these four start at x
    // = 4 on a new line and need no wrap test.
    for (const char* egg : {"InvokedSkeletonEgg", "InvokedSpiderEgg", "BaseShootTarget", "Golem_NewEnemy"}) {
        put(sym(SymbolRules::monster(egg)), egg, x, y, 46, 62);
        x += 46;
    }
    // Shots and spells at the frame their damage falls on, and the tower clips.
    for (const char* shot :
         {"Arrow1_content_run", "ArrowPoison1_content_run", "BulletSniper1_content_run",
          "Lightningbolt1_content_run", "ArrowBaseMagic1_content_run", "Lightning1_content_run",
          "Lava_content_run", "SpellFirebolt1_content_run", "SpellFirebolt1_content_thumb",
          "ChestItemMegaBomb_content_run", "SpellBerserk1_content_thumb", "Tower_tower1", "Tower_tower3"}) {
        auto obj = sym(SymbolRules::world(shot));
        if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(obj)) {
            // The floor of 1 is for one-frame clips, where 1 * 2 / 3 gives 0. Tower clips are then
            // set back to frame 1.
            clip->gotoAndStop(std::max(1, clip->totalFrames() * 2 / 3));
            if (std::string(shot).rfind("Tower_", 0) == 0) clip->gotoAndStop(1);
        }
        put(obj, shot, x, y, 46, 62);
        x += 46;
        if (x + 46 > 1020) {
            x = 4;
            y += 64;
        }
    }
    return cells;
}

}  // namespace brast::parseid
