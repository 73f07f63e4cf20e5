#pragma once

#include "brast/game/AGameContent.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

#include <memory>
#include <optional>

namespace tools::gui {
class LockableDragScrollControler;
}

namespace brast::game {

// The map being played with pan and zoom of the battle view: the mouse wheel zooms at the pointer, the
// game is dragged inside the screen, and the HUD stands above the game in its parent so that it neither
// scrolls nor zooms.
class GameContent : public AGameContent {
  public:
    static inline double MIN_ZOOM = 1;
    static inline double MAX_ZOOM = 1.5;
    static constexpr double ZOOM_SPEED = 1;
    static constexpr const char* SCROLLER_GROUP = "AGameContent_SC";

    GameContent(std::string mapId, std::string bgSymbolName, int level,
                std::optional<std::string> savedGame = std::nullopt, bool hardcore = false,
                std::shared_ptr<lvld::Battle> battle = nullptr);
    ~GameContent() override;

    // Zoom by a wheel step (or a gesture's) keeping the point (game coordinates) where it is.
    void changeZoom(double step, const platform::Point& point);
    void updateBallistaButton();
    void updateScrollBounds();
    void checkInitialFullscreenZoom() {}
    double zoom() const { return scaleX(); }
    const std::optional<platform::Rectangle>& scrollBounds() const { return scrollBounds_; }
    const std::shared_ptr<tools::gui::LockableDragScrollControler>& scroller() const { return scroller_; }

    void setDragLocked(bool locked) override;
    bool isDragging() const override;
    void destroy() override;

  protected:
    void onMapReady() override;
    void destroyCurrentGame(bool keepWaves = false) override;
    void tearDownGame() override;

  private:
    void destroyScroller();
    void removeViewSubscriptions();

    std::shared_ptr<tools::gui::LockableDragScrollControler> scroller_;
    std::optional<platform::Rectangle> scrollBounds_;
    platform::Listener wheelListener_;
};

}  // namespace brast::game
