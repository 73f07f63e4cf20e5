#pragma once

namespace tools::gui {

/// The design stage size.
struct StageSize {
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;
};

}  // namespace tools::gui
