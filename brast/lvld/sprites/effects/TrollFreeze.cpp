#include "brast/lvld/sprites/effects/TrollFreeze.hpp"
