#pragma once

#include <optional>
#include <string_view>

#include "utils/ByteArray.hpp"

namespace launcher {

// An object that carries embedded data objects under accessor names ("getDatc" for the game
// configuration, "getDatd" for the database schema script). The entry object is one.
class EmbeddedDataHolder {
  public:
    virtual ~EmbeddedDataHolder() = default;

    // The stored bytes of the accessor; nothing when there is no such accessor or it holds nothing.
    virtual std::optional<utils::ByteArray> embeddedData(std::string_view accessorName) const = 0;
};

}  // namespace launcher
