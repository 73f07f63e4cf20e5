/*
 * Keeps a list of labelled entries and shows it as one text field, a line per entry. entries_
 * holds the data and order_ the sequence of the lines; both must name the same labels, because
 * tapAt turns a line number into a label through order_ and redraw looks each label up in the map.
 * Taps and keys end in press, which stores a changed state or text and redraws before it runs the
 * handler. While typing_ names a text entry, typeKey gathers characters in typed_ until Enter
 * hands them to press or Escape drops them.
 */
#include "app/CheatPanelMgr.hpp"

#include <algorithm>
#include <utility>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "platform/text/TextFormat.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"

namespace app {

namespace {
constexpr const char* kListenerGroup = "CheatPanelMgr";
}  // namespace

bool CheatPanelMgr::allowed() {
    return tools::GameConfig::cheats && tools::GameConfig::debugLevel > 1;
}

std::shared_ptr<CheatPanelMgr> CheatPanelMgr::load(
    const std::shared_ptr<platform::DisplayObjectContainer>& container) {
    if (!allowed()) return nullptr;
    auto panel = std::make_shared<CheatPanelMgr>();
    // Has to come before listenToKeys, which needs the panel on a stage; with no stage to be found
    // it returns without adding a key listener.
    if (container) container->addChild(panel);
    panel->listenToKeys();
    return panel;
}

void CheatPanelMgr::listenToKeys() {
    auto* st = stage();
    if (!st) return;
    keyListener_ = platform::makeListener([this](platform::Event& e) {
        auto* key = dynamic_cast<platform::KeyboardEvent*>(&e);
        if (key && !typing_.empty()) typeKey(key->charCode, key->keyCode);
    });
    tools::ListenerMgr::gI().addListener(std::static_pointer_cast<platform::Stage>(st->sharedFromThis()),
                                         platform::KeyboardEvent::KEY_DOWN, keyListener_, kListenerGroup);
}

CheatPanelMgr::~CheatPanelMgr() {
    // The listener on the stage captures this, so it must be gone before the panel is; the group
    // name is what finds it again.
    tools::ListenerMgr::gI().destroyGroup(kListenerGroup);
}

CheatPanelMgr::CheatPanelMgr() {
    setName("CheatPanel");
    field_ = platform::TextField::create();
    field_->setDefaultTextFormat(platform::TextFormat("_sans", 12.0, 0xffff00u));
    field_->setMultiline(true);
    field_->setSelectable(false);
    field_->setAutoSize(platform::TextFieldAutoSize::LEFT);
    // The field takes no pointer events itself, so a click lands on the panel's drawn ground.
    field_->setMouseEnabled(false);
    addChild(field_);
    tapListener_ = platform::makeListener([this](platform::Event& e) {
        // Stage coordinates are turned into the panel's own, so the right line is found wherever
        // the panel stands.
        if (auto* m = dynamic_cast<platform::MouseEvent*>(&e)) tapAt(globalToLocal({m->stageX, m->stageY}).y);
    });
    addEventListener(platform::MouseEvent::CLICK, tapListener_);
}

void CheatPanelMgr::tapAt(double localY) {
    const int lines = field_->numLines();
    if (order_.empty() || lines <= 0 || localY < 0) return;
    // The text height divided by the lines gives the height of one: with 3 lines and a text height
    // of 45, a tap at 31 gives 31 / 15 = 2, the third entry. This holds only while each entry
    // takes exactly one line.
    const int line = static_cast<int>(localY / (field_->textHeight() / lines));
    // The ground reaches 4 pixels below the text, so a tap there can fall past the last entry: 46
    // / 15 = 3 in the same example.
    if (line >= static_cast<int>(order_.size())) return;
    // A copy, since the handler that press runs may change order_.
    const std::string label = order_[static_cast<std::size_t>(line)];
    if (entries_.at(label).kind != Kind::TextEntry) {
        typing_.clear();
        press(label);
        return;
    }
    // Typing starts from an empty text, not from the stored one; a tap on another text entry moves
    // the typing there and drops what was typed.
    typing_ = label;
    typed_.clear();
    redraw();
}

void CheatPanelMgr::typeKey(std::uint32_t charCode, std::uint32_t keyCode) {
    if (typing_.empty()) return;
    if (keyCode == platform::Keyboard::ENTER || charCode == platform::Keyboard::ENTER) {
        // typing_ is emptied before press runs, so the redraw in there shows the stored text and
        // no longer the typing mark.
        const std::string label = std::exchange(typing_, {});
        press(label, std::exchange(typed_, {}));
        return;
    }
    if (keyCode == platform::Keyboard::ESCAPE || charCode == platform::Keyboard::ESCAPE) {
        typing_.clear();
        typed_.clear();
    } else if (keyCode == platform::Keyboard::BACKSPACE || charCode == platform::Keyboard::BACKSPACE) {
        if (!typed_.empty()) typed_.pop_back();
    } else if (charCode >= 32 && charCode < 127 && typed_.size() < 32) {
        // Printable ASCII only, up to 32 characters; a further character leaves the text as it is.
        typed_ += static_cast<char>(charCode);
    }
    redraw();
}

void CheatPanelMgr::put(const std::string& label, Entry e) {
    // A label already present keeps its line and only gets new data; a second push would draw the
    // same entry twice.
    if (!entries_.count(label)) order_.push_back(label);
    entries_[label] = std::move(e);
    redraw();
}

void CheatPanelMgr::addButton(const std::string& label, ButtonHandler handler) {
    Entry e;
    e.kind = Kind::Button;
    e.button = std::move(handler);
    put(label, std::move(e));
}

void CheatPanelMgr::addCheckBox(const std::string& label, bool state, CheckHandler handler) {
    Entry e;
    e.kind = Kind::CheckBox;
    e.state = state;
    e.checkBox = std::move(handler);
    put(label, std::move(e));
}

void CheatPanelMgr::addTextEntry(const std::string& label, const std::string& defaultText,
                                 TextHandler handler) {
    Entry e;
    e.kind = Kind::TextEntry;
    e.text = defaultText;
    e.textEntry = std::move(handler);
    put(label, std::move(e));
}

void CheatPanelMgr::removeEntry(const std::string& label) {
    if (typing_ == label) typing_.clear();
    // order_ is touched only when the map held the label: for an unknown one find gives end(),
    // which must not be erased.
    if (entries_.erase(label)) order_.erase(std::find(order_.begin(), order_.end(), label));
    redraw();
}

void CheatPanelMgr::clearEntries() {
    typing_.clear();
    entries_.clear();
    order_.clear();
    redraw();
}

const CheatPanelMgr::Entry* CheatPanelMgr::entry(const std::string& label) const {
    auto it = entries_.find(label);
    return it == entries_.end() ? nullptr : &it->second;
}

bool CheatPanelMgr::press(const std::string& label, const std::string& text) {
    auto it = entries_.find(label);
    if (it == entries_.end()) return false;
    // A copy: the handler may change the entries.
    Entry e = it->second;
    switch (e.kind) {
        case Kind::Button:
            if (e.button) e.button();
            break;
        case Kind::CheckBox:
            // e still holds the state from before the flip, so !e.state is the new one here and in
            // the handler's argument: an unticked box stores true and passes true. Nothing uses
            // `it` after the handler, which may have removed the entry.
            it->second.state = !e.state;
            redraw();
            if (e.checkBox) e.checkBox(!e.state);
            break;
        case Kind::TextEntry:
            it->second.text = text;
            redraw();
            if (e.textEntry) e.textEntry(text);
            break;
    }
    return true;
}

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
            case Kind::TextEntry:
                text += label + ": " + (label == typing_ ? typed_ + "_" : e.text);
                break;
        }
    }
    field_->setText(text);
    // A dark ground under the lines, which takes the taps.
    graphics().clear();
    // With no entries the ground stays cleared, which leaves nothing to tap.
    if (order_.empty()) return;
    graphics().beginFill(0x000000u, 0.55);
    graphics().drawRect(0, 0, field_->textWidth() + 8, field_->textHeight() + 4);
    graphics().endFill();
}

}  // namespace app
