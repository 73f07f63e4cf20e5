/*
 * Turns a class name or a layout width into a factory for the matching layout description, and
 * loads that description's text from the application folder. forName resolves the name through
 * widthOfClassName and hands the width to forWidth, whose factory runs the constructor. widths()
 * is the shared list behind both lookups, so a width missing there cannot be reached by name or by
 * forWidth, even if its file exists.
 */
#include "launcher/StateContainersXML.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/display/ClassName.hpp"
#include "tools/system/AppFolders.hpp"

namespace launcher {

namespace {
// Upper limit handed to readCapped: 4 * 1024 * 1024 = 4194304 bytes.
constexpr std::size_t kMaxDescriptionBytes = 4u * 1024u * 1024u;
}  // namespace

const std::vector<int>& StateContainersXML::widths() {
    static const std::vector<int> w = {480, 800, 960, 1024, 1136, 1280, 2048};
    return w;
}

std::string StateContainersXML::fileFor(int width) {
    return "layout/StateContainers_" + std::to_string(width) + ".xml";
}

std::string StateContainersXML::classNameFor(int width) {
    if (width == 2048) return "com.quorl.brast.tools.StateContainersXML";
    return "com.quorl.brast.tools.otherres.StateContainersXML_" + std::to_string(width);
}

std::optional<int> StateContainersXML::widthOfClassName(std::string_view className) {
    // Both spellings: package and class joined by "::" or by ".".
    const std::string name = platform::ClassName::toDotted(className);
    // Compares against the names classNameFor builds instead of parsing digits, so a suffix
    // outside the list, such as _961, gives nothing.
    for (int w : widths())
        if (classNameFor(w) == name) return w;
    return std::nullopt;
}

StateContainersXML::Factory StateContainersXML::forName(std::string_view className) {
    auto w = widthOfClassName(className);
    if (!w)
        throw std::runtime_error("StateContainersXML::forName no layout description class " +
                                 std::string(className));
    return forWidth(*w);
}

StateContainersXML::Factory StateContainersXML::forWidth(int width) {
    if (std::find(widths().begin(), widths().end(), width) == widths().end())
        throw std::runtime_error("StateContainersXML::forWidth no layout description class for the width " +
                                 std::to_string(width));
    // The width is captured by value and the file is read when the factory is called, so a missing
    // file throws there and not here.
    return
        [width]() -> std::unique_ptr<AXMLDescription> { return std::make_unique<StateContainersXML>(width); };
}

StateContainersXML::StateContainersXML(int width) : width_(width) {
    const std::string rel = fileFor(width);
    auto path = tools::system::AppFolders::findAsset(rel);
    if (!path)
        throw std::runtime_error("StateContainersXML: no layout description " + rel + " in " +
                                 tools::system::AppFolders::applicationFolder().string());
    std::string text;
    try {
        text = tools::system::AppFolders::readCapped(*path, kMaxDescriptionBytes);
    } catch (const std::runtime_error& e) {
        // Adds the relative path, so the message tells which description failed.
        throw std::runtime_error("StateContainersXML: " + rel + ": " + e.what());
    }
    description = std::move(text);
    sourceName = rel;
}

}  // namespace launcher
