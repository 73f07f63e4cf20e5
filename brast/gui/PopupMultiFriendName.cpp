/*
 * Asks for a friend's name and hands it on. open fills the input with the last name; Launch leads
 * through keepsOpenOn to pressLaunch, which checks the name and either shows the refusal or closes
 * the popup and answers.
 */
#include "brast/gui/PopupMultiFriendName.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupMultiRegister.hpp"
#include "brast/multiplayer/AccountRules.hpp"
#include "i18n/I18n.hpp"
#include "platform/text/TextField.hpp"

namespace brast::gui {

using i18n::I18n;
using multiplayer::AccountRules;

namespace {
std::shared_ptr<platform::TextField> input(const platform::DisplayObject& popup, const char* name) {
    return GUITools::txt(GUITools::child(popup, name));
}
}  // namespace

// Holds a reference to the caller's string, which must therefore outlive the popup.
PopupMultiFriendName::PopupMultiFriendName(std::string& lastName) : APopup(SYMBOL), lastName_(lastName) {}

void PopupMultiFriendName::open(const std::string& text, std::function<void(const std::string&)> answer,
                                const std::optional<std::string>& title) {
    answer_ = std::move(answer);
    changeButtonsText_beforeInit(I18n::tr("_LAUNCH__", "Launch!"), I18n::tr("_CANCEL", "Cancel"), false);
    // No callback goes to the base: the answer is given by pressLaunch alone, so Cancel stays
    // silent.
    init(text, nullptr, nullptr, title, false);
    PopupMultiRegister::prepareInput(*this, "mcInputLogin", false);
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcLabelLogin")))
        tf->setText(I18n::tr("_MULTI_REGISTER_NAME", "Name"));
    setName(lastName_);
}

void PopupMultiFriendName::setName(const std::string& name) {
    if (auto tf = input(*this, "mcInputLogin")) tf->setText(name);
}

std::string PopupMultiFriendName::typedName() const {
    auto tf = input(*this, "mcInputLogin");
    return tf ? tf->text() : std::string();
}

bool PopupMultiFriendName::keepsOpenOn(bool yes) {
    if (!yes) return false;
    // Yes is reported as "stay open" even for a good name, because pressLaunch closes the popup
    // itself.
    pressLaunch();
    return true;
}

void PopupMultiFriendName::pressLaunch() {
    const std::string name = typedName();
    if (name.empty() || isDestroyed()) return;
    // A friend's name follows the rules of every account name.
    if (!AccountRules::validName(name)) {
        // The filler has the least password length, so the refusal concerns the name and not the
        // password.
        if (auto tf = GUITools::txt(GUITools::child(*this, "mcText")))
            tf->setText(
                PopupMultiRegister::refusal(name, std::string(AccountRules::MIN_PASSWORD, 'x')).value_or(""));
        return;
    }
    lastName_ = name;
    // The answer is copied and the popup kept alive before it is dismissed, so the call below is
    // still sound and can open another popup.
    auto a = answer_;
    auto keep = sharedFromThis();
    dismiss();
    if (a) a(name);
}

}  // namespace brast::gui
