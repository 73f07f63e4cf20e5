/*
 * Parses the static description text on demand and hands the same tree to later callers until the
 * reset.
 */
#include "launcher/AXMLDescription.hpp"

#include <stdexcept>

#include <pugixml.hpp>

namespace launcher {

std::shared_ptr<pugi::xml_document> AXMLDescription::getXML() {
    if (xml_) return xml_;
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result res = doc->load_buffer(description.data(), description.size());
    if (!res)
        throw std::runtime_error("AXMLDescription::getXML " + sourceName + " is not well-formed XML: " +
                                 res.description() + " at byte " + std::to_string(res.offset));
    if (!doc->document_element())
        throw std::runtime_error("AXMLDescription::getXML " + sourceName + " has no root element");
    // Stored after both checks, so a failed parse leaves xml_ null.
    xml_ = std::move(doc);
    return xml_;
}

void AXMLDescription::resetForTests() {
    // While a tree is held, getXML() returns it without looking at the text, so both must go
    // together.
    xml_.reset();
    description.clear();
    sourceName = "layout description";
}

}  // namespace launcher
