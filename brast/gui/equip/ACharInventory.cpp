/*
 * Binds one character's data to ready-made panel art. The constructor writes the fixed texts,
 * finds the slots and tags them with their role, kind and owner, then listens for the character's
 * COMPUTED event, whose handler rewrites the stat lines and the damage figure. Worn items are
 * separate: refresh has to be called for the slots to follow a change of equipment. Parts absent
 * from the art are skipped, and with no art at all no listener is added. The listener holds a bare
 * pointer to the panel, so destroy, which the destructor also runs, has to remove it.
 */
#include "brast/gui/equip/ACharInventory.hpp"

#include <algorithm>
#include <cctype>

#include "brast/equip/AEquipChar.hpp"
#include "brast/equip/AEquipItem.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/equip/AStatLines.hpp"
#include "i18n/I18n.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

namespace brast::gui::equip {

using brast::equip::EquipSlot;
using brast::equip::EquipSlots;
using i18n::I18n;

ACharInventory::ACharInventory(std::shared_ptr<platform::DisplayObjectContainer> art,
                               brast::equip::AEquipChar& character, const std::string& listenerGroup)
    : art_(std::move(art)), character_(character), group_(listenerGroup) {
    if (!art_) return;
    std::string upper = character.name();
    // toupper needs a value in the unsigned char range, hence the lambda's parameter type. A
    // character named "abc" gives the keys _EQUIP_CHAR_ABC and _EQUIP_NOTE_ABC.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string nameKey = "_EQUIP_CHAR_" + upper, noteKey = "_EQUIP_NOTE_" + upper;
    if (auto tf = GUITools::txt(GUITools::child(*art_, "mcName")))
        tf->setText(I18n::tr(nameKey, character.name()));
    if (auto stats = GUITools::child(*art_, "mcStats")) {
        tools::Tools::disableMouseTree(*stats);
        if (auto tf = GUITools::txt(GUITools::child(*stats, "mcBonusTxt")))
            tf->setText(I18n::tr("_BONUSES_", "Bonuses"));
        if (auto tf = GUITools::txt(GUITools::child(*stats, "mcDpsTxt")))
            tf->setText(I18n::tr("_EQUIP_DPS_LONG", "Damage per second"));
        if (auto tf = GUITools::txt(GUITools::child(*stats, "mcNotetxt"))) {
            // A bulleted list: every line of the note starts with "  - ".
            std::string note = I18n::tr(noteKey, "");
            std::string out = "  - ";
            for (char ch : note) out += ch == '\n' ? std::string("\n  - ") : std::string(1, ch);
            // An empty note stays empty instead of showing a lone bullet.
            tf->setText(note.empty() ? "" : out);
        }
    }
    if (auto n = GUITools::child(*art_, "mcName")) tools::Tools::disableMouseTree(*n);
    // Three kinds are fixed, while the weapon's kind comes from the character, so the same child
    // of the art can stand for different weapon slots.
    const std::pair<const char*, EquipSlot> kinds[] = {{"mcSlotHead", EquipSlot::Head},
                                                       {"mcSlotChest", EquipSlot::Chest},
                                                       {"mcSlotFeet", EquipSlot::Feet},
                                                       {"mcSlotWeapon", character.weaponSlot()}};
    for (const auto& [child, kind] : kinds)
        if (auto slot = GUITools::childAs<AIconItemEmpty>(*art_, std::string("mcSlots.") + child)) {
            slot->role = AIconItemEmpty::Role::Character;
            slot->slotKind = EquipSlots::name(kind);
            slot->container = character.name();
            slots_[slot->slotKind] = slot;
        }
    computed_ = platform::makeListener([this](platform::Event&) { onComputed(); });
    listened_ = character.weak_from_this();
    tools::ListenerMgr::gI().addListenerReplace(&character, brast::equip::AEquipChar::COMPUTED, computed_,
                                                group_);
    refresh();
    // Recomputing once the listener is in place fills the figures at once instead of at the next
    // change.
    character.recompute();
}

ACharInventory::~ACharInventory() {
    destroy();
}

AIconItemEmpty* ACharInventory::slot(const std::string& kind) const {
    auto it = slots_.find(kind);
    return it == slots_.end() ? nullptr : it->second.get();
}

void ACharInventory::refresh() {
    for (const auto& [kind, slot] : slots_) {
        const auto k = EquipSlots::fromName(kind);
        brast::equip::AEquipItem* worn = k ? character_.worn(*k) : nullptr;
        auto shown = slot->icon();
        // Compared by object, not by content: a slot that already shows this very item keeps its
        // icon. A slot with nothing worn goes on to show with null.
        if (worn && shown && shown->item().get() == worn) continue;
        slot->show(worn ? AIconItem::make(
                              std::static_pointer_cast<brast::equip::AEquipItem>(worn->shared_from_this()))
                        : nullptr);
    }
}

void ACharInventory::onComputed() {
    if (!art_) return;
    if (auto lines = GUITools::childAs<AStatLines>(*art_, "mcStats.mcLines"))
        lines->update(&character_.equipStats(), true);
    if (auto tf = GUITools::txt(GUITools::child(*art_, "mcStats.mcDpsValue")))
        tf->setText(std::to_string(character_.equipStats().dpsIndex()) + " %");
}

std::string ACharInventory::dpsText() const {
    auto tf = art_ ? GUITools::txt(GUITools::child(*art_, "mcStats.mcDpsValue")) : nullptr;
    return tf ? tf->text() : std::string();
}

void ACharInventory::destroy() {
    // The lock fails once the character is gone, and there is then nothing to detach from.
    // Resetting the pointer afterwards makes a second call, such as the destructor's after an
    // explicit destroy, do nothing.
    if (auto c = listened_.lock())
        tools::ListenerMgr::gI().removeListener(c.get(), brast::equip::AEquipChar::COMPUTED, computed_,
                                                group_);
    listened_.reset();
}

}  // namespace brast::gui::equip
