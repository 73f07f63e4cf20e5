#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/AXMLDescription.hpp"

namespace launcher {

// The layout description of one layout width. The texts are shipped as
// "layout/StateContainers_<width>.xml" in the application folder; making the class of a width sets
// `description` from its file. The start-up picks the class by its qualified name:
// "com.quorl.brast.tools.StateContainersXML" for 2048 and
// "com.quorl.brast.tools.otherres.StateContainersXML_<width>" for every other width.
class StateContainersXML : public AXMLDescription {
  public:
    // Makes the description of `width`. Throws std::runtime_error when the width has no description
    // file (or it cannot be read).
    explicit StateContainersXML(int width);

    using Factory = std::function<std::unique_ptr<AXMLDescription>()>;

    // The widths that have a description class, ascending.
    static const std::vector<int>& widths();
    static std::string classNameFor(int width);
    // The width of a qualified description class name ("::" or "." before the class name), if any.
    static std::optional<int> widthOfClassName(std::string_view className);
    // The class of that name; throws std::runtime_error "… no layout description class …" otherwise.
    static Factory forName(std::string_view className);
    static Factory forWidth(int width);

    // "layout/StateContainers_<width>.xml"
    static std::string fileFor(int width);

    int width() const { return width_; }

  private:
    int width_;
};

}  // namespace launcher
