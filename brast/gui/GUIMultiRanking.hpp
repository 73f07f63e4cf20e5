/*
 * Declares the best players' variant of AGUIOnlineList, which differs from its base only in what
 * the overrides return and in how fillLine() writes a row.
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

// The best players.
class GUIMultiRanking : public AGUIOnlineList {
  public:
    static constexpr const char* SYMBOL = "GUIMultiRanking";
    GUIMultiRanking(std::shared_ptr<net::AGatewayClient> gateway, std::function<void()> back);

  protected:
    std::string title() const override;
    std::vector<std::pair<std::string, std::string>> headers() const override;
    std::string action() const override { return "Stats_getBestPlayers"; }
    // The key must match the one the server's answer uses for its list of rows.
    std::string listKey() const override { return "joueurs"; }
    std::string lineSymbol() const override { return "GUIMultiRankingLine"; }
    void fillLine(platform::DisplayObject& line, int i, const nlohmann::json& row) override;
};

}  // namespace brast::gui
