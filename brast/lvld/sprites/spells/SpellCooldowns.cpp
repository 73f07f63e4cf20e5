#include "brast/lvld/sprites/spells/SpellCooldowns.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/spells/SpellBerserk.hpp"
#include "brast/lvld/sprites/spells/SpellFirebolt.hpp"
#include "brast/lvld/sprites/spells/SpellFreeze.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

namespace brast::lvld::sprites::spells {

SpellCooldowns::State::~State() {
    unfollow();
}

void SpellCooldowns::State::unfollow() {
    if (auto old = clock.lock(); old && onTick)
        tools::ListenerMgr::gI().removeListener(old, tools::events::LvlDEvent::DO_ACTION, onTick,
                                                LISTENER_GROUP);
    clock.reset();
    onTick.reset();
}

SpellCooldowns::State& SpellCooldowns::state() {
    // Outside every battle (a menu), a blank: every spell ready, nothing kept.
    if (Battle* b = Battle::running()) {
        auto& s = b->part<State>();
        if (s.counts->battle.expired()) s.counts->battle = b->weakFromThis();
        return s;
    }
    thread_local State blank;
    blank.unfollow();
    *blank.counts = Counts();
    return blank;
}

void SpellCooldowns::check(Spell spell) {
    if (spell < 0 || spell >= COUNT)
        throw std::out_of_range("SpellCooldowns: no spell " + std::to_string(spell));
}

void SpellCooldowns::startMap(const std::string& mapName) {
    auto& c = counts();
    for (int k = 0; k < COUNT; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // ceil(base x percent / 100), in integers.
        c.lengths[i] =
            mapName == SHORT_MAP ? (BASE_TICKS[i] * SHORT_MAP_PERCENT[i] + 99) / 100 : BASE_TICKS[i];
        c.left[i] = 0;
    }
}

void SpellCooldowns::follow(const std::shared_ptr<ALvlD>& clock) {
    auto& s = state();
    s.unfollow();
    if (!clock) return;
    s.clock = clock;
    // The clock's ticks count down this battle's cool-downs, whichever battle runs.
    std::weak_ptr<Counts> mine = s.counts;
    s.onTick = platform::makeListener([mine](platform::Event&) {
        if (auto c = mine.lock()) tick(*c);
    });
    tools::ListenerMgr::gI().addListener(clock, tools::events::LvlDEvent::DO_ACTION, s.onTick,
                                         LISTENER_GROUP);
}

void SpellCooldowns::tick() {
    tick(counts());
}

void SpellCooldowns::tick(Counts& c) {
    // The waves of the cool-downs' own battle, whichever battle runs.
    std::optional<Battle::Scope> inBattle;
    if (auto b = c.battle.lock()) inBattle.emplace(*b);
    if (!Wave::isWaveRunning()) return;
    for (auto& v : c.left)
        if (v > 0) --v;
}

int SpellCooldowns::length(Spell spell) {
    check(spell);
    return counts().lengths[static_cast<std::size_t>(spell)];
}

int SpellCooldowns::remaining(Spell spell) {
    check(spell);
    return counts().left[static_cast<std::size_t>(spell)];
}

void SpellCooldowns::setRemaining(Spell spell, int ticks) {
    check(spell);
    const auto i = static_cast<std::size_t>(spell);
    auto& c = counts();
    c.left[i] = std::clamp(ticks, 0, c.lengths[i]);
}

bool SpellCooldowns::startCooldown(Spell spell) {
    if (!isReady(spell)) return false;
    counts().left[static_cast<std::size_t>(spell)] = length(spell);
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
    auto cast = ghost.castFromGhost();
    if (cast) startCooldown(spell);
    return cast;
}

void SpellCooldowns::resetAll() {
    counts().left = {0, 0, 0};
}

bool SpellCooldowns::anyCooling() {
    const auto& left = counts().left;
    return std::any_of(left.begin(), left.end(), [](int v) { return v > 0; });
}

std::string SpellCooldowns::toText() {
    std::string out;
    const auto& left = counts().left;
    for (int k = 0; k < COUNT; ++k) {
        if (k) out += "$";
        out += std::to_string(left[static_cast<std::size_t>(k)]);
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
        if (part.empty() || ec != std::errc() || ptr != end)
            throw std::invalid_argument("SpellCooldowns::fromText not an integer: \"" + part + "\"");
        values.push_back(v);
        if (values.size() > COUNT) break;
        if (to == std::string::npos) break;
        from = to + 1;
    }
    if (values.size() != COUNT)
        throw std::invalid_argument("SpellCooldowns::fromText wants " + std::to_string(COUNT) +
                                    " values: \"" + text + "\"");
    for (int k = 0; k < COUNT; ++k) setRemaining(static_cast<Spell>(k), values[static_cast<std::size_t>(k)]);
}

void SpellCooldowns::reset() {
    auto& s = state();
    s.unfollow();
    s.counts->lengths = BASE_TICKS;
    s.counts->left = {0, 0, 0};
}

}  // namespace brast::lvld::sprites::spells
