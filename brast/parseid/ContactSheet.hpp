#pragma once
// A contact sheet of the art symbols: the loading screen, HUD parts, map cells, unit animation states in
// both facings and the wall neighbour states, laid out on one screen with their names, for people to
// look at the packages of a width (and for the test that checks that nothing comes out blank).
#include <filesystem>
#include <string>
#include <vector>

namespace platform {
class DisplayObjectContainer;
}

namespace brast::parseid {

class ContactSheet {
  public:
    struct Cell {
        double x = 0, y = 0, width = 0, height = 0;  // the drawing's area on the sheet, label excluded
        std::string label;
    };

    // Loads the packages of `width` from `assetsDir` (its version_<width>/ folder and the packages beside
    // it) and lays the sheet out on `target` for a 1024 by 768 screen. Returns the cells; packages that
    // fail to load are reported in `errors`.
    static std::vector<Cell> build(platform::DisplayObjectContainer& target,
                                   const std::filesystem::path& assetsDir, int width,
                                   std::vector<std::string>* errors = nullptr);
    static constexpr std::uint32_t BACKGROUND = 0x263238;
};

}  // namespace brast::parseid
