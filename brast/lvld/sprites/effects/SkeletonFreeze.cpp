#include "brast/lvld/sprites/effects/SkeletonFreeze.hpp"
