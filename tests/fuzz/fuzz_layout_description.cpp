// ctest-label: fuzz
// A layout description (layout/StateContainers_<width>.xml) as the start-up reads it: parsed through the
// description class, then turned into the state switchers' table. Malformed text and bad numbers are
// refused with std::runtime_error; an accepted table holds only well-formed values.
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

#include "launcher/AXMLDescription.hpp"
#include "launcher/StateContainersMgr.hpp"
#include "launcher/StateContainersXML.hpp"
#include "tests/fuzz/FuzzCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using launcher::StateContainersMgr;
    const std::string_view text = fuzz::text(data, size);
    launcher::AXMLDescription::resetForTests();
    launcher::AXMLDescription::description = std::string(text);
    launcher::AXMLDescription::sourceName = "layout/StateContainers_fuzz.xml";
    try {
        const auto doc = launcher::AXMLDescription::getXML();
        fuzz::check(doc && doc->document_element(), "an accepted description has no root");
        fuzz::check(launcher::AXMLDescription::getXML() == doc, "a description is parsed twice");
        const auto table = StateContainersMgr::parse(doc->document_element(), "StateContainers_fuzz.xml");
        for (const auto& [cls, states] : table) {
            fuzz::check(!states.empty(), "a container without states has an entry");
            for (const auto& [name, e] : states) {
                fuzz::check(e.index.empty() || StateContainersMgr::isIndex(e.index), "a bad index passes");
                fuzz::check(!e.transform_matrix || StateContainersMgr::isNumberList(*e.transform_matrix, 6),
                            "a bad matrix passes");
                fuzz::check(!e.transform_colorTransform ||
                                StateContainersMgr::isNumberList(*e.transform_colorTransform, 8),
                            "a bad colour transform passes");
            }
        }
    } catch (const std::runtime_error&) {
    }
    // The same bytes as the class name a start-up setting gives.
    if (auto w = launcher::StateContainersXML::widthOfClassName(text))
        fuzz::check(launcher::StateContainersXML::classNameFor(*w) == text ||
                        text.find("::") != std::string_view::npos,
                    "a class name gives a width it does not name");
    launcher::AXMLDescription::resetForTests();
    return 0;
}
