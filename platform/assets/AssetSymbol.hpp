#pragma once
// One symbol of a loaded asset package, checked and ready to be instantiated: its name, base kind,
// timeline and the children placed on each frame.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.hpp"
#include "platform/display/BitmapFilter.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"

namespace platform {

class Timeline;
struct AssetSymbol;

struct AssetText {
    double x = 0, y = 0, width = 100, height = 30, size = 24;
    std::uint32_t color = 0xFFFFFF;
    bool bold = false, input = false, multiline = false, wordWrap = false;
    std::string align = "left", font, text;
};

struct AssetChild {
    enum class Kind { Symbol, Shape, Text, Image };
    Kind kind = Kind::Symbol;
    std::string name;                          // instance name, "" when unnamed
    const AssetSymbol* symbol = nullptr;       // Kind::Symbol, inside the same package
    std::shared_ptr<const Graphics> graphics;  // Kind::Shape
    AssetText text;                            // Kind::Text
    std::shared_ptr<BitmapData> image;         // Kind::Image, shared by every instance
    int first = 1, last = 1;                   // frames on which the child is present
    std::vector<Matrix> matrices;              // one, or one per frame of [first, last]
    std::vector<double> alphas;                // one, or one per frame
    std::optional<ColorTransform> color;       // tint; the alpha multiplier is multiplied by alphas
    FilterList filters;
    bool visible = true;

    const Matrix& matrixOn(int frame) const {
        return matrices.size() == 1 ? matrices[0] : matrices[static_cast<std::size_t>(frame - first)];
    }
    double alphaOn(int frame) const {
        return alphas.size() == 1 ? alphas[0] : alphas[static_cast<std::size_t>(frame - first)];
    }
    ColorTransform colorOn(int frame) const {
        ColorTransform ct = color.value_or(ColorTransform());
        ct.alphaMultiplier *= alphaOn(frame);
        return ct;
    }
};

struct AssetSymbol {
    std::string id;  // the package's own reference: the full name, or "#n" for a symbol without a class
    std::string className;  // full name in dotted form, "" for a symbol without a class of its own
    std::string base;       // base kind
    bool shared = false;    // a copy of a symbol that another package owns
    int frames = 1;
    std::vector<std::pair<std::string, int>> labels;
    std::vector<AssetChild> children;                       // bottom to top
    std::map<std::string, std::vector<AssetChild>> states;  // buttons: up over down hit
    mutable std::shared_ptr<const Timeline> timeline;       // clips: built on first use, shared by instances
    // className in the class registry's form ("a.b::C"), worked out on first use (runtimeClassName).
    mutable std::string runtimeName;
    mutable std::string runtimeNameOf;  // the className that runtimeName was worked out from
    std::string package;
};

}  // namespace platform
