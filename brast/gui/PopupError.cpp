/*
 * Shows an error as an APopup under a fixed title; showKey also translates the text, fills in its
 * "$X" and removes the buttons before init.
 */
#include "brast/gui/PopupError.hpp"

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "tools/TextTools.hpp"

namespace brast::gui {

std::shared_ptr<PopupError> PopupError::showKey(const std::string& key, const std::optional<std::string>& x,
                                                Callback callback) {
    // The key is its own fallback, so an untranslated error still shows something that can be
    // searched for.
    std::string text = i18n::I18n::tr(key, key);
    if (x) text = i18n::I18n::replaceFirst(text, "$X", *x);
    auto p = create();
    p->destroyYesNo();
    p->init(text, std::move(callback));
    return p;
}

void PopupError::init(const std::optional<std::string>& text, Callback callback,
                      std::shared_ptr<platform::DisplayObjectContainer> container, bool leadingNewline) {
    APopup::init(text, std::move(callback), std::move(container), std::string(), leadingNewline);
    // The base init got an empty title, so the real one is written afterwards.
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcTitle")))
        tf->setText(i18n::I18n::tr("_ERROR", "Error"));
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcText"))) tools::TextTools::fitHeight(tf.get());
}

}  // namespace brast::gui
