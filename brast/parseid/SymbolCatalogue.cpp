/*
 * Builds the one read-only table of the art symbols the program expects: for each name its
 * package, base kind, children, states and frame facts. gI() runs the constructor on first use; it
 * feeds literal entries to add(), while addUnit() and addWall() expand a short description into a
 * family of entries through the same add(). The lookups then read what was collected on the way.
 * Order counts inside the constructor: a unit that borrows another's clips comes after it, and the
 * new-enemy pictures come after the monsters.
 */
#include "brast/parseid/SymbolCatalogue.hpp"

#include <algorithm>
#include <stdexcept>

#include "brast/parseid/SymbolRules.hpp"

namespace brast::parseid {

namespace {
// The constructor joins these strings into names. They are set up with this unit's other statics,
// so a gI() call from a static initialiser of another unit could run before them; the catalogue
// should first be asked for once main has started.
const std::string kWorld = "com.quorl.brast.parseid.";
const std::string kMonster = "com.quorl.brast.parseid.monster.";
const std::string kGui = "com.quorl.brast.gui.";
}  // namespace

// The local static is built on the first call, and the language makes concurrent first calls wait
// for it. If the constructor throws, the exception reaches the caller and the next call tries
// again. Once built the object is const, so the pointers find() gives stay good.
const SymbolCatalogue& SymbolCatalogue::gI() {
    static const SymbolCatalogue catalogue;
    return catalogue;
}

// Each entry passes through here. The check for a repeated name comes before any change, so a
// duplicate stops the build instead of replacing the earlier entry. packages_ keeps each package
// once, in order of first use: loading, main_gui, menus, fps, towers and so on. The name is
// indexed before the push, when entries_.size() is the place the new entry is about to take, 0 for
// the first.
void SymbolCatalogue::add(SymbolEntry def) {
    if (byName_.count(def.name)) throw std::logic_error("SymbolCatalogue::add twice " + def.name);
    if (std::find(packages_.begin(), packages_.end(), def.package) == packages_.end())
        packages_.push_back(def.package);
    // A position, not an address, since adding entries may move them. def.name has to be read
    // here, before the move below.
    byName_[def.name] = entries_.size();
    entries_.push_back(std::move(def));
}

// The name first goes through SymbolRules::dottedName, so the table must hold dotted names; an
// entry added in another spelling might not be found. An unknown name gives null, which the caller
// has to test for. The entry stays owned by the catalogue.
const SymbolEntry* SymbolCatalogue::find(std::string_view name) const {
    const std::string dotted = SymbolRules::dottedName(name);
    auto it = byName_.find(dotted);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

// Knows the units added with monster set, those with borrowed clips included: Skeleton1Leg gives
// mons_skeleton. A tower such as Archer1, or an unknown kind, gives an empty string.
std::string SymbolCatalogue::monsterPackage(std::string_view kind) const {
    auto it = monsterPackages_.find(kind);
    return it == monsterPackages_.end() ? std::string() : it->second;
}

// The constructor adds two symbols for each number, the map and its background, so a number put
// here makes both expected, and the same number twice stops the build in add(). Of the 36 numbers,
// 34 belong to the campaign. There are gaps, 3, 8 and 9 among them, so callers must not count from
// 1 to the last one.
const std::vector<int>& SymbolCatalogue::authoredMaps() {
    static const std::vector<int> maps = {1, 2, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 19, 22, 26, 27,
                                          28, 29, 30, 31, 32, 33, 34, 35, 44, 45, 47, 49, 50, 51, 53, 58,
                                          // sample maps of the tests, outside the campaign
                                          101, 106};
    return maps;
}

// Sixteen of the eighteen monster kinds: Skull and InvokedSpider have no marker.
// GUINextWaveItem_icons further down lists the same sixteen by hand with mc before the name, so
// the two lists have to be changed together.
const std::vector<std::string>& SymbolCatalogue::waveMarkerKinds() {
    static const std::vector<std::string> kinds = {
        "BadBarbarian", "BossSkeleton", "BossSpider", "BossTroll", "Dragon",       "FlyingBat",
        "Golem",        "GolemOutline", "Minotaur",   "Skeleton",  "Skeleton1Leg", "SkeletonFire",
        "SkullBlue",    "SkullRed",     "SkullVelo",  "Snake"};
    return kinds;
}

// Gives 0 for a unit without a recorded hit, such as Dragon, which has no attack. addUnit() also
// calls this to copy the frame of the unit whose clips are borrowed.
int SymbolCatalogue::hitFrame(std::string_view unit) const {
    auto it = hitFrames_.find(unit);
    return it == hitFrames_.end() ? 0 : it->second;
}

// Expands one UnitEntry into its symbols: first the unit itself, then, unless it borrows another's
// clips, a container for each action and direction, and last the state containers. Archer1 with
// attack, idle and fear gives one clip for each of the three in each direction of
// SymbolRules::directions(), plus Archer1_content and Archer1_content_right. The list of states
// grows while the clips are added, which is why the containers come last.
void SymbolCatalogue::addUnit(const UnitEntry& u) {
    const std::string full = kMonster + u.name;
    std::vector<std::string> children = {"mcContent", "mcCenter"};
    // Monsters have a life bar and a stun mark besides the two children each unit has; the bar's
    // mask is listed by its dotted path.
    if (u.monster) children.insert(children.end(), {"mcHp", "mcHp.mcMask", "mcStun"});
    add({full, u.package, u.base, children, {}, {}});
    // Recorded before the early return below, so a monster with borrowed clips is in the map too.
    // The constructor later walks this map to add a _NewEnemy picture for each kind, in that
    // kind's package.
    if (u.monster) monsterPackages_[u.name] = u.package;
    // Clips and containers may go by a name other than the unit's, as Fantassin3a does with
    // fantassin3a; without a statesName the two are the same.
    const std::string sn = u.statesName.empty() ? u.name : u.statesName;
    // A borrowing unit adds no clips and takes only the hit frame of its source, so Archer2 after
    // Archer1 answers 35. The source must already be in: for a unit added later hitFrame() would
    // give 0, and that 0 would be stored.
    if (!u.contentOf.empty()) {
        hitFrames_[u.name] = hitFrame(u.contentOf);
        return;
    }
    // Stored under both names because a borrower may name the clips rather than the unit:
    // Fantassin4a points to fantassin3a and finds 27 there, while a question for Fantassin3a gives
    // 27 too.
    if (u.hit > 0) {
        hitFrames_[u.name] = u.hit;
        hitFrames_[sn] = u.hit;
    }

    std::vector<std::string> states, down;
    // Adds one clip container and, when into is given, its state name. Only the action spelled
    // exactly attack takes the hit frame as its frame fact, and mcRepShoot if the unit shoots:
    // Golem's attack clips ask for 20 frames of mcContent, its walk and die clips for 1.
    auto clip = [&](const std::string& action, const std::string& dir, std::vector<std::string>* into) {
        std::vector<std::string> kids = {"mcContent"};
        if (u.shoots && action == "attack") kids.push_back("mcRepShoot");
        const int minFrames = action == "attack" && u.hit > 0 ? u.hit : 1;
        add({SymbolRules::unitClip(sn, action, dir),
             u.package,
             "container",
             kids,
             {},
             {{"mcContent", minFrames}}});
        if (into) into->push_back(SymbolRules::unitState(action, dir));
    };
    for (const auto& a : u.downOnly) clip(a, "Down", &down);
    // The Down clips are added first in any case; the flag only changes their place among the
    // states. BossSkeleton sets it and begins with invoc and reborn, while Skeleton has reborn and
    // invoc at the end.
    if (u.downFirst) states = down;
    for (const auto& a : u.actions)
        for (const auto& d : SymbolRules::directions()) clip(a, d, &states);
    for (const auto& a : u.rightOnly) clip(a, "Right", &states);
    // The null list keeps these clips out of the states: BossSpider's idle clips can be found by
    // name, but its container lists no state for them.
    for (const auto& a : u.clipOnly)
        for (const auto& d : SymbolRules::directions()) clip(a, d, nullptr);
    if (!u.downFirst) states.insert(states.end(), down.begin(), down.end());

    const std::string content = kMonster + sn + "_content";
    // A single unit has one container that holds its states directly, as the two ballistae do with
    // attack facing right. Other units have two levels: NAME_content has the states right and
    // left, and NAME_content_right has the actions.
    if (u.single) {
        add({content, u.package, "StateContainer", {}, states, {}});
    } else {
        add({content, u.package, "StateContainer", {}, {"right", "left"}, {}});
        add({content + "_right", u.package, "StateContainer", {}, states, {}});
    }
}

// Adds the wall, its state container and one symbol for each state of SymbolRules::wallStates().
// symbol and content are two names for the same wall: Wall_wall3b and Wall3b give Wall_wall3b,
// Wall3b_content and state symbols such as Wall3b_content_destroyed. Both are used as written,
// capitals included.
void SymbolCatalogue::addWall(const std::string& symbol, const std::string& content, bool strike) {
    const std::string pkg = "towers";
    std::vector<std::string> children = {"mcContent", "mcHp", "mcHp.mcMask", "mcCenter"};
    std::vector<FrameFact> frames;
    // Only walls 3b and 4b pass strike; for the others neither the child nor its frame is listed.
    if (strike) {
        children.push_back("mcStrike");
        frames.push_back({"mcStrike", 11});  // the blow lands on frame 11
    }
    add({kWorld + symbol, pkg, "MCWithStates", children, {}, frames});
    const std::string c = kWorld + content + "_content";
    add({c, pkg, "StateContainer", {}, SymbolRules::wallStates(), {}});
    // destroyed is the one state without an mcContent child, so code that reaches for mcContent in
    // a wall state has to allow for it.
    for (const auto& st : SymbolRules::wallStates())
        add({c + "_" + st,
             pkg,
             "container",
             st == "destroyed" ? std::vector<std::string>{} : std::vector<std::string>{"mcContent"},
             {},
             {}});
}

// Each literal entry has the same order: name, package, base kind, children, states, frame facts.
// A child is named by its dotted path from the symbol, so mcText.txt is the txt inside mcText, and
// an inner path may stand without its parents being listed. A frame fact pairs such a path with a
// frame number. The place of an entry also settles the order of packages_ when its package is new,
// and a name used twice makes the first gI() call throw.
SymbolCatalogue::SymbolCatalogue() {
    // ---- loading screen (package "loading", the first one the launcher reads)
    add({kGui + "GUILoadingScreen",
         "loading",
         "container",
         {"mcBg", "mcText", "mcText.txt", "mcMessage", "mcMessage.txt", "loadingBar", "loadingBar.mcFill",
          "loadingBar.mcFrame"},
         {},
         {}});
    add({kGui + "GUIProgressBar",
         "loading",
         "container",
         {"mcFill", "mcFrame", "mcPercent", "mcPercent.txt"},
         {},
         {}});

    // ---- popups (package "main_gui": over the menus and a map), the slot choice screen (package "menus"),
    // the balance bar of a match
    const std::vector<std::string> popupParts = {"mcBg",
                                                 "mcBg.mcTitle",
                                                 "mcDeco",
                                                 "mcTitle",
                                                 "mcTitle.txt",
                                                 "mcText",
                                                 "mcText.txt",
                                                 "mcTapToContinue",
                                                 "mcTapToContinue.txt",
                                                 "btnYes",
                                                 "btnNo"};
    // The full set of parts of a plain popup. PopupError below lists it without the two buttons
    // and PopupConfirmQuit without the tap-to-continue text, both written out by hand, so a
    // renamed part has to be changed in each list that has it.
    add({kGui + "PopupYesNo", "main_gui", "container", popupParts, {}, {}});
    // ---- the end of a map: the XP reward popup and the short bonus chooser (over a map), the loot wheel
    add({kGui + "PopupRewardXP",
         "main_gui",
         "container",
         {"mcTitle.txt",
          "mcHeader.txt",
          "mcTotalLine.txt",
          "mcTotalXp.txt",
          "mcCounterPulse",
          "mcPlayerLevel",
          "mcNotices.txt",
          "mcShopBonus.txt",
          "mcShopBonusXp.txt",
          "mcShopBonusGfx.mcTile.mcLabel.txt",
          "mcShopBonusGfx.mcTile.btnGet",
          "mcShopBonusGfxNone.mcTile",
          "mcChooseBonusXP",
          "mcChooseBonusXP.mcTitle.txt",
          "mcChooseBonusXP.mcBonusNone.mcBonus",
          "mcMapLevel.txt",
          "mcMapLevelValue.txt",
          "mcMapLevelXp.txt",
          "mcYourLevel.txt",
          "mcYourLevelValue.txt",
          "mcYourLevelXp.txt",
          "mcWave.txt",
          "mcWaveValue.txt",
          "mcWaveXp.txt",
          "mcNthTime.txt",
          "mcNthTimeValue.txt",
          "mcNthTimeXp.txt",
          "mcLivesLeft.txt",
          "mcLivesLeftValue.txt",
          "mcLivesLeftXp.txt",
          "mcMonsters.txt",
          "mcMonstersValue.txt",
          "mcMonstersXp.txt",
          "mcChooseBonusXP.mcBonus0.mcBonus.mcLabel.txt",
          "mcChooseBonusXP.mcBonus0.mcBonus.btnGet.mcLabel.txt",
          "mcChooseBonusXP.mcBonus0.mcLeft.txt",
          "mcChooseBonusXP.mcBonus1.mcBonus.mcLabel.txt",
          "mcChooseBonusXP.mcBonus1.mcBonus.btnGet.mcLabel.txt",
          "mcChooseBonusXP.mcBonus1.mcLeft.txt",
          "mcChooseBonusXP.mcBonus2.mcBonus.mcLabel.txt",
          "mcChooseBonusXP.mcBonus2.mcBonus.btnGet.mcLabel.txt",
          "mcChooseBonusXP.mcBonus2.mcLeft.txt",
          "btnYes",
          "btnNo",
          "mcTapToContinue.txt"},
         {},
         {{"mcCounterPulse", 8}}});
    // The bonus choice alone. Its three rows are laid out as in PopupRewardXP but sit under
    // mcPanel: mcPanel.mcBonus1.mcLeft.txt here is mcChooseBonusXP.mcBonus1.mcLeft.txt there. A
    // symbol with the same last name is added further down under kWorld; the full names differ, so
    // add() takes both.
    add({kGui + "PopupXpStage_ChooseBonusXP",
         "main_gui",
         "container",
         {"mcPanel.mcTitle.txt", "mcPanel.mcBonusNone.mcBonus", "mcPlayerLevel", "mcNotices.txt",
          "mcTapToContinue.txt", "mcPanel.mcBonus0.mcBonus.mcLabel.txt",
          "mcPanel.mcBonus0.mcBonus.btnGet.mcLabel.txt", "mcPanel.mcBonus0.mcLeft.txt",
          "mcPanel.mcBonus1.mcBonus.mcLabel.txt", "mcPanel.mcBonus1.mcBonus.btnGet.mcLabel.txt",
          "mcPanel.mcBonus1.mcLeft.txt", "mcPanel.mcBonus2.mcBonus.mcLabel.txt",
          "mcPanel.mcBonus2.mcBonus.btnGet.mcLabel.txt", "mcPanel.mcBonus2.mcLeft.txt"},
         {},
         {}});
    // The icon row and the choice buttons share twelve item names: three each of head, chest and
    // feet, one each of sword, bow and staff. The row has two more, mcChoose_0 and mcChoose_1,
    // which have no button. Here an underscore stands before the number, unlike IconItem_Head0
    // further down.
    add({kGui + "LootCasino",
         "menus",
         "container",
         {"mcKindRow.mcIcons",
          "mcKindRow.mcCursor",
          "mcWheel.mcInner",
          "mcLaunchText.txt",
          "mcMessage.txt",
          "mcItemSummary.mcTitleTxt",
          "mcChoosePopup.mcTxtChoose.txt",
          "mcChoosePopup.mcChooseButtons",
          "mcKindRow.mcIcons.mcHead_0.mcHighlight",
          "mcKindRow.mcIcons.mcHead_1.mcHighlight",
          "mcKindRow.mcIcons.mcHead_2.mcHighlight",
          "mcKindRow.mcIcons.mcChest_0.mcHighlight",
          "mcKindRow.mcIcons.mcChest_1.mcHighlight",
          "mcKindRow.mcIcons.mcChest_2.mcHighlight",
          "mcKindRow.mcIcons.mcFeet_0.mcHighlight",
          "mcKindRow.mcIcons.mcFeet_1.mcHighlight",
          "mcKindRow.mcIcons.mcFeet_2.mcHighlight",
          "mcKindRow.mcIcons.mcSword_0.mcHighlight",
          "mcKindRow.mcIcons.mcBow_0.mcHighlight",
          "mcKindRow.mcIcons.mcStaff_0.mcHighlight",
          "mcKindRow.mcIcons.mcChoose_0.mcHighlight",
          "mcKindRow.mcIcons.mcChoose_1.mcHighlight",
          "mcChoosePopup.mcChooseButtons.mcHead_0",
          "mcChoosePopup.mcChooseButtons.mcHead_1",
          "mcChoosePopup.mcChooseButtons.mcHead_2",
          "mcChoosePopup.mcChooseButtons.mcChest_0",
          "mcChoosePopup.mcChooseButtons.mcChest_1",
          "mcChoosePopup.mcChooseButtons.mcChest_2",
          "mcChoosePopup.mcChooseButtons.mcFeet_0",
          "mcChoosePopup.mcChooseButtons.mcFeet_1",
          "mcChoosePopup.mcChooseButtons.mcFeet_2",
          "mcChoosePopup.mcChooseButtons.mcSword_0",
          "mcChoosePopup.mcChooseButtons.mcBow_0",
          "mcChoosePopup.mcChooseButtons.mcStaff_0"},
         {},
         {}});
    add({kGui + "PopupError",
         "main_gui",
         "container",
         {"mcBg", "mcBg.mcTitle", "mcDeco", "mcTitle", "mcTitle.txt", "mcText", "mcText.txt",
          "mcTapToContinue", "mcTapToContinue.txt"},
         {},
         {}});
    add({kGui + "PopupConfirmQuit",
         "main_gui",
         "container",
         {"mcBg", "mcBg.mcTitle", "mcDeco", "mcTitle", "mcTitle.txt", "mcText", "mcText.txt", "btnYes",
          "btnNo"},
         {},
         {}});
    add({kGui + "BtnWide", "main_gui", "button", {}, {}, {}});
    add({kGui + "PopupWait",
         "main_gui",
         "container",
         {"mcBg", "mcTitle", "mcTitle.txt", "mcMsg", "mcMsg.txt", "mcBack", "mcBack.btn", "mcAnim"},
         {},
         {{"mcAnim", 24}}});
    // The three slots are listed by full path, each with btnSlot and btnErase. The two symbols
    // after this one describe the same levels on their own: SlotSelectContainer the slots,
    // SlotMenu_Slot_Container the buttons of one slot.
    add({kGui + "GUIChooseSlot",
         "menus",
         "container",
         {"mcSlots", "mcSlots.mcSlot0", "mcSlots.mcSlot0.btnSlot", "mcSlots.mcSlot0.btnErase",
          "mcSlots.mcSlot1", "mcSlots.mcSlot1.btnSlot", "mcSlots.mcSlot1.btnErase", "mcSlots.mcSlot2",
          "mcSlots.mcSlot2.btnSlot", "mcSlots.mcSlot2.btnErase", "mcExit", "mcExit.btn",
          "mcFloatingPlaceholder", "mcVersion", "mcVersion.txtVersion"},
         {},
         {}});
    add({kWorld + "SlotSelectContainer", "menus", "container", {"mcSlot0", "mcSlot1", "mcSlot2"}, {}, {}});
    add({kWorld + "SlotMenu_Slot_Container", "menus", "container", {"btnSlot", "btnErase"}, {}, {}});
    // Here and in similar loops below, symbols whose only listed part is a text field named txt
    // are added together. A path such as mcText.txt goes through a holder of this shape.
    for (const char* t : {"SlotMenu_Slot_Text", "SlotMenu_SlotReset_text"})
        add({kWorld + t, "menus", "container", {"txt"}, {}, {}});
    add({kGui + "GUIOptionsPanel",
         "menus",
         "container",
         {"mcOptionsBtn", "mcOptionsBtn.btn", "mcOptionsPanel", "mcOptionsPanel.btnClose",
          "mcOptionsPanel.btnForum", "mcOptionsPanel.btnRestore", "mcOptionsPanel.btnSoundOn",
          "mcOptionsPanel.btnSoundOff"},
         {},
         {}});
    add({"com.quorl.brast.parseid.gui.FloatingParts", "menus", "clip", {}, {}, {{"", 60}}});
    // The item icons (three finishes of each item kind) and the quality border they hold.
    add({"com.quorl.brast.parseid.IconItemQualityBorder", "menus", "container", {"mcContent"}, {}, {}});
    // Six kinds by three numbers make 18 symbols, IconItem_Head0 to IconItem_Staff2. The contact
    // sheet draws the same 18 from loops of its own, so a fourth finish has to be added there too
    // to be seen on it.
    for (const char* kind : {"Head", "Chest", "Feet", "Bow", "Sword", "Staff"})
        for (int i = 0; i < 3; ++i)
            add({"com.quorl.brast.parseid.gui.IconItem_" + std::string(kind) + std::to_string(i),
                 "menus",
                 "container",
                 {"mcBorder", "mcBorder.mcContent", "mcPicture", "mcEffects"},
                 {},
                 {}});
    // The developer's frame-rate panel (package "fps", outside the width folders).
    add({"com.quorl.brast.dev.FpsPanel",
         "fps",
         "container",
         {"mcBg", "fps_txt", "fpsA_txt", "fpsB_txt", "min_txt", "max_txt", "memory_txt", "frameRate_txt",
          "reset_btn", "frameRateUp_btn", "frameRateDown_btn"},
         {},
         {}});

    add({kGui + "AGUIHelpBtn", "menus", "container", {"mcBg", "mcInfo", "mcText", "mcText.txt"}, {}, {}});
    add({kGui + "TextHolder2a", "menus", "container", {"txt", "txt2"}, {}, {}});
    add({kGui + "TextHolder2b", "menus", "container", {"txt", "txt2"}, {}, {}});
    add({kGui + "TextHolder2c", "menus", "container", {"txt", "txt2"}, {}, {}});
    add({kGui + "TextHolder3", "menus", "container", {"txt", "txt2", "txt3"}, {}, {}});

    // ---- the inventory, its panels, places, marks and the crafting panel (package "menus")
    {
        // One more prefix: it has the parseid part that kGui lacks. The slots, stat lines and item
        // effects of the inventory use it, while the screen itself is under kGui and many plain
        // parts are under kWorld. A wrong choice still compiles and shows only as a name that is
        // not found.
        const std::string gui = kWorld + "gui.";
        std::vector<std::string> inv = {"mcBg",
                                        "topBar",
                                        "topBar.mcStrip",
                                        "topBar.mcViewArea",
                                        "bagView",
                                        "bagView.mcThumbs",
                                        "bagView.mcThumbs.mcEmpty0",
                                        "bagView.mcViewArea",
                                        "summary",
                                        "btnDestroy",
                                        "btnClose"};
        // Eleven paths for each of the three characters, 33 in all, such as
        // topBar.mcStrip.mcCharMage.mcSlots.mcSlotWeapon. The weapon slot has one name for the
        // three, though its symbols further down differ: sword, bow and staff. mcLine5 is the last
        // of the six lines of InventoryChar_Lines.
        for (const char* c : {"mcCharFootman", "mcCharArcher", "mcCharMage"}) {
            const std::string base = std::string("topBar.mcStrip.") + c;
            for (const char* k : {".mcName", ".mcName.txt", ".mcSlots.mcSlotHead", ".mcSlots.mcSlotChest",
                                  ".mcSlots.mcSlotFeet", ".mcSlots.mcSlotWeapon", ".mcStats.mcBonusTxt.txt",
                                  ".mcStats.mcDpsTxt.txt", ".mcStats.mcDpsValue.txt",
                                  ".mcStats.mcNotetxt.txt", ".mcStats.mcLines.mcLine5.mcLabel.txt"})
                inv.push_back(base + k);
        }
        // The crafting panel is the fourth part of the strip, with four inputs and one output. Its
        // ten paths bring the screen to 54.
        for (const char* k : {"mcTitle.txt", "mcHelp", "mcHelp.mcText.txt", "mcInputs.mcItem0",
                              "mcInputs.mcItem1", "mcInputs.mcItem2", "mcInputs.mcItem3", "mcOutput.mcItem",
                              "mcOutput.mcLevelTxt.txt", "mcOutput.mcAnim"})
            inv.push_back(std::string("topBar.mcStrip.mcCraft.") + k);
        add({kGui + "GUIInventory", "menus", "container", inv, {}, {}});
        add({kGui + "InventorySummary",
             "menus",
             "container",
             {"mcBg", "mcTitleTxt.txt", "mcIcon", "mcIcon.mcEffects", "mcQualityTxt.txt", "mcLevelTxt.txt",
              "mcLines.mcLine4.mcLabel.txt"},
             {},
             {}});
        add({kGui + "GUIInventoryCraft",
             "menus",
             "container",
             {"mcTitle", "mcHelp", "mcInputs", "mcOutput"},
             {},
             {}});
        add({kWorld + "InventoryTop_Scroll",
             "menus",
             "container",
             {"mcCharFootman", "mcCharArcher", "mcCharMage", "mcCraft"},
             {},
             {}});
        for (const char* s :
             {"InventoryChar_Slots_Fantassin", "InventoryChar_Slots_Archer", "InventoryChar_Slots_Mage"})
            add({kWorld + s,
                 "menus",
                 "container",
                 {"mcSlotHead", "mcSlotChest", "mcSlotFeet", "mcSlotWeapon"},
                 {},
                 {}});
        // AIconItemEmpty is not a built-in-looking kind such as container or clip:
        // registerClasses() gives it to the asset library, as it does AStatLines for the line
        // blocks below. The names must match there and here letter for letter.
        for (const char* s :
             {"InventoryChar_Slots_SlotHead", "InventoryChar_Slots_SlotChest", "InventoryChar_Slots_SlotFeet",
              "InventoryChar_Slots_SlotSword", "InventoryChar_Slots_SlotBow", "InventoryChar_Slots_SlotStaff",
              "InventoryBag_Slot", "InventoryCraft_Slot"})
            add({gui + s, "menus", "AIconItemEmpty", {"mcPicture", "mcEffects"}, {}, {}});
        add({kWorld + "InventoryChar_Stats",
             "menus",
             "container",
             {"mcBonusTxt", "mcDpsTxt", "mcDpsValue", "mcNotetxt", "mcLines"},
             {},
             {}});
        for (const char* s : {"InventoryChar_StatsTitle", "InventoryChar_dpsvalue", "InventoryChar_notetxt",
                              "Inventory_ItemTitle", "Inventory_ItemQualityTxt", "Inventory_ItemLineStatTxt",
                              "Stat_txt", "GUIInventoryCraft_title", "GUIInventoryCraft_level"})
            add({kWorld + s, "menus", "container", {"txt"}, {}, {}});
        add({gui + "InventoryChar_Lines",
             "menus",
             "AStatLines",
             {"mcLine0", "mcLine1", "mcLine2", "mcLine3", "mcLine4", "mcLine5"},
             {},
             {}});
        add({gui + "InventorySelectedItem_Lines",
             "menus",
             "AStatLines",
             {"mcLine0", "mcLine1", "mcLine2", "mcLine3", "mcLine4"},
             {},
             {}});
        add({kWorld + "Inventory_ItemLineStat", "menus", "container", {"mcLabel", "mcLabel.txt"}, {}, {}});
        add({kWorld + "InventoryBag_Thumbs", "menus", "container", {"mcEmpty0"}, {}, {}});
        add({kWorld + "GUIInventoryCraft_Input",
             "menus",
             "container",
             {"mcItem0", "mcItem1", "mcItem2", "mcItem3"},
             {},
             {}});
        add({kWorld + "GUIInventoryCraft_Output",
             "menus",
             "container",
             {"mcItem", "mcLevelTxt", "mcAnim"},
             {},
             {}});
        add({kWorld + "GUIInventoryCraft_Output_anim",
             "menus",
             "clip",
             {"mcContent", "mcContent2"},
             {},
             {{"", 2}}});
        for (const char* s : {"IconItemEffectGreen", "IconItemEffectWhite", "IconItemEffectCraft"})
            add({gui + s, "menus", "clip", {}, {}, {}});
    }
    // ---- the skill trees screen (package "menus")
    {
        // Eleven fixed paths, four for each of the two trees and eleven for the tooltip make 30.
        // The prefixes in these loops end with the dot, whereas in the inventory's character loop
        // the dot begins the second part.
        std::vector<std::string> sk = {
            "mcBg",   "mcPointsLeft", "mcPointsLeft.txt",   "mcTree0",     "mcTree1",  "btnBack",
            "mcShop", "mcShop.btn",   "mcShop.mcLabel.txt", "btnDevReset", "mcTooltip"};
        for (const char* t : {"mcTree0.", "mcTree1."})
            for (const char* k : {"mcTitle.txt", "mcPoints.mcLabel.txt", "mcContent", "mcMask"})
                sk.push_back(std::string(t) + k);
        for (const char* k :
             {"mcBg", "mcPicture", "mcTitle.txt", "mcRank.txt", "mcRequirements.txt", "mcCurrent.txt",
              "mcNextLabel.txt", "mcNext.txt", "mcCost.mcLabel.txt", "btnLearn", "btnBack"})
            sk.push_back(std::string("mcTooltip.") + k);
        add({kGui + "GUISkillTrees", "menus", "container", sk, {}, {}});
        // Each skill name is used twice: as a child of its tree's symbol and, behind SkillBtn_, as
        // a symbol of its own, so a skill added to one of the lists needs no further entry. Both
        // lists have 14 skills; the arrow_ names that follow them are children only.
        const std::vector<std::string> power = {
            "specFootman",       "specArcher",       "specMage",        "footStun",    "archerRange",
            "mageFast",          "palDivineStrike",  "archerArrowRain", "mageRebound", "barbMutilation",
            "archerSuperPoison", "mageBurnedGround", "criticalChance",  "berserker",   "arrow_specFootman",
            "arrow_specArcher",  "arrow_specMage"};
        const std::vector<std::string> other = {"speedX",
                                                "wallRebuild",
                                                "wallRegen",
                                                "startGold",
                                                "plunder",
                                                "interests",
                                                "reallocation",
                                                "lives",
                                                "balisteSlow",
                                                "balisteTriple",
                                                "miniBaliste",
                                                "balisteThrough",
                                                "balisteMagic",
                                                "balistePoison",
                                                "arrow_wallRebuild",
                                                "arrow_startGold",
                                                "arrow_plunder",
                                                "arrow_reallocation",
                                                "arrow_balisteTriple",
                                                "arrow_balisteThrough",
                                                "arrow_balisteMagic"};
        add({kWorld + "SkillTreePower_Skills", "menus", "container", power, {}, {}});
        add({kWorld + "SkillTreeOther_Skills", "menus", "container", other, {}, {}});
        // rfind from position 0 can match at the front only, which makes it a prefix test:
        // arrow_specMage is left out, archerArrowRain is kept. That gives 28 buttons. A skill
        // present in both lists would be added twice and throw.
        for (const auto* list : {&power, &other})
            for (const auto& n : *list)
                if (n.rfind("arrow_", 0) != 0)
                    add({kWorld + "SkillBtn_" + n,
                         "menus",
                         "clip",
                         {"mcBg", "mcFront", "mcFront.mcRank.mcBg", "mcFront.mcRank.mcLabel.txt",
                          "mcFront.mcCost.mcLabel.txt", "mcFront.mcState"},
                         {},
                         {{"", 2}, {"mcFront.mcRank.mcBg", 3}, {"mcFront.mcState", 3}}});
        add({kWorld + "SkillLinkArrow", "menus", "clip", {}, {}, {{"", 3}}});
        for (const char* s : {"SkillTreeNameTxt", "SkillTree_TreePts_text", "SkillValue_txt", "SkillCost_txt",
                              "BtnGoShopSkills_text"})
            add({kWorld + s, "menus", "container", {"txt"}, {}, {}});
        add({kWorld + "SkillTree_TreePts", "menus", "container", {"mcLabel"}, {}, {}});
        add({kWorld + "SkillCommon_Front", "menus", "container", {"mcRank", "mcCost", "mcState"}, {}, {}});
        add({kWorld + "SkillValue", "menus", "container", {"mcLabel", "mcBg"}, {}, {{"mcBg", 3}}});
        add({kWorld + "SkillCost", "menus", "container", {"mcLabel", "mcBg"}, {}, {}});
        // The same eleven parts as mcTooltip in GUISkillTrees, but only down to the holders:
        // mcTooltip.mcTitle.txt there is mcTitle here.
        add({kGui + "SkillTooltip",
             "menus",
             "container",
             {"mcBg", "mcPicture", "mcTitle", "mcRank", "mcRequirements", "mcCurrent", "mcNextLabel",
              "mcNext", "mcCost", "btnLearn", "btnBack"},
             {},
             {}});
    }

    // ---- the main menu, its level badge, the map strip and the difficulty question (package "menus")
    add({kGui + "GUIMainMenu",
         "menus",
         "container",
         {"mcPlay", "mcPlay.btn", "mcBack", "mcBack.btn", "mcMultiplayer", "mcMultiplayer.btn", "btnShop",
          "btnSkills", "btnInventory", "btnDevTests", "mcPlayerLevel", "mcSkillsArrow",
          "mcSkillsArrow.mcContent", "mcSkillsArrow.mcContent.mcLabel", "mcSkillsArrow.mcContent.mcLabel.txt",
          "mapSelector", "mcDecoBottom", "mcVersion", "mcVersion.txtVersion"},
         {},
         {{"mcSkillsArrow", 2}}});
    // The badge is in main_gui, not in menus like the main menu around it. Symbols of both
    // packages list a child mcPlayerLevel, PopupRewardXP among them.
    add({kGui + "GUIPlayerLevel",
         "main_gui",
         "container",
         {"mcLevel", "mcLevel.mcLabel", "mcLevel.mcLabel.txt", "mcXp", "mcXp.mcBar", "mcXp.mcMask",
          "mcXp.mcHighlight", "mcXp.mcLabel", "mcXp.mcLabel.txt"},
         {},
         {}});
    // This symbol, its _content and its _txt mirror the levels of
    // mcSkillsArrow.mcContent.mcLabel.txt in the main menu: the arrow has mcContent, that has
    // mcLabel, and that has txt.
    add({kWorld + "ShowArrowSkills", "menus", "clip", {"mcContent"}, {}, {{"", 2}}});
    add({kWorld + "ShowArrowSkills_content", "menus", "container", {"mcLabel"}, {}, {}});
    add({kWorld + "LevelPlayer_Level", "main_gui", "container", {"mcLabel"}, {}, {}});
    add({kWorld + "LevelPlayer_XP", "main_gui", "container", {"mcLabel", "mcMask", "mcHighlight"}, {}, {}});
    add({kWorld + "ShowArrowSkills_txt", "menus", "container", {"txt"}, {}, {}});
    for (const char* t : {"LevelPlayer_Level_text", "LevelPlayer_XP_text"})
        add({kWorld + t, "main_gui", "container", {"txt"}, {}, {}});
    add({kGui + "GUIMapSelector",
         "menus",
         "container",
         {"mcStrip", "mcStrip.mcMap1", "mcScrollMask", "mcTapArea"},
         {},
         {}});
    // Frame n of the pictures shows map n: the campaign's highest number is 58.
    add({kGui + "MenuMiniMapCell",
         "menus",
         "container",
         {"mcLabel", "mcLabel.txt", "mcMapGfx", "mcLock", "mcNote", "mcNote.txt"},
         {},
         {{"mcMapGfx", 58}}});
    add({kGui + "PopupChooseMode",
         "menus",
         "container",
         {"mcBg", "mcBg.mcTitle", "mcTitle", "mcTitle.txt", "btnYes", "btnYes.mcText", "btnYes.mcText.txt",
          "btnNo", "btnNo.mcText", "btnNo.mcText.txt", "mcLockMsg", "mcLockMsg.mcText",
          "mcLockMsg.mcText.txt", "mcBack", "mcBack.btn"},
         {},
         {}});
    add({kGui + "GUIAdBannerInfo",
         "main_gui",
         "clip",
         {"mcInfo", "mcInfo.mcText", "mcInfo.mcText.txt"},
         {},
         {{"", 90}}});
    add({kGui + "GUIProgressBarDual",
         "main_gui",
         "container",
         {"mcFill", "mcFrame", "mcLeftCount", "mcLeftCount.txt", "mcRightCount", "mcRightCount.txt"},
         {},
         {}});

    // ---- the build and spell buttons of the action bar, its thumbnails, speed switch and wall ghost
    add({kGui + "GUITowerButton",
         "main_gui",
         "container",
         {"btn", "mcIcon", "mcCost", "mcCost.mcValue", "mcCost.mcValue.txt", "mcUnavailable", "mcLock",
          "mcLock.mcValue", "mcLock.mcValue.txt"},
         {},
         {{"mcUnavailable", 20}}});
    // One shape for the three spells. Compared with GUITowerButton there is no mcCost, and
    // mcDisabled stands beside mcUnavailable, so code shared by both kinds of button must not
    // reach for the cost without a test.
    for (const char* spell : {"GUISpellButtonFirebolt", "GUISpellButtonFreeze", "GUISpellButtonBerserk"})
        add({kGui + spell,
             "main_gui",
             "container",
             {"btn", "mcIcon", "mcDisabled", "mcUnavailable", "mcLock", "mcLock.mcValue",
              "mcLock.mcValue.txt"},
             {},
             {}});
    // Entries without children, states or frame facts state only that the name exists, of which
    // kind it is and in which package it lies.
    for (const char* thumb :
         {"GUIBarThumbFootman", "GUIBarThumbArcher", "GUIBarThumbMage", "GUIBarThumbWall"})
        add({kGui + thumb, "main_gui", "container", {}, {}, {}});
    // The 4 agrees with the mcSpeed fact of GUIActionBar below; the two have to change together.
    add({kGui + "GUIBarSpeed", "main_gui", "clip", {}, {}, {{"", 4}}});
    add({kGui + "GUIBarSwitchTowers", "main_gui", "button", {}, {}, {}});
    add({kGui + "GUIBarSwitchSpells", "main_gui", "button", {}, {}, {}});
    add({kGui + "GUIWallGhost", "main_gui", "container", {}, {}, {}});
    // ---- the tower menu, its buttons, its stats blocks and range circles; the tower and monster panels
    {
        std::vector<std::string> menu = {"mcButtons",
                                         "mcButtons.mcSell",
                                         "mcInfo",
                                         "mcInfo.mcBg",
                                         "mcInfo.mcTitle",
                                         "mcInfo.mcTitle.txt",
                                         "mcInfo.mcText.txt",
                                         "mcInfo.mcProcons.txt",
                                         "mcInfo.mcStatsCurrent.mcStats",
                                         "mcInfo.mcStatsNext.mcStats",
                                         "mcInfo.mcNextArrow",
                                         "mcInfo.mcLocked.txt",
                                         "mcCircleCentre"};
        // Three mcUpgrade and eight mcRep places, numbered from 0, bring the 13 paths above to 24.
        // Upgrade_content further down lists the same eleven places without the mcButtons level.
        for (int k = 0; k < 3; ++k) menu.push_back("mcButtons.mcUpgrade" + std::to_string(k));
        for (int k = 0; k < 8; ++k) menu.push_back("mcButtons.mcRep" + std::to_string(k));
        add({kGui + "GUITowerMenu", "main_gui", "container", menu, {}, {}});
    }
    // mcIconOn and mcIconOff have the same frame fact, 26, so a frame number picked for one is
    // there in the other; a new icon has to be drawn into both.
    add({kGui + "GUIUpgradeBtn",
         "main_gui",
         "container",
         {"mcSelected", "mcSelectedLocked", "mcCost", "mcCost.txt", "btn", "mcIconOn", "mcIconOff", "mcLock"},
         {},
         {{"mcIconOn", 26}, {"mcIconOff", 26}}});
    add({kGui + "GUISellBtn",
         "main_gui",
         "container",
         {"mcSelected", "mcCost", "mcCost.txt", "btn"},
         {},
         {}});
    // Damage has an icon and two texts, mcTxt1 and mcTxt2, while life, area and range have a
    // single mcTxt, so the four paths cannot be built by one rule.
    add({kGui + "GUIUpgradeStats",
         "main_gui",
         "container",
         {"mcDamage", "mcDamage.mcIcon", "mcDamage.mcTxt1.txt", "mcDamage.mcTxt2.txt", "mcLife.mcTxt.txt",
          "mcArea.mcTxt.txt", "mcRange.mcTxt.txt"},
         {},
         {{"mcDamage.mcIcon", 3}}});
    add({kGui + "TowerMenuRange", "main_gui", "container", {}, {}, {}});
    add({kGui + "TowerMenuRangePreview", "main_gui", "container", {}, {}, {}});
    add({kGui + "GUICurrentTower",
         "main_gui",
         "container",
         {"mcTowerContent", "mcTowerContent.mcIcon", "mcTowerContent.mcStats"},
         {},
         {}});
    add({kGui + "GUITowerStats",
         "main_gui",
         "container",
         {"mcAttack.txt", "mcSpeed.txt", "mcRange.txt"},
         {},
         {}});
    add({kGui + "GUIMonsterStats",
         "main_gui",
         "container",
         {"mcTitle.txt", "mcLife.txt", "mcDps.txt", "mcSpeed.txt"},
         {},
         {}});
    // ---- the head-up display of a map
    add({kGui + "GUIIngame", "main_gui", "container", {"actionBar", "toast", "mcBaliste"}, {}, {}});
    add({kGui + "GUIActionBar",
         "main_gui",
         "container",
         {"btnNextWave",
          "resourcesDisplay",
          "resourcesDisplay.mcGold",
          "resourcesDisplay.mcGold.mcIcon",
          "resourcesDisplay.mcGold.mcValue",
          "resourcesDisplay.mcGold.mcValue.txt",
          "mcLives",
          "mcLives.mcValue",
          "mcLives.mcValue.txt",
          "mcWaves",
          "mcWaves.mcValue",
          "mcWaves.mcValue.txt",
          "mcBg",
          "btnMenu",
          "mcConstructionTimer",
          "mcConstructionTimer.txt",
          "btnChat",
          "mcBtnTower1",
          "mcBtnTower2",
          "mcBtnTower3",
          "mcBtnWall1",
          "mcBtnSpell1",
          "mcBtnSpell2",
          "mcBtnSpell3",
          "mcThumb1",
          "mcThumb2",
          "mcThumb3",
          "mcThumb4",
          "btnShowTowers",
          "btnShowSpells",
          "mcSpeed",
          "mcChest"},
         {},
         {{"mcSpeed", 4}}});
    // ---- the bar of the opponent's wave replay
    add({kGui + "GUIReplayBar",
         "main_gui",
         "container",
         {"btnNextWave",
          "resourcesDisplay",
          "resourcesDisplay.mcGold",
          "resourcesDisplay.mcGold.mcValue.txt",
          "mcLives",
          "mcLives.mcValue.txt",
          "mcBg",
          "btnMenu",
          "mcName",
          "mcName.mcValue.txt",
          "mcName2",
          "mcName2.mcValue.txt",
          "mcSpeedLabel",
          "mcSpeedLabel.txt",
          "mcReplayBlink",
          "mcSpeed",
          "mcSpeed.mcSpeed0",
          "mcSpeed.mcSpeed1",
          "mcSpeed.mcSpeed2",
          "mcSpeed.mcSpeed3",
          "mcResources2",
          "mcResources2.mcGold.mcValue.txt",
          "mcLives2",
          "mcLives2.mcValue.txt"},
         {},
         {}});
    add({kGui + "GUIReplaySpeed", "main_gui", "clip", {}, {}, {{"", 4}}});
    add({kGui + "GUIResources", "main_gui", "container", {"mcGold"}, {}, {}});
    add({kGui + "GUIResource", "main_gui", "container", {"mcIcon", "mcValue", "mcValue.txt"}, {}, {}});
    add({kGui + "GUIToast", "main_gui", "container", {"mcBg", "mcValue", "mcValue.txt"}, {}, {}});
    add({kGui + "PopupIngameMenu",
         "main_gui",
         "container",
         {"mcBg", "mcTitle", "mcTitle.txt", "btnResume", "mcRestart", "btnHelp", "btnAlmanach", "btnQuit"},
         {},
         {}});
    // Lists both ways out, the pair of buttons and the tap-to-continue text, so the one symbol can
    // serve a question as well as a plain notice.
    add({kGui + "PopupIngameConfirm",
         "main_gui",
         "container",
         {"mcBg", "mcText", "mcText.txt", "btnYes", "btnNo", "mcTapToContinue", "mcTapToContinue.txt"},
         {},
         {}});

    // ---- hit-point bars
    add({kWorld + "Monster_HpBar", "towers", "container", {"mcMask"}, {}, {}});
    // mcMask is the part that units and walls list as mcHp.mcMask; renaming it here means renaming
    // it in addUnit() and addWall() too.
    add({kWorld + "Tower_HpBar", "towers", "container", {"mcMask"}, {}, {}});

    // ---- towers (the hit frames are those the battle counts on); levels 2 and 4 play the clips of 1 and 3
    const std::vector<std::string> towerActions = {"attack", "idle", "fear"};
    // The base goes with the shoots flag: towers that set shoots use MCWithDirections_RepShoot,
    // the others MCWithDirections. Change the two together, since the flag is what adds mcRepShoot
    // to the attack clips.
    const std::string repShoot = "MCWithDirections_RepShoot", directions = "MCWithDirections";
    // A full unit: with hit 35 and shoots set, each attack clip lists mcRepShoot and 35 frames of
    // mcContent, each idle and fear clip 1 frame. Fields left out keep the defaults of UnitEntry,
    // and those given must stand in the order it declares them, as the language demands of
    // designated initialisers.
    addUnit({.name = "Archer1",
             .package = "char_archer",
             .base = repShoot,
             .actions = towerActions,
             .hit = 35,
             .shoots = true});
    // Adds the one symbol Archer2 and nothing else. Giving actions here would have no effect,
    // since addUnit() returns before it reads them for a borrower, and moved above Archer1 this
    // call would record a hit frame of 0.
    addUnit({.name = "Archer2",
             .package = "char_archer",
             .base = repShoot,
             .shoots = true,
             .contentOf = "Archer1"});
    // The two branches lie in packages of their own, and the fourth level shares the package of
    // the third: char_sniper for 3a and 4a, char_poison for 3b and 4b.
    addUnit({.name = "Archer3a",
             .package = "char_sniper",
             .base = repShoot,
             .actions = towerActions,
             .hit = 19,
             .shoots = true});
    addUnit({.name = "Archer4a",
             .package = "char_sniper",
             .base = repShoot,
             .shoots = true,
             .contentOf = "Archer3a"});
    addUnit({.name = "Archer3b",
             .package = "char_poison",
             .base = repShoot,
             .actions = towerActions,
             .hit = 18,
             .shoots = true});
    addUnit({.name = "Archer4b",
             .package = "char_poison",
             .base = repShoot,
             .shoots = true,
             .contentOf = "Archer3b"});
    addUnit({.name = "Mage1",
             .package = "char_mage",
             .base = repShoot,
             .actions = towerActions,
             .hit = 20,
             .shoots = true});
    addUnit(
        {.name = "Mage2", .package = "char_mage", .base = repShoot, .shoots = true, .contentOf = "Mage1"});
    addUnit({.name = "Mage3a",
             .package = "char_thunder",
             .base = repShoot,
             .actions = towerActions,
             .hit = 20,
             .shoots = true});
    addUnit({.name = "Mage4a",
             .package = "char_thunder",
             .base = repShoot,
             .shoots = true,
             .contentOf = "Mage3a"});
    // The one mage branch without shoots: its attack clips list mcContent alone, with 25 frames,
    // and no mcRepShoot.
    addUnit({.name = "Mage3b",
             .package = "char_mage_red",
             .base = directions,
             .actions = towerActions,
             .hit = 25});
    addUnit({.name = "Mage4b", .package = "char_mage_red", .base = directions, .contentOf = "Mage3b"});
    // Has no fear, unlike the archers and mages, but a second attack. attack2 gets a frame fact of
    // 1, not 14, because only the action named attack is tied to the hit frame.
    addUnit({.name = "Fantassin1",
             .package = "char_fantassin",
             .base = directions,
             .actions = {"attack", "attack2", "idle"},
             .hit = 14});
    addUnit(
        {.name = "Fantassin2", .package = "char_fantassin", .base = directions, .contentOf = "Fantassin1"});
    // The clips are spelled with a small f, the unit with a capital one. Names are stored as
    // written, so the container is fantassin3a_content, and the contact sheet asks for the clips
    // in that spelling too.
    addUnit({.name = "Fantassin3a",
             .package = "char_paladin",
             .base = directions,
             .actions = {"attack", "idle"},
             .hit = 27,
             .statesName = "fantassin3a"});
    addUnit(
        {.name = "Fantassin4a", .package = "char_paladin", .base = directions, .contentOf = "fantassin3a"});
    addUnit({.name = "Fantassin3b",
             .package = "char_barbare",
             .base = directions,
             .actions = {"attack", "idle"},
             .hit = 19});
    addUnit(
        {.name = "Fantassin4b", .package = "char_barbare", .base = directions, .contentOf = "Fantassin3b"});

    // ---- ballistae: one state container, attack facing right only
    for (const char* b : {"BaseShooter1", "BaseShooter1Mini"})
        addUnit({.name = b,
                 .package = "base_shooter",
                 .base = "MCWithStates_RepShoot",
                 .rightOnly = {"attack"},
                 .hit = 15,
                 .shoots = true,
                 .single = true});
    // Lies under kMonster but is no unit: it goes straight to add(), so hitFrame() and
    // monsterPackage() do not know it.
    add({kMonster + "BaseShootTarget", "base_shooter", "clip", {"mcContent"}, {}, {}});

    // ---- monsters, one package per kind; monsters striking walls hit on frame 20
    const std::vector<std::string> fighters = {"attack", "walk", "die"};
    // One row for the monsters that differ only in name, package and actions. The order of the
    // actions does not change which clips exist, but it is the order of the states in the
    // container. Kinds with Down-only or clip-only actions, or with borrowed clips, do not fit the
    // row and follow the loop one by one.
    struct Monster {
        const char* kind;
        const char* package;
        std::vector<std::string> actions;
    };
    const std::vector<Monster> monsters = {
        {"SkullBlue", "mons_skullblue", fighters},
        {"Skull", "mons_skull", fighters},
        {"SkullRed", "mons_skullred", fighters},
        {"SkullVelo", "mons_skullvelo", fighters},
        {"Golem", "mons_golem", fighters},
        {"GolemOutline", "mons_golemcontour", fighters},
        {"BadBarbarian", "mons_barbare", fighters},
        {"Minotaur", "mons_minotaur", fighters},
        {"BossTroll", "mons_bosstroll", fighters},
        {"SkeletonFire", "mons_skeletonfire", fighters},
        {"FlyingBat", "mons_flyingbat", {"walk", "die"}},
        {"Dragon", "mons_dragon", {"walk", "die"}},
        {"Snake", "mons_snake", {"enterground", "walk", "die", "exitground"}},
    };
    for (const auto& m : monsters) {
        // The hit frame follows from the list: a kind with attack gets 20, while FlyingBat, Dragon
        // and Snake get 0, which records nothing. Giving Dragon an attack in the table would thus
        // ask for 20 frames in each of its attack clips.
        const bool attacks = std::find(m.actions.begin(), m.actions.end(), "attack") != m.actions.end();
        addUnit({.name = m.kind,
                 .package = m.package,
                 .base = directions,
                 .actions = m.actions,
                 .hit = attacks ? 20 : 0,
                 .monster = true});
    }
    // On its own because two of its actions exist facing down only. It must come before
    // Skeleton1Leg, which takes over its hit frame.
    addUnit({.name = "Skeleton",
             .package = "mons_skeleton",
             .base = directions,
             .actions = {"walk", "attack", "die"},
             .downOnly = {"reborn", "invoc"},
             .hit = 20,
             .monster = true});
    // Sets monster although it borrows its clips: the flag is what gives it a life bar, a place in
    // monsterPackages_ and, through that, its own _NewEnemy picture in mons_skeleton.
    addUnit({.name = "Skeleton1Leg",
             .package = "mons_skeleton",
             .base = directions,
             .monster = true,
             .contentOf = "Skeleton"});
    addUnit({.name = "BossSkeleton",
             .package = "mons_bossskeleton",
             .base = directions,
             .actions = {"attack", "walk", "die"},
             .downOnly = {"invoc", "reborn"},
             .hit = 20,
             .monster = true,
             .downFirst = true});
    addUnit({.name = "BossSpider",
             .package = "mons_bossspider",
             .base = directions,
             .actions = fighters,
             .clipOnly = {"idle"},
             .hit = 20,
             .monster = true});
    // Takes the hit frame 20 of BossSpider and shares its package. A monster added after the loop
    // that follows would get no _NewEnemy entry.
    addUnit({.name = "InvokedSpider",
             .package = "mons_bossspider",
             .base = directions,
             .monster = true,
             .contentOf = "BossSpider"});

    // New-enemy pictures, framed by mcMask; eggs with their hatching clips.
    for (const auto& [kind, pkg] : monsterPackages_)
        add({kMonster + kind + "_NewEnemy", pkg, "container", {"mcMask"}, {}, {}});
    add({kMonster + "InvokedSkeletonEgg",
         "mons_bossskeleton",
         "clip",
         {"mcContent"},
         {},
         {{"mcContent", 2}}});
    add({kMonster + "InvokedSpiderEgg", "mons_bossspider", "clip", {"mcContent"}, {}, {{"mcContent", 2}}});
    add({kMonster + "InvokedSpiderEgg_content", "mons_bossspider", "clip", {}, {}, {{"", 2}}});

    // ---- shots and spells: NAME (a clip) holds NAME_content, which holds the animation "run" (and "thumb")
    struct Shot {
        const char* name;
        int hitFrame;  // the frame of "run" that the damage falls on, 0 when none
    };
    for (const Shot& sh : {Shot{"Arrow1", 0}, Shot{"ArrowPoison1", 0}, Shot{"BulletSniper1", 0},
                           Shot{"Lightningbolt1", 0}, Shot{"ArrowBase1", 0}, Shot{"ArrowBasePoison1", 0},
                           Shot{"ArrowBaseMagic1", 0}, Shot{"Lightning1", 10},
                           Shot{"LightningReducArmor", 10}, Shot{"Lava", 0}, Shot{"ChestItemMegaBomb", 17}}) {
        // Three entries for each of the eleven shots: Arrow1 gives Arrow1, Arrow1_content and
        // Arrow1_content_run. max() raises the 0 of shots without a hit to frame 1, so Arrow1 has
        // 1, Lightning1 10 and ChestItemMegaBomb 17.
        const std::string n = kWorld + sh.name;
        add({n,
             "towers",
             "clip",
             {"mcContent", "mcContent.run"},
             {},
             {{"mcContent.run", std::max(sh.hitFrame, 1)}}});
        add({n + "_content", "towers", "container", {"run"}, {}, {}});
        add({n + "_content_run", "towers", "clip", {}, {}, {}});
    }
    // The spells are written out because their shapes differ: Firebolt's content is a
    // StateContainer with thumb and run, Freeze's has run alone, and Berserk's is a plain
    // container with a thumb child. A switch to the state run fits the first two only.
    add({kWorld + "SpellFirebolt1", "towers", "clip", {"mcContent"}, {}, {}});
    add({kWorld + "SpellFirebolt1_content", "towers", "StateContainer", {}, {"thumb", "run"}, {}});
    add({kWorld + "SpellFirebolt1_content_thumb", "towers", "container", {}, {}, {}});
    add({kWorld + "SpellFirebolt1_content_run", "towers", "clip", {}, {}, {{"", 15}}});
    add({kWorld + "SpellFreeze1", "towers", "clip", {"mcContent"}, {}, {}});
    add({kWorld + "SpellFreeze1_content", "towers", "StateContainer", {}, {"run"}, {}});
    add({kWorld + "SpellFreeze1_content_run", "towers", "clip", {}, {}, {{"", 3}}});
    add({kWorld + "SpellBerserk1", "towers", "clip", {"mcContent", "mcContent.thumb"}, {}, {}});
    add({kWorld + "SpellBerserk1_content", "towers", "container", {"thumb"}, {}, {}});
    // ---- visual effects over the map
    add({kWorld + "Critical", "towers", "clip", {"mcContent"}, {}, {{"", 2}}});
    add({kWorld + "LoseLifeEffect", "towers", "clip", {"mcContent"}, {}, {{"", 2}}});
    add({kWorld + "GoldGain", "towers", "clip", {"mcContent"}, {}, {}});
    add({kWorld + "TrollHeal", "towers", "clip", {"mcContent"}, {}, {{"mcContent", 2}}});
    for (const char* ice : {"GfxFreezeEffect", "TrollFreeze", "SkeletonFreeze"})
        add({kWorld + ice, "towers", "clip", {"mcFront", "mcBack"}, {}, {}});
    // Shoot1 and Shoot2 have a state end besides run, Shoot3 has run only, so code that ends a
    // shot has to tell them apart.
    add({kWorld + "Shoot1_content", "towers", "StateContainer", {}, {"run", "end"}, {}});
    add({kWorld + "Shoot2_content", "towers", "StateContainer", {}, {"run", "end"}, {}});
    add({kWorld + "Shoot3_content", "towers", "StateContainer", {}, {"run"}, {}});
    add({kWorld + "Shoot_shoot1", "towers", "clip", {}, {}, {}});
    add({kWorld + "Shoot_shoot2", "towers", "clip", {}, {}, {}});
    add({kWorld + "Shoot_shoot3", "towers", "clip", {"mcContent"}, {}, {}});
    for (const char* t : {"Tower_tower1", "Tower_tower2", "Tower_tower3"})
        add({kWorld + t, "towers", "clip", {"mcUpgrade", "mcCenter", "mcContent"}, {}, {{"mcUpgrade", 5}}});

    // ---- map cells (the map package, outside the width folders): the kind is the name after "CaseMap_"
    for (const char* k : {"Start",
                          "StartNoFlying",
                          "Goal",
                          "Buildable",
                          "Blocked",
                          "UnbuildableOnly",
                          "UnbuildableWallOnly",
                          "Tuto",
                          "Wall1",
                          "Wall2",
                          "Wall3a",
                          "Wall3b",
                          "Wall4a",
                          "Wall4b",
                          "Fantassin1",
                          "Fantassin2",
                          "Fantassin3a",
                          "Fantassin3b",
                          "Fantassin4a",
                          "Fantassin4b",
                          "Archer1",
                          "Archer2",
                          "Archer3a",
                          "Archer3b",
                          "Archer4a",
                          "Archer4b",
                          "Mage1",
                          "Mage2",
                          "Mage3a",
                          "Mage3b",
                          "Mage4a",
                          "Mage4b"})
        add({kWorld + "CaseMap_" + k, "maps_lvld", "container", {"mcContent", "mcCellDecor"}, {}, {}});
    // These cells have neither mcContent nor mcCellDecor, unlike the kinds of the loop above. A
    // new kind goes into one loop or the other by whether its drawing has those two children.
    for (const char* k : {"RoadCenter", "RoadBorder", "BlockedRivage"})
        add({kWorld + "CaseMap_" + k, "maps_lvld", "container", {}, {}, {}});

    // ---- authored maps: the map (reference pixels, beside the cells) and its background at every width
    for (int n : authoredMaps()) {
        // For n = 7 this gives the map in maps_lvld and then MapContainer_content7 in map_7_gfx.
        // The maps share one package while each background has its own, which adds 36 names to
        // packages_.
        add({std::string(SymbolRules::MAP_PREFIX) + std::to_string(n),
             "maps_lvld",
             "container",
             {"mcCases"},
             {},
             {}});
        add({kWorld + "MapContainer_content" + std::to_string(n),
             "map_" + std::to_string(n) + "_gfx",
             "container",
             {},
             {},
             {}});
    }
    // The markers lie in maps_lvld with the cells, not in the packages of the monsters they stand
    // for, so drawing one does not need those packages.
    for (const auto& k : waveMarkerKinds())
        add({kWorld + "wave.MonsterFake_" + k, "maps_lvld", "container", {}, {}, {}});

    // ---- HUD, menu and popup parts drawn so far
    add({kWorld + "Upgrade_content",
         "main_gui",
         "container",
         {"mcUpgrade0", "mcUpgrade1", "mcUpgrade2", "mcRep0", "mcRep1", "mcRep2", "mcRep3", "mcRep4",
          "mcRep5", "mcRep6", "mcRep7", "mcSell", "mcInfo", "mcInfo.mcTitle", "mcInfo.mcTitle.txt",
          "mcInfo.mcBg"},
         {},
         {}});
    add({kWorld + "Lives", "main_gui", "container", {"mcContent", "mcLabel", "mcLabel.txt"}, {}, {}});
    add({kWorld + "Pause", "main_gui", "container", {"btn"}, {}, {}});
    // The ground of a map without a background symbol of its own.
    add({kWorld + "MapContainer_content_Empty", "main_gui", "container", {}, {}, {}});
    // The end-of-wave banner (its next step at frame 53) and the monster level-up notice.
    add({kWorld + "GUIIngameBanner", "main_gui", "clip", {"mcBanner", "mcBanner.txt"}, {}, {{"", 60}}});
    add({kWorld + "GUIMonsterLevelUp",
         "main_gui",
         "clip",
         {"mcNotice", "mcNotice.txt1", "mcNotice.txt2", "mcNotice.txt3"},
         {},
         {{"", 30}}});
    for (const char* t : {"InGameGUI_Timer", "IngameGUI_Msg_Txt", "TextBtn_text", "TapToContinue_text",
                          "PopupConfirm_text", "PopupConfirm_taptext"})
        add({kWorld + t, "main_gui", "container", {"txt"}, {}, {}});
    // These two lie in menus, unlike the holders before and after them, which are in main_gui.
    for (const char* t : {"PopupWin_text", "PopupLose_text"})
        add({kWorld + t, "menus", "container", {"txt"}, {}, {}});
    // The remaining HUD parts, the popups' text holders and the XP-stage bonus choice.
    for (const char* t :
         {"Help_txt", "Msg_ConstructionOver_content2", "BtnSpell_Locked_txt", "Upgrade_UpBtn_txt",
          "MonsterLvlUpContent_content", "PopupTuto_title", "PopupTuto_text", "PopupTuto_textLarge",
          "PopupXpStage_title", "PopupXpStage_text", "PopupXpStage_textXP", "PopupXpStage_textRight",
          "PopupXpStage_textRightBig", "PopupXpStage_ChooseBonusXP_title", "XPBonusWithLefts_txt"})
        add({kWorld + t, "main_gui", "container", {"txt"}, {}, {}});
    add({kWorld + "BtnSpell_Locked", "main_gui", "container", {"mcLabel", "mcLabel.txt"}, {}, {}});
    add({kWorld + "BtnSpell_Unavailable", "main_gui", "container", {"mcContent"}, {}, {}});
    add({kWorld + "Sell_UpBtn_Content", "main_gui", "container", {"mcContent"}, {}, {}});
    add({kWorld + "Upgrade_UpBtn_txtContainerb",
         "main_gui",
         "container",
         {"mcLabel", "mcLabel.txt"},
         {},
         {}});
    add({kWorld + "MonsterLvlUp_content", "main_gui", "container", {"mcContent", "mcContent.txt"}, {}, {}});
    add({kWorld + "pointilles", "main_gui", "container", {"top", "bottom", "left", "right"}, {}, {}});
    // The kWorld symbol has its parts directly, without the mcPanel level of the kGui one and
    // without the inner texts of the rows; mind which of the two a path is meant for.
    add({kWorld + "PopupXpStage_ChooseBonusXP",
         "main_gui",
         "container",
         {"mcTitle", "mcTitle.txt", "mcBonus0", "mcBonus1", "mcBonus2", "mcBonusNone", "mcBg"},
         {},
         {}});
    add({kWorld + "XPBonusWithLefts", "main_gui", "container", {"mcBonus", "mcLeft", "mcLeft.txt"}, {}, {}});
    for (const char* t : {"Resources_txt", "Resources_Mediumtxt", "ResourcesInv_txt"})
        add({kGui + t, "main_gui", "container", {"txt"}, {}, {}});
    add({kGui + "LivesInv", "main_gui", "container", {"mcContent", "mcLabel", "mcLabel.txt"}, {}, {}});
    // The state names are fixed keys, and many four-digit combinations are absent. This list of 20
    // differs from the 28 of GUIPathCell_road further down: mc0012 is in this one alone, mc1000 in
    // that one alone.
    add({kGui + "PathCell",
         "main_gui",
         "StateContainer",
         {},
         {"mc0002", "mc0012", "mc0020", "mc0021", "mc0022", "mc0110", "mc0112", "mc0120", "mc0121", "mc0122",
          "mc0220", "mc0221", "mc0222", "mc1002", "mc1012", "mc1021", "mc1022", "mc1221", "mc2012", "mc2022"},
         {}});
    // Seventeen kinds: the sixteen of waveMarkerKinds() and InvokedSpider. GUINextWaveItem_icons
    // further down has just the sixteen, so mcInvokedSpider is a state here but not there.
    add({kGui + "NextWaveEntrance_Monsters_Item_Gfx",
         "main_gui",
         "StateContainer",
         {},
         {"mcBadBarbarian", "mcBossSkeleton", "mcBossSpider", "mcBossTroll", "mcDragon", "mcFlyingBat",
          "mcGolem", "mcGolemOutline", "mcInvokedSpider", "mcMinotaur", "mcSkeleton", "mcSkeleton1Leg",
          "mcSkeletonFire", "mcSkullBlue", "mcSkullRed", "mcSkullVelo", "mcSnake"},
         {}});
    // The beta-access login screen's parts.
    const std::string kBeta = "com.quorl.brast.betacheck.";
    add({kBeta + "BetaCheck_Warning", "menus", "container", {"txt"}, {}, {}});
    add({kBeta + "BetaCheck_InputLoginPwd", "menus", "container", {"txt"}, {}, {}});
    add({kBeta + "BetaCheckError", "menus", "container", {"mcBg"}, {}, {}});
    add({kWorld + "GUIShop_TitleTxt", "menus_addons", "container", {"txt"}, {}, {}});
    add({kWorld + "AxeGem", "menus_addons", "container", {"mcLabel", "mcLabel.txt", "mcContent"}, {}, {}});
    // ---- the shop screen, its tabs, item lists and boxes, the stat chooser
    add({kWorld + "AxeGemWithBg",
         "menus_addons",
         "container",
         {"mcLabel", "mcLabel.txt", "mcContent", "mcBg"},
         {},
         {}});
    add({kWorld + "Shop_Tabs_Tab",
         "menus_addons",
         "container",
         {"mcLabel", "mcLabel.txt", "mcSelected", "mcUnselected"},
         {},
         {}});
    for (const char* t :
         {"Shop_Tabs_Tab_txt", "XPBonusShopMsg", "XPBonus_txtQty", "SkillPoints_txt", "SkillReset_txt",
          "SkillReset_desctxt", "Shop_ChooseStat_Txt", "ShopItems_ChestItems_txt"})
        add({kWorld + t, "menus_addons", "container", {"txt"}, {}, {}});
    add({kWorld + "SkillPoints", "menus_addons", "container", {"mcLabel", "mcLabel.txt"}, {}, {}});
    add({kWorld + "SkillReset", "menus_addons", "container", {"mcLabel", "mcLabel.txt"}, {}, {}});
    add({kWorld + "Shop_ChooseStat",
         "menus_addons",
         "container",
         {"mcLabel", "mcLabel.txt", "mcBg", "mcSelected"},
         {},
         {}});
    add({kWorld + "Shop_EquipFixed",
         "menus_addons",
         "container",
         {"mcStat_dmgPct", "mcStat_atkSpeedPct", "mcStat_rangePct", "mcStat_critPoints", "mcStat_critDmgPct",
          "mcChooseStatsTxt", "mcChooseStatsTxt.txt", "btnChangeItems", "btnChangeItems.mcBg",
          "btnChangeItems.mcLabel.txt"},
         {},
         {}});
    // The four kinds of box list the same price and background, so a price can be written through
    // mcPrice.mcLabel.txt in each of them.
    for (const char* box : {"ShopItems_Item_common", "ShopSkills_SkillPts_common",
                            "ShopSkills_SkillReset_common", "ShopItems_Others_XPBonus_common"})
        add({kWorld + box, "menus_addons", "container", {"mcPrice", "mcPrice.mcLabel.txt", "mcBg"}, {}, {}});
    // The three lists differ in length: four items here, five in ShopItems_Skills and six in
    // ShopItems_Others, numbered from 0. A loop over the items has to take its end from the list
    // it walks.
    add({kWorld + "ShopItems_Equip",
         "menus_addons",
         "container",
         {"mcItem0", "mcItem1", "mcItem2", "mcItem3"},
         {},
         {}});
    add({kWorld + "ShopItems_Skills",
         "menus_addons",
         "container",
         {"mcItem0", "mcItem1", "mcItem2", "mcItem3", "mcItem4"},
         {},
         {}});
    add({kWorld + "ShopItems_Others",
         "menus_addons",
         "container",
         {"mcItem0", "mcItem1", "mcItem2", "mcItem3", "mcItem4", "mcItem5", "mcXPBonusMsg",
          "mcXPBonusMsg.txt"},
         {},
         {}});
    {
        std::vector<std::string> chest;
        // Ten items but five texts: mcItem0 to mcItem9 and mcTxt0.txt to mcTxt4.txt, 15 paths in
        // all, so an item's number is no index into the texts.
        for (int i = 0; i < 10; ++i) chest.push_back("mcItem" + std::to_string(i));
        for (int i = 0; i < 5; ++i) chest.push_back("mcTxt" + std::to_string(i) + ".txt");
        add({kWorld + "ShopItems_ChestItems", "menus_addons", "container", chest, {}, {}});
    }
    // The 5 returns in the mcIcon facts of ShopItemChestItem and of the ChestItem symbols, which
    // are added for five kinds; a sixth icon means raising the number in each place.
    add({kWorld + "ChestItemIcons", "menus_addons", "clip", {}, {}, {{"", 5}}});
    add({kWorld + "ShopEquipIcons", "menus_addons", "clip", {}, {}, {{"", 6}}});
    add({kGui + "GUIShop",
         "menus",
         "container",
         {"mcTitle", "mcTitle.txt", "mcAxes", "mcAxes.mcLabel.txt", "mcTabs", "btnBack"},
         {},
         {}});
    {
        std::vector<std::string> tabs = {"mcTab0Items.mcTitle.txt",
                                         "mcTab0Items.mcTxt1.txt",
                                         "mcTab0Items.mcItem1",
                                         "mcTab0Items.mcNoAds.txt",
                                         "mcSize1",
                                         "mcSize2",
                                         "mcEquipFixed",
                                         "mcChestItems",
                                         "mcTab3Items.mcXPBonusMsg"};
        // Five tabs, each with its panel, from mcTab0 and mcTab0Items to mcTab4 and mcTab4Items,
        // bring the nine paths above to 19. The panels stand beside the tabs, not inside them.
        for (int i = 0; i < 5; ++i) {
            tabs.push_back("mcTab" + std::to_string(i));
            tabs.push_back("mcTab" + std::to_string(i) + "Items");
        }
        add({kGui + "ShopTabs", "menus", "container", tabs, {}, {}});
    }
    // The shop items from here on wrap their clickable part in mcBtn, with the price at
    // mcBtn.mcPrice.mcLabel.txt. ShopItemFreeAxes has no price and lists mcBtn.mcLabel.txt
    // instead.
    add({kGui + "ShopItemEquip",
         "menus",
         "container",
         {"mcBtn", "mcBtn.mcBg", "mcBtn.mcPrice.mcLabel.txt", "mcIcon", "mcItem.mcName.txt",
          "mcItem.mcQuality.txt", "mcItem.mcStats.txt"},
         {},
         {{"mcIcon", 6}}});
    add({kGui + "ShopItemSkillPts",
         "menus",
         "container",
         {"mcBtn", "mcBtn.mcBg", "mcBtn.mcPrice.mcLabel.txt", "mcCount.mcLabel.txt"},
         {},
         {}});
    add({kGui + "ShopItemSkillReset",
         "menus",
         "container",
         {"mcBtn", "mcBtn.mcBg", "mcBtn.mcPrice.mcLabel.txt", "mcTitle.mcLabel.txt", "mcDesc.txt"},
         {},
         {}});
    add({kGui + "ShopItemXPBonus",
         "menus",
         "container",
         {"mcBtn", "mcBtn.mcBg", "mcBtn.mcPrice.mcLabel.txt", "mcBonus", "mcBonus.mcLabel.txt",
          "mcQtyTxt.txt"},
         {},
         {}});
    add({kGui + "ShopItemChestItem",
         "menus",
         "container",
         {"mcBtn", "mcBtn.mcBg", "mcBtn.mcPrice.mcLabel.txt", "mcBtn.mcQtyTxt.txt", "mcIcon"},
         {},
         {{"mcIcon", 5}}});
    add({kGui + "ShopItemFreeAxes",
         "menus",
         "container",
         {"mcBtn", "mcBtn.mcBg", "mcBtn.mcLabel.txt", "mcIcon"},
         {},
         {}});
    add({kGui + "XPBonus",
         "main_gui",
         "container",
         {"mcLabel", "mcLabel.txt", "btnGet", "btnGet.mcLabel.txt"},
         {},
         {}});
    for (const char* t : {"XPBonus_txt", "XPBonusNone_txt"})
        add({kWorld + t, "main_gui", "container", {"txt"}, {}, {}});
    // The choice of no bonus has a label but no btnGet, so a loop over the bonuses cannot treat it
    // like XPBonus.
    add({kGui + "XPBonusNone", "main_gui", "container", {"mcLabel", "mcLabel.txt"}, {}, {}});
    // ---- the purchase notice and the chest of the action bar
    for (const char* t : {"PopupBoughtSuccess_titletext", "PopupBoughtSuccess_msgtxt"})
        add({kWorld + t, "main_gui", "container", {"txt"}, {}, {}});
    add({kGui + "PopupBoughtSuccess",
         "main_gui",
         "container",
         {"mcBg", "mcDeco", "mcTitle", "mcTitle.txt", "mcText", "mcText.txt", "mcTapToContinue",
          "mcTapToContinue.txt"},
         {},
         {}});
    add({kGui + "GUIChest", "main_gui", "container", {"closed", "mcButton"}, {}, {}});
    add({kGui + "GUIChestItems",
         "main_gui",
         "container",
         {"mcBg", "mcLives", "mcGold", "mcPath", "mcResetSpells", "mcBomb"},
         {},
         {}});
    // The same five kinds that GUIChestItems lists with mc in front: mcGold there, ChestItemGold
    // here. A new kind needs both.
    for (const char* kind : {"Lives", "Gold", "Path", "ResetSpells", "Bomb"})
        add({kGui + "ChestItem" + kind,
             "main_gui",
             "container",
             {"mcInner", "mcInner.mcButton", "mcInner.mcIcon", "mcInner.mcText.txt", "mcInner.mcUseAnim"},
             {},
             {{"mcInner.mcUseAnim", 12}, {"mcInner.mcIcon", 5}}});

    // ---- notices and previews over the map: path cells, next-wave bubbles, new-enemy button and popup
    add({kGui + "GUIPathCell", "main_gui", "container", {"mcRoad", "mcIcon"}, {}, {}});
    add({kGui + "GUIPathCell_road",
         "main_gui",
         "StateContainer",
         {},
         {"mc0222", "mc2022", "mc2002", "mc0022", "mc0002", "mc0020", "mc1222", "mc1202", "mc1220", "mc1200",
          "mc1022", "mc1002", "mc1020", "mc1000", "mc1012", "mc2122", "mc2102", "mc2120", "mc2100", "mc2112",
          "mc2110", "mc0122", "mc0102", "mc0120", "mc0100", "mc0112", "mc0110", "mc0121"},
         {}});
    add({kGui + "GUINextWaveBubble",
         "main_gui",
         "container",
         {"mcFlag", "mcMonsters", "mcMonsters.mcBg", "mcMonsters.mcItem0"},
         {},
         {}});
    add({kGui + "GUINextWaveItem", "main_gui", "container", {"mcIcons", "mcText", "mcText.txt"}, {}, {}});
    add({kGui + "GUINextWaveItem_icons",
         "main_gui",
         "StateContainer",
         {},
         {"mcBossSkeleton", "mcBossTroll", "mcBossSpider", "mcDragon", "mcMinotaur", "mcBadBarbarian",
          "mcFlyingBat", "mcSnake", "mcGolemOutline", "mcSkeletonFire", "mcGolem", "mcSkeleton",
          "mcSkullBlue", "mcSkullVelo", "mcSkeleton1Leg", "mcSkullRed"},
         {}});
    add({kGui + "OverIgBtn_NewEnemy",
         "main_gui",
         "container",
         {"mcBg", "mcButton", "mcMask", "mcMonsterHolder", "mcText.txt", "mcTextCopy.txt"},
         {},
         {}});
    add({kGui + "PopupNewEnemy",
         "main_gui",
         "container",
         {"mcTitle.txt", "mcText.txt", "mcName.txt", "mcLevel.txt", "mcProsCons.txt", "mcMonsterRep",
          "mcTapToContinue.txt"},
         {},
         {}});
    add({kGui + "GUIExampleDefense", "main_gui", "container", {"txt", "txt2"}, {}, {}});
    add({kGui + "GUITutorialPointer", "main_gui", "container", {"mcCell"}, {}, {{"mcPointer", 30}}});

    // ---- the tutorial's popups and pictures, and the guided maps' spell-switch blocker
    for (const char* layout : {"PopupTutoHint", "PopupTutoTip"}) {
        // Eight parts for both layouts; PopupTutoTip gets four more for its tick box and label,
        // which makes 12. The list is made anew in each pass, so the additions do not reach the
        // other layout.
        std::vector<std::string> children = {
            "mcBg",   "mcPicture",  "mcTitle",         "mcTitle.txt",
            "mcText", "mcText.txt", "mcTapToContinue", "mcTapToContinue.txt"};
        if (std::string(layout) == "PopupTutoTip")
            for (const char* c :
                 {"mcCheckNoTips", "mcCheckNoTips.mcTick", "mcCheckNoTipsLabel", "mcCheckNoTipsLabel.txt"})
                children.push_back(c);
        add({kGui + layout, "main_gui", "container", children, {}, {}});
    }
    // The same eight parts as PopupTutoHint, typed again for six popups with symbols of their own;
    // a part renamed in the layouts has to be renamed here too.
    for (const char* own : {"PopupTutoFootman", "PopupTutoArcher", "PopupTutoWall", "PopupTutoMage",
                            "PopupTutoBaseShooter", "PopupTutoInfo"})
        add({kGui + own,
             "main_gui",
             "container",
             {"mcBg", "mcPicture", "mcTitle", "mcTitle.txt", "mcText", "mcText.txt", "mcTapToContinue",
              "mcTapToContinue.txt"},
             {},
             {}});
    add({kGui + "BtnTowerBase_Unavailable", "main_gui", "container", {}, {}, {}});
    add({kGui + "GUIHelpInGame",
         "main_gui",
         "container",
         {"mcPause.txt", "mcGoldLife.txt", "mcSpeed.txt", "mcTowers.txt", "mcWall.txt", "mcChest.txt",
          "mcNextWave.txt", "mcSpells", "mcSpells.mcTitle.txt", "mcSpells.mcFirebolt.txt",
          "mcSpells.mcFreeze.txt", "mcSpells.mcBerserk.txt", "mcSpells.mcShowBuild.txt",
          "mcSpells.mcShowSpells.txt", "mcTapToClose.txt"},
         {},
         {}});

    // ---- the almanach, in its own package
    const std::string kAlm = kGui + "almanach.";
    add({kAlm + "GUIAlmanach", "almanach", "container", {"mcBg", "almanachPages", "btnClose"}, {}, {}});
    // The five state names are the endings of the page symbols below: pageA goes with
    // AlmanachPage_pageA. A new page needs its state here and a symbol of that name.
    add({kAlm + "Almanach_Pages",
         "almanach",
         "StateContainer",
         {},
         {"menu", "pageA", "pageB", "tips", "guide"},
         {}});
    add({kAlm + "AlmanachPage_menu",
         "almanach",
         "container",
         {"mcTitle.txt", "mcTowers.txt", "mcMonsters.txt", "mcTips.txt", "mcGuide.txt"},
         {},
         {}});
    {
        std::vector<std::string> towers = {"btnBack",
                                           "mcHeader.txt",
                                           "mcHint.txt",
                                           "mcDetails",
                                           "mcDetails.mcTitle.txt",
                                           "mcDetails.mcText.txt",
                                           "mcDetails.mcProsCons.txt",
                                           "mcDetails.mcMonsterRep",
                                           "mcDetails.mcStats",
                                           "mcDetails.btnEvolution"};
        // One id serves two names: Archer3a_2 gives the path mcThumbs.mcArcher3a_2.mcPicture and
        // the separate symbol Alm_Archer3a_2_big. The twelve ids bring the page to 22 paths. The
        // page is added after the loop because add() takes the list as it stands at the call.
        for (const char* id :
             {"Footman1_0", "Footman3a_2", "Footman3b_2", "Archer1_0", "Archer3a_2", "Archer3b_2", "Mage1_0",
              "Mage3a_2", "Mage3b_2", "Wall1_0", "Wall3a_2", "Wall3b_2"}) {
            towers.push_back(std::string("mcThumbs.mc") + id + ".mcPicture");
            add({kAlm + "Alm_" + id + "_big", "almanach", "container", {"mcMask"}, {}, {}});
        }
        add({kAlm + "AlmanachPage_pageA", "almanach", "container", towers, {}, {}});
    }
    add({kAlm + "AlmanachPage_pageB",
         "almanach",
         "container",
         {"btnBack", "mcHeader.txt", "mcHint.txt", "mcThumbs.mcItem0", "mcThumbs.mcItemX1",
          "mcThumbs.mcItemY1", "mcDetails.mcMonsterRep", "mcDetails.mcName.txt", "mcDetails.mcLevel.txt",
          "mcDetails.mcDesc.txt", "mcDetails.mcProsCons.txt", "mcDetails.mcHp.txt", "mcDetails.mcDps.txt",
          "mcDetails.mcSpeed.txt", "mcDetails.mcArmor.txt", "mcDetails.mcArmorMagic.txt",
          "mcDetails.mcLives.txt"},
         {},
         {}});
    // Seventeen kinds, without Skull. They are under kAlm with Alm_ in front, so they do not clash
    // with the monsters' own _NewEnemy symbols, and they lie in almanach, not in the monsters'
    // packages.
    for (const char* m : {"BadBarbarian", "BossSkeleton", "BossSpider", "BossTroll", "Dragon", "FlyingBat",
                          "Golem", "GolemOutline", "InvokedSpider", "Minotaur", "Skeleton", "Skeleton1Leg",
                          "SkeletonFire", "SkullBlue", "SkullRed", "SkullVelo", "Snake"})
        add({kAlm + "Alm_" + m + "_NewEnemy", "almanach", "container", {"mcMask"}, {}, {}});
    add({kAlm + "AlmanachPage_tips",
         "almanach",
         "container",
         {"btnBack", "btnPrev", "btnNext", "mcTitle.txt", "mcText.txt", "mcPicture", "mcCheck.mcTick",
          "mcCheckLabel.txt"},
         {},
         {}});
    // The tips page without its tick box and label: buttons, texts and picture have the same
    // names, so both pages can be turned by the same code.
    add({kAlm + "AlmanachPage_guide",
         "almanach",
         "container",
         {"btnBack", "btnPrev", "btnNext", "mcTitle.txt", "mcText.txt", "mcPicture"},
         {},
         {}});
    add({kAlm + "AlmanachThumb",
         "almanach",
         "container",
         {"mcBg", "mcPicture", "mcMask", "mcClick"},
         {},
         {}});
    const std::string kTuto = "com.quorl.brast.lvld.tutorial.parseid.";
    for (const char* picture :
         {"PopupTutoUpgradesLvl2", "PopupTutoSuperBaliste", "PopupTutoFootman3a", "PopupTutoFootman3b",
          "PopupTutoArcher3a", "PopupTutoArcher3b", "PopupTutoMage3a", "PopupTutoMage3b", "PopupTutoWall3a",
          "PopupTutoWall3b", "PopupTutoSpeedX2", "PopupTutoStratPos1", "PopupTutoStratPoison",
          "PopupTutoStratMageRed", "PopupTutoArmors", "PopupInfoAlmanach", "PopupTutoUnlockFreeze",
          "PopupTutoUnlockBerserk"})
        add({kTuto + picture, "main_gui", "container", {}, {}, {}});
    add({kTuto + "PopupInfoShowPath", "main_gui", "container", {"mcPathIcon"}, {}, {}});
    // Of the three unlock pictures this one has a listed child, run, with a frame fact of 30;
    // those for Freeze and Berserk are in the loop above without children.
    add({kTuto + "PopupTutoUnlockFireball", "main_gui", "container", {"run"}, {}, {{"run", 30}}});
    add({kTuto + "CheckBoxNoTips", "main_gui", "container", {"mcTick"}, {}, {}});
    add({kTuto + "PopupTutoMultiIntro", "main_gui", "container", {"mcMultiBtn", "mcMultiBtn.btn"}, {}, {}});
    add({kTuto + "PopupTutoMultiBar",
         "main_gui",
         "container",
         {"mcBalanceBar", "mcBalanceBar.mcFill", "mcTimer", "mcTimer.txt"},
         {},
         {}});
    add({kTuto + "PopupTutoMultiAttack",
         "main_gui",
         "container",
         {"mcSkullRed", "mcSkeleton1Leg", "txt", "mcBg"},
         {},
         {}});

    // ---- online play: the lobby, its popups, the online lists, the server tests (package "menus")
    {
        // Nine fields: four captions and five values, as the ranking has a maximum beside its
        // value. The line symbol takes a copy with mcBg added, so this list stays as it is.
        const std::vector<std::string> stats = {"txtRankingText", "txtWinsText",     "txtDrawsText",
                                                "txtLossesText",  "txtRankingValue", "txtRankingMaxValue",
                                                "txtWinsValue",   "txtDrawsValue",   "txtLossesValue"};
        add({kGui + "GUIMultiMenu",
             "menus",
             "container",
             {"btnQuickGame", "btnPlayWithFriend", "btnRanking", "btnHistory", "mcBtnBack", "mcBtnBack.btn",
              "mcWelcome", "mcWelcome.txt", "mcStats", "mcBottom"},
             {},
             {}});
        add({kWorld + "GUIMultiplayer_WelcomeTxt", "menus", "container", {"txt"}, {}, {}});
        std::vector<std::string> statsLine = stats;
        statsLine.push_back("mcBg");
        add({kWorld + "MultiStatsLine", "menus", "container", statsLine, {}, {}});
        const std::vector<std::string> list = {"mcTitle",
                                               "mcTitle.txt",
                                               "mcBtnBack",
                                               "mcBtnBack.btn",
                                               "mcStats",
                                               "mcStats.mcLines",
                                               "mcStats.mcLines.mcLine0",
                                               "mcStats.mcLines.mcLine1",
                                               "mcStats.mcMask",
                                               "mcStats.mcBg",
                                               "mcStats.mcBg.mcScalable",
                                               "mcStats.mcBg.mcScrollMarkUp",
                                               "mcStats.mcBg.mcScrollMarkDown",
                                               "mcStats.mcBg.mcBottom"};
        // Both screens begin with the same 14 paths and differ in their column captions: four make
        // the ranking 18, three make the history 17. The captions sit under mcStats here, while
        // MultiRankingStats and MultiHistoryStats below list them directly.
        std::vector<std::string> ranking = list, history = list;
        for (const char* h : {"txtRankingText", "txtWinsText", "txtDrawsText", "txtLossesText"})
            ranking.push_back(std::string("mcStats.") + h);
        for (const char* h : {"txtRankingText", "txtOpponentText", "txtResultText"})
            history.push_back(std::string("mcStats.") + h);
        add({kGui + "GUIMultiRanking", "menus", "container", ranking, {}, {}});
        add({kGui + "GUIMultiHistory", "menus", "container", history, {}, {}});
        add({kWorld + "MultiRankingStats",
             "menus",
             "container",
             {"txtRankingText", "txtWinsText", "txtDrawsText", "txtLossesText", "mcBg", "mcLines", "mcMask"},
             {},
             {}});
        add({kWorld + "MultiHistoryStats",
             "menus",
             "container",
             {"txtOpponentText", "txtResultText", "txtRankingText", "mcBg", "mcLines", "mcMask"},
             {},
             {}});
        add({kWorld + "MultiRankingStats_Lines", "menus", "container", {"mcLine0", "mcLine1"}, {}, {}});
        add({kWorld + "MultiHistoryStats_Lines", "menus", "container", {"mcLine0", "mcLine1"}, {}, {}});
        add({kWorld + "MultiRankingStats_bgscrollVersion",
             "menus",
             "container",
             {"mcScalable", "mcScrollMarkUp", "mcScrollMarkDown", "mcBottom"},
             {},
             {}});
        add({kGui + "GUIMultiRankingLine",
             "menus",
             "container",
             {"mcBg0", "mcBg1", "txtRankValue", "txtNameValue", "txtRankingValue", "txtRankingMaxValue",
              "txtWinsValue", "txtDrawsValue", "txtLossesValue"},
             {},
             {}});
        add({kGui + "GUIMultiHistoryLine",
             "menus",
             "container",
             {"mcBg0", "mcBg1", "txtDateValue", "txtOpponentValue", "txtOpponentRankingValue", "txtWaveValue",
              "txtResultValue", "txtMyRankingValue", "txtPtsChangeValue"},
             {},
             {}});
        const std::vector<std::string> popup = {"mcBg",       "mcTitle", "mcTitle.txt", "mcText",
                                                "mcText.txt", "btnYes",  "btnNo"};
        // The copies are taken before the loops add to them, so the seven common parts stay as
        // they were: reg ends with 11 paths, friendName with 9. options starts from five of its
        // own, without mcText, and its three rows of tick box and text bring it to 11.
        std::vector<std::string> reg = popup, friendName = popup,
                                 options = {"mcBg", "mcTitle", "mcTitle.txt", "btnYes", "btnNo"};
        for (const char* c : {"mcLabelLogin.txt", "mcInputLogin.txt", "mcLabelPwd.txt", "mcInputPwd.txt"})
            reg.push_back(c);
        for (const char* c : {"mcLabelLogin.txt", "mcInputLogin.txt"}) friendName.push_back(c);
        for (const char* row : {"mcOptionVisible", "mcOptionSpeedX2", "mcOptionQuickGame"}) {
            options.push_back(std::string(row) + ".mcCheckBox");
            options.push_back(std::string(row) + ".mcText.txt");
        }
        add({kGui + "PopupMultiRegister", "menus", "container", reg, {}, {}});
        add({kGui + "PopupMultiFriendName", "menus", "container", friendName, {}, {}});
        add({kGui + "MultiChooseOptions", "menus", "container", options, {}, {}});
        add({kGui + "MultiOptionCheckBox", "menus", "container", {"mcTick", "mcHitArea"}, {}, {}});
        for (const char* t : {"MultiRegister_Title", "MultiRegister_Warning", "MultiRegister_LabelLoginPwd",
                              "MultiRegister_InputLoginPwd", "MultiWithFriend_Warning", "MultiError_Title",
                              "MultiError_Msg", "MultiPleaseWait_Title"})
            add({kWorld + t, "menus", "container", {"txt"}, {}, {}});
        add({kGui + "ChooseLoadGameDev",
             "menus",
             "container",
             {"btn0", "btn0.mcText", "btn1", "btn1.mcText", "btn2", "btn2.mcText", "btnCancel",
              "btnCancel.mcText"},
             {},
             {}});
        add({kGui + "GUIServerTests",
             "menus",
             "container",
             {"btnTest0", "btnTest1", "btnTest2", "btnTest3", "btnClose"},
             {},
             {}});
    }
    // ---- the result popups of a match's end (package "main_gui")
    {
        // Names ending in 1 and 2 are the two sides of the match. The two points changes are
        // holders with a txt inside, while the other twelve are direct children, so code that
        // fills the table has to reach them differently.
        const std::vector<std::string> stats = {"txtName1",
                                                "txtName2",
                                                "txtWaveText",
                                                "txtWaveValue1",
                                                "txtWaveValue2",
                                                "txtLivesText",
                                                "txtLivesValue1",
                                                "txtLivesValue2",
                                                "txtRankingText",
                                                "txtNewRankingValue1",
                                                "txtNewRankingValue2",
                                                "txtResultText",
                                                "mcTxtPtsChangeValue1.txt",
                                                "mcTxtPtsChangeValue2.txt"};
        add({kGui + "MultiMatchResultStats", "main_gui", "container", stats, {}, {}});
        std::vector<std::string> result = {"mcBg",   "mcTitle",    "mcTitle.txt",
                                           "mcText", "mcText.txt", "mcTapToContinue"};
        // The 14 stats hang under mcStats here and, with the six parts above, make 20 paths. The
        // three result popups share this one shape.
        for (const auto& s : stats) result.push_back("mcStats." + s);
        for (const char* popup : {"PopupMultiWon", "PopupMultiLost", "PopupMultiDraw"})
            add({kGui + popup, "main_gui", "container", result, {}, {}});
    }
    // ---- the chat of the lobby and of the match (package "main_gui")
    add({kGui + "ChatPanelB", "main_gui", "container", {"mcPlayersPlace", "mcTalk", "mcInputPlace"}, {}, {}});
    // Lacks the mcPlayersPlace of ChatPanelB and is otherwise the same, so the player list is the
    // one part to test for.
    add({kGui + "ChatPanelA", "main_gui", "container", {"mcTalk", "mcInputPlace"}, {}, {}});
    add({kGui + "Chat_TalkZoneLobby",
         "main_gui",
         "container",
         {"mcBg", "mcLines", "mcLines.mcLine0", "mcMask", "placeholder"},
         {},
         {}});
    add({kGui + "Chat_ListPlayers",
         "main_gui",
         "container",
         {"mcBg", "mcLines", "mcLines.mcLine0", "mcMask", "placeholder", "expandToggle"},
         {},
         {}});
    // Has no placeholder, unlike the two lobby zones above; the lines and their mask are named
    // alike in the three.
    add({kGui + "Chat_TalkZoneIngame",
         "main_gui",
         "container",
         {"mcBg", "mcLines", "mcLines.mcLine0", "mcMask"},
         {},
         {}});
    add({kGui + "ChatTalkLine", "main_gui", "container", {"mcText", "mcText.txt"}, {}, {}});
    add({kGui + "ChatPlayerLine", "main_gui", "container", {"mcState", "mcName", "mcName.txt"}, {}, {}});
    for (const char* input : {"ChatInput", "ChatInputIngame"})
        add({kGui + input,
             "main_gui",
             "container",
             {"mcBg", "mcInput", "mcInput.txt", "btnSend", "btnSend.mcLabel.txt", "btnWhisper",
              "btnWhisper.mcLabel.txt"},
             {},
             {}});
    add({kWorld + "Chat_TalkZone_Lines", "main_gui", "container", {"mcLine0"}, {}, {}});
    add({kWorld + "Chat_TalkZone_LinesLong", "main_gui", "container", {"mcLine0"}, {}, {}});
    add({kWorld + "Chat_ListPlayers_Lines", "main_gui", "container", {"mcLine0", "mcLine1"}, {}, {}});
    for (const char* t : {"TalkZone_Line_txt", "TalkZone_Line_txtLong", "ListPlayers_Player_txt",
                          "ChatInput_Send_txt", "ChatInput_txt", "ChatInput_txtShort"})
        add({kWorld + t, "main_gui", "container", {"txt"}, {}, {}});
    for (const char* t : {"TalkZone_PleaseWait", "TalkZone_PleaseWait_Ingame", "ListPlayers_PleaseWait"})
        add({kWorld + t, "main_gui", "container", {"mcAnim", "mcArea"}, {}, {}});
    add({kWorld + "ChatInput_Send", "main_gui", "container", {"mcLabel", "mcBg"}, {}, {}});
    add({kWorld + "ChatInput_Whisper", "main_gui", "container", {"mcLabel", "mcBg"}, {}, {}});
    // Four states from two pairs: online or fight, each in green and red. The name carries
    // gui.chat. behind kWorld, one level more than the inventory's gui. prefix.
    add({kWorld + "gui.chat.ListPlayer_Icons",
         "main_gui",
         "StateContainer",
         {},
         {"onlineGreen", "onlineRed", "fightGreen", "fightRed"},
         {}});

    // ---- walls with their sixteen neighbour states and "destroyed"
    addWall("Wall_wall1", "Wall1", false);
    // Unlike the units of levels 2 and 4, a wall borrows nothing: each call adds a full set of
    // state symbols, and the calls can stand in any order.
    addWall("Wall_wall2", "Wall2", false);
    addWall("Wall_wall3a", "Wall3a", false);
    addWall("Wall_wall4a", "Wall4a", false);
    // The two b walls pass true and so list mcStrike with its frame 11.
    addWall("Wall_wall3b", "Wall3b", true);
    addWall("Wall_wall4b", "Wall4b", true);
}

}  // namespace brast::parseid
