// A slot with a full bag (20 items) and three fully dressed characters (12 items): loaded from an
// encrypted database in a temporary folder into the human player's equipment (rows checked, items
// made, worn and placed, characters recomputed) and saved back. Counter equip_load_ms: one load
// and one save, in milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "db/GlobalSQLDataLocal.hpp"
#include "platform/runtime/Random.hpp"
#include "tests/support/DbTestSupport.hpp"

namespace {

using brast::equip::AEquipItem;
using brast::equip::EquipSlot;

struct EquipBench {
    TempDir dir;
    std::shared_ptr<brast::game::HumanPlayer> player;

    EquipBench() {
        dbtest::resetSaveLayer();
        db::EncryptedSqlDatabase::openDatabase(dir / db::SqlDatabase::kFileName, dbtest::schemaScript());
        db::GlobalSQLDataLocal::create().init();
        player = std::make_shared<brast::game::HumanPlayer>();
        db::SaveContext::setCurrentSlot(0);
        db::SaveContext::setCurrentPlayer(player.get());
        db::GlobalSQLData::gI()->slots()[0]->load();
        platform::Random random(42);
        auto& e = *player->equipment();
        // Worn items first: a full bag refuses any further item.
        for (const char* c : {"Archer", "Footman", "Mage"}) {
            auto* character = e.character(c);
            for (EquipSlot s :
                 {EquipSlot::Head, EquipSlot::Chest, EquipSlot::Feet, character->weaponSlot()}) {
                auto item = AEquipItem::make(s);
                item->create(30, 4, random);
                item->setContainer(c);
                e.addItem(item, false, false);
            }
        }
        for (int i = 0; i < 20; ++i) {
            auto item = AEquipItem::make(brast::equip::EquipSlots::ALL[static_cast<std::size_t>(i % 6)]);
            item->create(1 + i, i % 6, random);
            e.addItem(item, true, false);
        }
        if (e.items().size() != 32 || e.bagCount() != 20 ||
            !db::GlobalSQLData::gI()->save(false, true, true, true))
            throw std::runtime_error("bench set-up failed");
    }
    ~EquipBench() {
        player->destroy();
        dbtest::resetSaveLayer();
    }
};

void BM_EquipLoad(benchmark::State& state) {
    EquipBench b;
    auto& e = *b.player->equipment();
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        e.clear();
        db::GlobalSQLData::gI()->slots()[0]->load();
        if (e.items().size() != 32 || e.mage().weapon() == nullptr)
            state.SkipWithError("items missing after load");
        if (!db::GlobalSQLData::gI()->save(false, false, true, false)) state.SkipWithError("save failed");
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["equip_load_ms"] = benchmark::Counter(totalMs / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EquipLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
