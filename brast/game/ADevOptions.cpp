/*
 * Serves one shared, constant set of default options, built on first use.
 */
#include "brast/game/ADevOptions.hpp"

namespace brast::game {

const ADevOptions& ADevOptions::defaults() {
    static const ADevOptions values;
    return values;
}

}  // namespace brast::game
