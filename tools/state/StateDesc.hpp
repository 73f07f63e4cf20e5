#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/BitmapFilter.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"

namespace tools::state {

/// One state of a switcher: its index, name and class, and how to place a fresh instance of it — the
/// transform and filters of the authored child it came from, or the matrix and colour transform of a
/// layout-table entry.
struct StateDesc {
    int i = 0;
    std::string name;
    std::string className;  // qualified, "package::Class"
    bool fromTable = false;
    // Authored: both set. Table: each optional; the entry's own texts are kept for the export.
    std::optional<platform::Matrix> matrix;
    std::optional<platform::ColorTransform> colorTransform;
    platform::FilterList filters;
    std::optional<std::string> matrixText;
    std::optional<std::string> colorTransformText;
    bool hasMatrix3D = false;
    bool hasPerspective = false;

    /// A fresh instance: made by its class, given the transform, filters and name.
    std::shared_ptr<platform::DisplayObject> gen() const;
};

}  // namespace tools::state
