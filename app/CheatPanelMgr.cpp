#include "app/CheatPanelMgr.hpp"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/text/TextField.hpp"
#include "platform/text/TextFormat.hpp"
#include "tools/GameConfig.hpp"

namespace app {

bool CheatPanelMgr::allowed() {
    return tools::GameConfig::cheats && tools::GameConfig::debugLevel > 1;
}

std::shared_ptr<CheatPanelMgr> CheatPanelMgr::load(
    const std::shared_ptr<platform::DisplayObjectContainer>& container) {
    if (!allowed()) return nullptr;
    auto panel = std::make_shared<CheatPanelMgr>();
    if (container) container->addChild(panel);
    brast::game::ACheatPanel::setCurrent(panel);
    return panel;
}

CheatPanelMgr::CheatPanelMgr() {
    setName("CheatPanel");
    field_ = platform::TextField::create();
    field_->setDefaultTextFormat(platform::TextFormat("_sans", 12.0, 0xffff00u));
    field_->setMultiline(true);
    field_->setSelectable(false);
    field_->setAutoSize(platform::TextFieldAutoSize::LEFT);
    field_->setMouseEnabled(false);
    addChild(field_);
}

void CheatPanelMgr::put(const std::string& label, Entry e) {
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
    if (entries_.erase(label)) order_.erase(std::find(order_.begin(), order_.end(), label));
    redraw();
}

void CheatPanelMgr::clearEntries() {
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
                text += label + ": " + e.text;
                break;
        }
    }
    field_->setText(text);
}

}  // namespace app
