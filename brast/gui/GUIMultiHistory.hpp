/*
 * Describes the match history to AGUIOnlineList through overrides: which call fetches it, which
 * reply key holds the rows, which symbol draws a line and how a row fills it.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brast/gui/AGUIOnlineList.hpp"

namespace brast::gui {

// The player's last matches.
class GUIMultiHistory : public AGUIOnlineList {
  public:
    static constexpr const char* SYMBOL = "GUIMultiHistory";
    GUIMultiHistory(std::shared_ptr<net::AGatewayClient> gateway, std::int64_t ownId,
                    std::function<void()> back);

  protected:
    std::string title() const override;
    std::vector<std::pair<std::string, std::string>> headers() const override;
    std::string action() const override { return "Stats_getHistory"; }
    // The spelling has to match the key in the reply, so it stays as it is.
    std::string listKey() const override { return "matchs"; }
    std::string lineSymbol() const override { return "GUIMultiHistoryLine"; }
    void fillLine(platform::DisplayObject& line, int i, const nlohmann::json& row) override;

  private:
    std::int64_t ownId_;
};

}  // namespace brast::gui
