/*
 * Builds a battle around a host that is never null: without one, it gets a plain BattleHost with
 * quiet defaults.
 */
#include "brast/lvld/Battle.hpp"

#include "brast/lvld/BattleHost.hpp"

namespace brast::lvld {

std::shared_ptr<Battle> Battle::make(std::shared_ptr<BattleHost> host) {
    return std::make_shared<Battle>(std::move(host));
}

Battle::Battle(std::shared_ptr<BattleHost> host)
    : host_(host ? std::move(host) : std::make_shared<BattleHost>()) {}

Battle::~Battle() = default;

}  // namespace brast::lvld
