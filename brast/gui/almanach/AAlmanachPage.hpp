#pragma once
// A page of the almanach: the art of one state of the book's pages, with its optional back button, which
// leads back to the menu page. Each page's init plays the paper sound.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace brast::gui::almanach {

class GUIAlmanach;

class AAlmanachPage : public platform::Sprite {
  public:
    static constexpr const char* LISTENER_GROUP = "AAlmanachPage";

    // The art of the page's state (AlmanachPage_<state>).
    AAlmanachPage(GUIAlmanach& book, const std::string& state);
    ~AAlmanachPage() override;

    virtual void init(bool paperSound = true);
    // The page leaves the book (what it must store it stores here).
    virtual void destroyPage();

  protected:
    GUIAlmanach& book() const { return book_; }
    // Listens to clicks on a child (by path) under the page's group.
    void onClick(const std::string& path, std::function<void()> action);
    static void setText(const std::shared_ptr<platform::DisplayObject>& holder, const std::string& text);

  private:
    GUIAlmanach& book_;
    std::string group_;
    std::vector<platform::Listener> listeners_;
};

}  // namespace brast::gui::almanach
