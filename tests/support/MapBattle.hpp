#pragma once
// A battle on a sample map, headless: the generated map symbol Map_<n> read by the real map container,
// the sprites layer, a player with lives, the tick clock driven by the runtime's frames on a fake clock,
// the walking monster kinds registered and their art loaded. Seeded: the map's random stream is given.
#include <memory>
#include <string>
#include <vector>

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/FakeClock.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/BattleScene.hpp"
#include "tests/support/GameClasses.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/system/ScreenInfo.hpp"

struct MapBattle {
    // With background, the map's ground and decor (MapContainer_content<n>) become its mcBG, as the map
    // being played sets them.
    explicit MapBattle(int mapNumber, int lives = 100, std::uint64_t seed = 7, int layoutWidth = 1024,
                       bool background = false) {
        auto& lib = platform::AssetLibrary::gI();
        lib.unloadAll();
        test_support::registerGameClasses();
        lib.load(assets_test::generatedDir() / "maps_lvld.gpk");
        lib.loadAll(assets_test::widthDir(layoutWidth),
                    {"mons_skeleton", "mons_skullred", "mons_golem", "mons_minotaur"});
        tools::system::ScreenInfo::designWidth = layoutWidth;
        brast::lvld::AMapContainer::setCellSizeForLayout();
        brast::lvld::Wave::resetRunningWaves();
        stage->addChild(game);
        map = std::make_shared<brast::lvld::MapContainer>();
        map->random = std::make_shared<platform::Random>(seed);
        game->addChild(map);
        auto symbol = lib.create("com.quorl.brast.parseid.Map_" + std::to_string(mapNumber));
        if (background) {
            lib.loadAll(assets_test::widthDir(layoutWidth), {"map_" + std::to_string(mapNumber) + "_gfx"});
            auto bg = lib.create("com.quorl.brast.parseid.MapContainer_content" + std::to_string(mapNumber));
            bg->setName("mcBG");
            std::dynamic_pointer_cast<platform::DisplayObjectContainer>(symbol)->addChild(bg);
        }
        map->init(symbol);
        layer = std::make_shared<brast::lvld::sprites::SpritesLayer>();
        game->addChild(layer);
        layer->init();
        player = std::make_shared<brast::lvld::APlayer>("tester", 1);
        clock = std::make_shared<brast::lvld::ALvlD>(game);
        clock->init(player);
        frame();  // the container is ready
        map->onGameReady(false);
        player->livesLeft = lives;
        clock->startGame();
    }
    ~MapBattle() {
        waves.clear();
        clock->destroy();
        if (brast::lvld::sprites::SpritesLayer::getCurrent() == layer.get()) layer->destroy();
        map->destroy();
        brast::lvld::sprites::monsters::AMonster::monsters().clear();
        brast::lvld::Wave::resetRunningWaves();
        brast::lvld::Wave::hooks() = {};
        player->destroy();
        tools::ListenerMgr::gI().clearAll();
        platform::AssetLibrary::gI().unloadAll();
    }
    MapBattle(const MapBattle&) = delete;
    MapBattle& operator=(const MapBattle&) = delete;

    std::shared_ptr<brast::lvld::Wave> makeWave(int number, int monsterLevel = 0) {
        auto w = std::make_shared<brast::lvld::Wave>(number, monsterLevel);
        waves.push_back(w);
        return w;
    }

    void frame() {
        fakeClock->advance(1000.0 / 30);
        runtime.runFrame();
    }
    // Runs frames until the test holds or the frame budget is spent; true when it held.
    template <class Test>
    bool runUntil(Test test, int maxFrames) {
        for (int k = 0; k < maxFrames; ++k) {
            if (test()) return true;
            frame();
        }
        return test();
    }

    std::shared_ptr<platform::FakeClock> fakeClock = std::make_shared<platform::FakeClock>();
    platform::Runtime runtime{BattleScene::options(fakeClock)};
    std::shared_ptr<platform::Stage> stage = runtime.stagePtr();
    std::shared_ptr<platform::Sprite> game = std::make_shared<platform::Sprite>();
    std::shared_ptr<brast::lvld::MapContainer> map;
    std::shared_ptr<brast::lvld::sprites::SpritesLayer> layer;
    std::shared_ptr<brast::lvld::APlayer> player;
    std::shared_ptr<brast::lvld::ALvlD> clock;
    std::vector<std::shared_ptr<brast::lvld::Wave>> waves;
};
