#pragma once
// A battle map for the sprite tests: a runtime on a fake clock (each frame a full runtime frame:
// timers, playheads, frame events), a grid built from its text form at the 1024 layout, the sprites
// layer over it and a running tick clock driven by the game container's frames.
#include <memory>
#include <string>

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/TextMapContainer.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/FakeClock.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/system/ScreenInfo.hpp"

struct BattleScene {
    explicit BattleScene(const std::string& grid, int layoutWidth = 1024) {
        tools::system::ScreenInfo::designWidth = layoutWidth;
        brast::lvld::AMapContainer::setCellSizeForLayout();
        stage->addChild(game);
        map = std::make_shared<brast::lvld::TextMapContainer>(grid);
        game->addChild(map);
        map->init(nullptr);
        layer = std::make_shared<brast::lvld::sprites::SpritesLayer>();
        game->addChild(layer);
        layer->init();
        clock = std::make_shared<brast::lvld::ALvlD>(game);
        clock->init(nullptr);
    }
    ~BattleScene() {
        clock->destroy();
        if (brast::lvld::sprites::SpritesLayer::getCurrent() == layer.get()) layer->destroy();
        map->destroy();
        tools::ListenerMgr::gI().clearAll();
    }
    BattleScene(const BattleScene&) = delete;
    BattleScene& operator=(const BattleScene&) = delete;

    // One full frame of the runtime.
    void frame() {
        fakeClock->advance(1000.0 / 30);
        runtime.runFrame();
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k) frame();
    }
    // The pointer over a point of the sprites layer.
    void pointAt(double x, double y) {
        const auto p = layer->localToGlobal({x, y});
        stage->setPointerPosition(p.x, p.y);
    }

    static platform::Runtime::Options options(const std::shared_ptr<platform::FakeClock>& c) {
        platform::Runtime::Options o;
        o.stageWidth = 1024;
        o.stageHeight = 768;
        o.clock = c;
        return o;
    }

    std::shared_ptr<platform::FakeClock> fakeClock = std::make_shared<platform::FakeClock>();
    platform::Runtime runtime{options(fakeClock)};
    std::shared_ptr<platform::Stage> stage = runtime.stagePtr();
    std::shared_ptr<platform::Sprite> game = std::make_shared<platform::Sprite>();
    std::shared_ptr<brast::lvld::TextMapContainer> map;
    std::shared_ptr<brast::lvld::sprites::SpritesLayer> layer;
    std::shared_ptr<brast::lvld::ALvlD> clock;
};
