#pragma once
// A page of slides: a picture of the tutorial package with a title and a text, stepped through with the
// previous and next buttons (hidden on the first and on the last slide). Each page starts at slide 0.
#include <optional>
#include <string>
#include <vector>

#include "brast/gui/almanach/AAlmanachPage.hpp"
#include "platform/geom/Rectangle.hpp"

namespace brast::gui::almanach {

class AAlmanachSlidesPage : public AAlmanachPage {
  public:
    struct Slide {
        std::string classId;
        std::string txtId;
        std::optional<std::string> titleId;
    };

    AAlmanachSlidesPage(GUIAlmanach& book, const std::string& state, std::vector<Slide> slides);
    ~AAlmanachSlidesPage() override;

    void init(bool paperSound = true) override;
    void showSlide(int index);
    void next();
    void previous();

    int index() const { return index_; }
    int count() const { return static_cast<int>(slides_.size()); }
    // The picture of the slide shown.
    std::shared_ptr<platform::DisplayObject> picture() const;

  protected:
    // What a page does with the picture it just made (the guide fills its sample bar).
    virtual void decorate(platform::DisplayObject& picture) { (void)picture; }

  private:
    std::vector<Slide> slides_;
    int index_ = 0;
    platform::Rectangle holderBounds_;
};

}  // namespace brast::gui::almanach
