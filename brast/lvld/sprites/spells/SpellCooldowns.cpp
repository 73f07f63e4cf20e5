/*
 * Keeps one tick counter per spell in static arrays, so the whole program shares a single set.
 * startMap picks the lengths and zeroes the counters, follow hooks tick to a level clock, and
 * tryCast turns a ghost into a real spell and then restarts that spell's counter. setRemaining
 * clamps against the current lengths, so startMap has to run before fromText when saved values are
 * restored.
 */
#include "brast/lvld/sprites/spells/SpellCooldowns.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/spells/SpellBerserk.hpp"
#include "brast/lvld/sprites/spells/SpellFirebolt.hpp"
#include "brast/lvld/sprites/spells/SpellFreeze.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace brast::lvld::sprites::spells {

void SpellCooldowns::check(Spell spell) {
    if (spell < 0 || spell >= COUNT)
        throw std::out_of_range("SpellCooldowns: no spell " + std::to_string(spell));
}

void SpellCooldowns::startMap(const std::string& mapName) {
    for (int k = 0; k < COUNT; ++k) {
        // On Map_35, Freeze gets (660 * 30 + 99) / 100 = 198 ticks, Firebolt 90 and Berserk 300.
        const auto i = static_cast<std::size_t>(k);
        // ceil(base x percent / 100), in integers.
        lengths_[i] =
            mapName == SHORT_MAP ? (BASE_TICKS[i] * SHORT_MAP_PERCENT[i] + 99) / 100 : BASE_TICKS[i];
        left_[i] = 0;
    }
}

void SpellCooldowns::follow(const std::shared_ptr<ALvlD>& clock) {
    auto& lm = tools::ListenerMgr::gI();
    // The listener leaves the old clock before clock_ is overwritten; otherwise both clocks would
    // go on counting the same spells down. A clock that has already expired needs no removal.
    if (auto old = clock_.lock(); old && onTick_)
        lm.removeListener(old, tools::events::LvlDEvent::DO_ACTION, onTick_, LISTENER_GROUP);
    clock_ = clock;
    if (!clock) return;
    if (!onTick_) onTick_ = platform::makeListener([](platform::Event&) { tick(); });
    lm.addListener(clock, tools::events::LvlDEvent::DO_ACTION, onTick_, LISTENER_GROUP);
}

void SpellCooldowns::tick() {
    if (!Wave::isWaveRunning()) return;
    for (auto& v : left_)
        if (v > 0) --v;
}

int SpellCooldowns::length(Spell spell) {
    check(spell);
    return lengths_[static_cast<std::size_t>(spell)];
}

int SpellCooldowns::remaining(Spell spell) {
    check(spell);
    return left_[static_cast<std::size_t>(spell)];
}

void SpellCooldowns::setRemaining(Spell spell, int ticks) {
    check(spell);
    const auto i = static_cast<std::size_t>(spell);
    // With the base lengths, 1000 ticks for Freeze become 660, and a negative value becomes 0.
    left_[i] = std::clamp(ticks, 0, lengths_[i]);
}

bool SpellCooldowns::startCooldown(Spell spell) {
    // A value outside the enum throws in isReady, before the array below is indexed.
    if (!isReady(spell)) return false;
    left_[static_cast<std::size_t>(spell)] = length(spell);
    return true;
}

std::shared_ptr<ASpell> SpellCooldowns::makeGhost(Spell spell, const std::shared_ptr<lvld::APlayer>& owner) {
    check(spell);
    switch (spell) {
        case Firebolt:
            return ASprite::make<SpellFirebolt>(0, 0, 0, 0, nullptr, owner, true);
        case Freeze:
            return ASprite::make<SpellFreeze>(0, 0, 0, 0, nullptr, owner, true);
        case Berserk:
            return ASprite::make<SpellBerserk>(0, 0, 0, 0, nullptr, owner, true);
    }
    return nullptr;
}

std::shared_ptr<ASpell> SpellCooldowns::tryCast(Spell spell, const ASpell& ghost) {
    if (!isReady(spell)) return nullptr;
    // The cool-down restarts only when a spell came back, so a cast that yields none costs the
    // player nothing.
    auto cast = ghost.castFromGhost();
    if (cast) startCooldown(spell);
    return cast;
}

void SpellCooldowns::resetAll() {
    left_ = {0, 0, 0};
}

bool SpellCooldowns::anyCooling() {
    return std::any_of(left_.begin(), left_.end(), [](int v) { return v > 0; });
}

std::string SpellCooldowns::toText() {
    std::string out;
    for (int k = 0; k < COUNT; ++k) {
        if (k) out += "$";
        out += std::to_string(left_[static_cast<std::size_t>(k)]);
    }
    return out;
}

void SpellCooldowns::fromText(const std::string& text) {
    std::vector<int> values;
    std::size_t from = 0;
    while (true) {
        const std::size_t to = text.find('$', from);
        const std::string part = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
        int v = 0;
        const char* end = part.data() + part.size();
        const auto [ptr, ec] = std::from_chars(part.data(), end, v);
        // from_chars stops at the first character it can't use, so the end test catches "12a", the
        // empty test catches "1$$2", and ec catches a number too large for int.
        if (part.empty() || ec != std::errc() || ptr != end)
            throw std::invalid_argument("SpellCooldowns::fromText not an integer: \"" + part + "\"");
        values.push_back(v);
        // A fourth value ends the parse early, and the count test below then refuses the text.
        if (values.size() > COUNT) break;
        if (to == std::string::npos) break;
        from = to + 1;
    }
    if (values.size() != COUNT)
        throw std::invalid_argument("SpellCooldowns::fromText wants " + std::to_string(COUNT) +
                                    " values: \"" + text + "\"");
    // Counters are written only once the whole text has parsed, so a refusal leaves them as they
    // were.
    for (int k = 0; k < COUNT; ++k) setRemaining(static_cast<Spell>(k), values[static_cast<std::size_t>(k)]);
}

void SpellCooldowns::reset() {
    // This must come before onTick_ is dropped, since follow needs that listener to detach it from
    // the clock.
    follow(nullptr);
    lengths_ = BASE_TICKS;
    left_ = {0, 0, 0};
    onTick_.reset();
}

}  // namespace brast::lvld::sprites::spells
