#pragma once
// A full-screen list from the server, reached from the lobby: at most MAX_LINES rows asked, one line
// each with alternating backgrounds, each line turned into one bitmap once filled, the lines dragged
// with inertia under their mask, and the background shrunk to the lines when they are few. Back and
// every failure lead back to the lobby.
//
// Art: `mcTitle` (holder of `txt`), `mcBtnBack` (with `btn`), the panel `mcStats` with its column
// headers, the lines container `mcLines` (`mcLine0`, `mcLine1` give the first place and the spacing),
// the mask `mcMask` and the background `mcBg` (its `mcScalable`, `mcScrollMarkUp`, `mcScrollMarkDown`,
// and `mcBottom`).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "brast/gui/AGUIScreen.hpp"
#include "platform/events/Listener.hpp"

namespace net {
class AGatewayClient;
}

namespace tools::gui {
class DragScrollControler;
}

namespace brast::gui {

class PopupWait;

class AGUIOnlineList : public AGUIScreen {
  public:
    static constexpr int MAX_LINES = 50;
    static constexpr int UNHANDLED_ERROR = 100;
    static constexpr double INERTIA = 0.96;

    AGUIOnlineList(const std::string& symbol, std::shared_ptr<net::AGatewayClient> gateway,
                   std::function<void()> back);
    ~AGUIOnlineList() override;

    // Asks the server for the rows (the wait overlay shows until the reply).
    void init();
    void destroy() override;
    void goBack();

    // The lines shown, in order.
    const std::vector<std::shared_ptr<platform::DisplayObject>>& shownLines() const { return lines_; }
    const nlohmann::json& lastReply() const { return reply_; }
    bool panelShown() const;
    // The text of each field of line i before it became a bitmap.
    const std::vector<std::map<std::string, std::string>>& lineTexts() const { return texts_; }
    double lineSpacing() const { return spacing_; }

    void onListReceived(const nlohmann::json& reply);

  protected:
    virtual std::string title() const = 0;
    virtual std::vector<std::pair<std::string, std::string>> headers() const = 0;
    virtual std::string action() const = 0;
    virtual std::string listKey() const = 0;
    virtual std::string lineSymbol() const = 0;
    virtual void fillLine(platform::DisplayObject& line, int i, const nlohmann::json& row) = 0;

  private:
    void showError(const std::string& message);
    void buildScroller();
    void fitBackground();

    std::shared_ptr<net::AGatewayClient> gateway_;
    std::function<void()> back_;
    std::shared_ptr<PopupWait> wait_;
    std::shared_ptr<platform::DisplayObjectContainer> linesBox_;
    std::vector<std::shared_ptr<platform::DisplayObject>> lines_;
    std::vector<std::map<std::string, std::string>> texts_;
    std::shared_ptr<tools::gui::DragScrollControler> scroller_;
    nlohmann::json reply_;
    double spacing_ = 0, line0Y_ = 0, line0X_ = 0, linesStartY_ = 0;
    std::string group_;
    std::vector<platform::Listener> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brast::gui
