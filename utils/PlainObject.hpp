#pragma once

#include <nlohmann/json.hpp>

namespace utils {

/// The game's plain object: a table of named members (numbers, texts, flags, lists, tables) that keeps
/// its members in the order they were added, as the runtime's objects enumerate them.
using PlainObject = nlohmann::ordered_json;

}  // namespace utils
