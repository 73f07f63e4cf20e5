/*
 * Keeps a set of labelled entries and shows them as lines of one text field. The map holds the
 * entries by label and order_ holds the same labels in the order they were added, so the two must
 * change together. The methods that change entries end in redraw, which rebuilds the whole text,
 * and press is the one place where callbacks run.
 */
#include "launcher/CheatPanelMgr.hpp"

#include <algorithm>

#include "platform/text/TextField.hpp"
#include "platform/text/TextFormat.hpp"

namespace launcher {

CheatPanelMgr::CheatPanelMgr() {
    setName("CheatPanel");
    field_ = platform::TextField::create();
    field_->setDefaultTextFormat(platform::TextFormat("_sans", 12.0, 0xffff00u));
    field_->setMultiline(true);
    field_->setSelectable(false);
    field_->setAutoSize(platform::TextFieldAutoSize::LEFT);
    // The field takes no mouse input itself; entries are operated through press.
    field_->setMouseEnabled(false);
    addChild(field_);
}

void CheatPanelMgr::addButton(const std::string& label, std::function<void()> callback) {
    Entry e;
    e.kind = Kind::Button;
    e.button = std::move(callback);
    // This test must come before the assignment below, which creates the map entry and would make
    // the label look known. A label added again keeps its line but gets a new entry, even of
    // another kind.
    if (!entries_.count(label)) order_.push_back(label);
    entries_[label] = std::move(e);
    redraw();
}

void CheatPanelMgr::addCheckBox(const std::string& label, bool state, std::function<void(bool)> callback) {
    Entry e;
    e.kind = Kind::CheckBox;
    e.state = state;
    e.checkBox = std::move(callback);
    if (!entries_.count(label)) order_.push_back(label);
    entries_[label] = std::move(e);
    redraw();
}

void CheatPanelMgr::addTextInput(const std::string& label, const std::string& text,
                                 std::function<void(const std::string&)> callback) {
    Entry e;
    e.kind = Kind::TextInput;
    e.text = text;
    e.textInput = std::move(callback);
    if (!entries_.count(label)) order_.push_back(label);
    entries_[label] = std::move(e);
    redraw();
}

void CheatPanelMgr::setEntryText(const std::string& label, const std::string& text) {
    // Stores the text without running the entry's callback, and ignores an unknown label. Only a
    // text input shows its text.
    if (auto it = entries_.find(label); it != entries_.end()) it->second.text = text;
    redraw();
}

void CheatPanelMgr::removeEntry(const std::string& label) {
    // The label is searched for only if the map held it, so find cannot return end(), which erase
    // must not be given.
    if (entries_.erase(label)) order_.erase(std::find(order_.begin(), order_.end(), label));
    redraw();
}

void CheatPanelMgr::clearEntries() {
    entries_.clear();
    order_.clear();
    redraw();
}

void CheatPanelMgr::setCheckBox(const std::string& label, bool state) {
    // Sets the state silently; only press tells the callback.
    if (auto it = entries_.find(label); it != entries_.end()) it->second.state = state;
    redraw();
}

void CheatPanelMgr::setEntryInt(const std::string& label, int value) {
    // The number is not drawn; it can be read back through entry().
    if (auto it = entries_.find(label); it != entries_.end()) it->second.value = value;
    redraw();
}

// The pointer stays valid until that entry is removed or the panel is cleared, since a map does
// not move its elements. An unknown label gives null.
const CheatPanelMgr::Entry* CheatPanelMgr::entry(const std::string& label) const {
    auto it = entries_.find(label);
    return it == entries_.end() ? nullptr : &it->second;
}

bool CheatPanelMgr::press(const std::string& label, const std::string& text) {
    auto it = entries_.find(label);
    if (it == entries_.end()) return false;
    // Copies: the callback may change the entries.
    Entry e = it->second;
    switch (e.kind) {
        case Kind::Button:
            if (e.button) e.button();
            break;
        case Kind::CheckBox:
            it->second.state = !e.state;
            redraw();
            // e still holds the old state, so a box that was off is stored as on and passes true.
            // The new state is stored and drawn first, so the callback finds the panel up to date,
            // and the iterator is not used after it.
            if (e.checkBox) e.checkBox(!e.state);
            break;
        case Kind::TextInput:
            it->second.text = text;
            redraw();
            if (e.textInput) e.textInput(text);
            break;
    }
    // True means that the label exists, even if its entry has no callback to run.
    return true;
}

// A button "Win", a ticked box "God" and an input "Name" holding "Bob" give the lines "[Win]",
// "[x] God" and "Name: Bob".
void CheatPanelMgr::redraw() {
    std::string text;
    for (const auto& label : order_) {
        const Entry& e = entries_.at(label);
        if (!text.empty()) text += "\n";
        switch (e.kind) {
            case Kind::Button:
                text += "[" + label + "]";
                break;
            case Kind::CheckBox:
                text += std::string(e.state ? "[x] " : "[ ] ") + label;
                break;
            case Kind::TextInput:
                text += label + ": " + e.text;
                break;
        }
    }
    field_->setText(text);
}

}  // namespace launcher
