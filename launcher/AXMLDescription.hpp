#pragma once

#include <memory>
#include <string>

namespace pugi {
class xml_document;
}

namespace launcher {

// The base of the layout description classes. A subclass's constructor sets the class-level
// `description` text; the first getXML() parses it, and that tree serves the rest of the run (a
// later change of `description` does not parse again).
class AXMLDescription {
  public:
    virtual ~AXMLDescription() = default;

    static inline std::string description;

    // The parsed description. Throws std::runtime_error naming `sourceName()` when the text is not
    // well-formed XML (and parses again on the next call).
    static std::shared_ptr<pugi::xml_document> getXML();

    // What the description came from, for messages ("layout/StateContainers_1280.xml").
    static inline std::string sourceName = "layout description";

    // Forgets the parsed tree and the text (tests).
    static void resetForTests();

  private:
    static inline std::shared_ptr<pugi::xml_document> xml_;
};

}  // namespace launcher
