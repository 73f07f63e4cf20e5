#pragma once
// The almanach: a book opened from the pause menu over a half-dark shade, whose pages show the towers and
// the monsters with their figures, five strategy tips with the tips switch and five slides about
// multiplayer. Its art lives in a package of its own, which the caller loads before making the book
// (AppFlowMgr::loadAlmanachAssets); closing the book unloads it. The book opens on its menu page.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"
#include "tools/gui/ModalShade.hpp"

namespace brast::gui::almanach {

class AAlmanachPage;

class GUIAlmanach : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "almanach.GUIAlmanach";
    static constexpr const char* LISTENER_GROUP = "GUIAlmanach";

    GUIAlmanach();
    ~GUIAlmanach() override;

    // Once the book stands on its container: centred, over its shade; shows `page` ("menu" when empty).
    void init(std::function<void()> onClose, double shadeAlpha = 0.5, const std::string& page = "menu");
    // Shows the named page ("menu", "towers", "monsters", "tips", "guide") and runs its init.
    void changePage(const std::string& name, bool paperSound = true);
    static bool hasPage(const std::string& name);
    // The close button: the callback, the page, the shade and the book go, the package is unloaded.
    void close();

    const std::shared_ptr<AAlmanachPage>& page() const { return page_; }
    const std::string& pageName() const { return pageName_; }
    bool isClosed() const { return closed_; }

  private:
    std::function<void()> onClose_;
    std::shared_ptr<tools::gui::ModalShade> shade_;
    std::shared_ptr<platform::DisplayObjectContainer> pages_;
    std::shared_ptr<AAlmanachPage> page_;
    std::string pageName_;
    bool closed_ = false;
    platform::Listener onClose_Click_;
};

}  // namespace brast::gui::almanach
