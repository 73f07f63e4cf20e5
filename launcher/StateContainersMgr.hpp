#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/AXMLDescription.hpp"

namespace pugi {
class xml_node;
}

namespace launcher {

// Turns the layout description of the chosen width into the state switchers' table
// (tools::state::StateSwitcher::setStateTable): for each
// authored container class, the states to make, with their class, index and placement.
//
// Description format:
//   <StateContainers>
//     <stateContainer class="com.quorl.brast.gui::GUIMainMenu">
//       <state name="mcPlay" class="com.quorl.brast.gui::PlayButton" index="0">
//         <transform.matrix>1|0|0|1|120|40</transform.matrix>
//         <transform.colorTransform>1|1|1|1|0|0|0|0</transform.colorTransform>
//       </state>
//       <state name="mcOld" class="…" index="1"><ignore reason="…"/></state>
//     </stateContainer>
//   </StateContainers>
// A state with an "ignore" child, or with two transform.matrix (or two transform.colorTransform)
// children, is left out; a container whose states are all left out gets no entry. Numbers must be
// well formed: an index is a whole number from 0, a matrix six numbers and a colour transform eight
// numbers joined by "|"; a description that breaks this is refused with a message naming the
// file, the container and the state.
class StateContainersMgr {
  public:
    struct StateEntry {
        std::string myclass;
        std::string index;  // "" when the state gives none (read as 0)
        std::optional<std::string> transform_matrix;
        std::optional<std::string> transform_colorTransform;
        bool operator==(const StateEntry&) const = default;
    };
    using ContainerStates = std::map<std::string, StateEntry>;  // state name -> entry
    using Table = std::map<std::string, ContainerStates>;       // container class -> states

    // A description class: making one sets AXMLDescription::description.
    using DescriptionClass = std::function<std::unique_ptr<AXMLDescription>()>;
    using Callback = std::function<void(const std::any& argument)>;
    // Receives the table once parsed (the state switcher's stateTable).
    using TableSink = std::function<void(const Table&)>;

    // The new manager becomes the instance (the last one made).
    explicit StateContainersMgr(bool callBack = true);
    ~StateContainersMgr();
    StateContainersMgr(const StateContainersMgr&) = delete;
    StateContainersMgr& operator=(const StateContainersMgr&) = delete;

    bool callBack() const { return callBack_; }
    static StateContainersMgr* instance() { return instance_; }

    // Stores both classes; makes the bitmap-clips one (not parsed); makes and parses the
    // state-containers one unless the table is parsed already; then stores the callback and, when an
    // instance that allows it exists, calls it and forgets it.
    static void setDescriptions(DescriptionClass bitmapClips, DescriptionClass stateContainers,
                                Callback callback = nullptr, std::any argument = {});

    // The developer tool loader: adds `name` to swfLoadingExceptionList. The tool package is not
    // part of the game: with the layoutPanel switch on, this says so on stderr; either way a manager
    // instance is made (call-back flag on).
    static void load(const std::string& name, const std::string& path = "",
                     const std::string& panel = "BMCPanel");

    // The table of a description tree (every "stateContainer" child of the root, in document order).
    // Throws std::runtime_error for bad numbers; `source` names the description in the message.
    static Table parse(const pugi::xml_node& root, const std::string& source);

    static bool isParsed() { return parsed_; }
    static const Table& stateTable() { return table_; }
    // Also told of the parsed table (besides the state switchers); called at once when parsed already.
    static void setTableSink(TableSink sink);

    // Whether a "|"-separated text holds exactly `count` finite numbers.
    static bool isNumberList(const std::string& text, std::size_t count);
    // Whether an index text is a whole number from 0.
    static bool isIndex(const std::string& text);

    // Data for the developer tool package.
    static inline std::vector<std::string> swfLoadingExceptionList = {"",        "BMCPanel", "CheatPanel",
                                                                      "preload", "root",     "installer"};
    static inline std::vector<std::string> bmpMCParsingExceptionList;
    static inline std::vector<std::string> bmpMCResizeExceptionList;
    static inline std::vector<std::string> statesParsingExceptionList;
    static inline std::string assetFolder;
    static inline bool visibleRedButton = true;
    static constexpr const char* BITMAP_MOVIE_CLIPS_FILE = "BitmapMovieClips.xml";
    static constexpr const char* STATE_CONTAINERS_FILE = "StateContainers.xml";
    static constexpr const char* SWF_LIST_FILE = "swfList.txt";
    static const char* bitmapMovieClipsElement() { return "BitmapMovieClips"; }
    static const char* bmpMcElement() { return "bmpMc"; }
    static const char* stateContainersElement() { return "StateContainers"; }
    static const char* stateContainerElement() { return "stateContainer"; }
    static const char* stateElement() { return "state"; }

    // Adds a name to swfLoadingExceptionList unless it is there.
    static void addLoadingException(const std::string& name);

    // Back to nothing parsed (tests).
    static void resetForTests();

  private:
    static void parseDescription();
    static void callStoredCallback();

    bool callBack_;

    static inline StateContainersMgr* instance_ = nullptr;
    static inline std::unique_ptr<StateContainersMgr> owned_;
    static inline DescriptionClass bitmapClipsClass_;
    static inline DescriptionClass stateContainersClass_;
    static inline Callback callback_;
    static inline std::any argument_;
    static inline bool parsed_ = false;
    static inline Table table_;
    static inline TableSink sink_;
};

}  // namespace launcher
