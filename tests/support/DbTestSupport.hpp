#pragma once
// Shared set-up of the save-layer tests and benchmark: a temporary storage folder, the schema
// script, a fixed device identifier, item kinds, and a listener on the global event bus.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/AItemRow.hpp"
#include "db/EncryptedSqlDatabase.hpp"
#include "db/GlobalSQLData.hpp"
#include "db/SaveContext.hpp"
#include "db/SlotEquipItem.hpp"
#include "db/SlotPlayer.hpp"
#include "db/SqlDatabase.hpp"
#include "platform/events/Listener.hpp"
#include "platform/runtime/StaticStates.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/GameConfig.hpp"
#include "tools/GlobalEventBus.hpp"

namespace dbtest {

inline constexpr const char* kDeviceId = "3f2a9c41d07b4e88a1c5f09e6b7d2c13";

inline std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

inline std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::uint8_t> schemaScript() {
    return bytesOf(readText(std::filesystem::path(GALDRUN_SOURCE_DIR) / "assets" / "localdb_schema.sql"));
}

// The tests' temporary folder (tests/support/TempDir.hpp) under its older name here.
using TempFolder = ::TempDir;

inline const char* kStaff = "com.quorl.brast.equip::EquipItemStaff";
inline const char* kBow = "com.quorl.brast.equip::EquipItemBow";
inline const char* kSword = "com.quorl.brast.equip::EquipItemSword";

inline void registerItemKinds() {
    for (auto [cls, kind] :
         {std::pair{kStaff, "Staff"}, std::pair{kBow, "Bow"}, std::pair{kSword, "Sword"}}) {
        std::string c = cls, k = kind;
        db::AItemRow::registerItemClass(c, [c, k] { return std::make_shared<db::SlotEquipItem>(c, k); });
    }
}

// A new item of the current player, registered with its equipment (without saving).
inline std::shared_ptr<db::SlotEquipItem> addItem(db::SlotPlayer& player, const std::string& cls,
                                                  const std::string& kind, const std::string& container,
                                                  std::int64_t level, std::int64_t quality,
                                                  std::int64_t pos) {
    auto item = std::make_shared<db::SlotEquipItem>(cls, kind);
    item->assignNewId();
    item->level = level;
    item->quality = quality;
    item->posInBag = pos;
    item->iconClassname = "com.quorl.brast.parseid.gui.IconItem_" + kind + "1";
    item->stats["dmgPct"] = 3 + level;
    item->stats["critPoints"] = quality;
    item->stats["rangePct"] = pos < 0 ? 0 : pos;
    item->setContainer(container);
    item->remakeNameKey();
    if (!player.equipment().registerItem(item, false)) return nullptr;
    if (player.equipment().isCharacter(container)) player.equipment().takePlace(container, *item);
    return item;
}

// Counts the events of one type on the global event bus while it lives.
class BusCounter {
  public:
    explicit BusCounter(std::string type) : type_(std::move(type)) {
        listener_ = platform::makeListener([this](platform::Event& e) {
            ++count;
            last = e.clone();
        });
        tools::GlobalEventBus::gI()->addEventListener(type_, listener_);
    }
    ~BusCounter() { tools::GlobalEventBus::gI()->removeEventListener(type_, listener_); }
    int count = 0;
    std::shared_ptr<platform::Event> last;

  private:
    std::string type_;
    platform::Listener listener_;
};

// The class-level state of the save layer, reset with all the others (platform::StaticStates): the
// open database first, then what was read from it.
inline const bool kSaveLayerResets = platform::StaticStates::add("db::SaveLayer", [] {
    db::EncryptedSqlDatabase::closeOwned();
    db::GlobalSQLData::destroyInstance();
    db::SaveContext::reset();
    db::AItemRow::resetForTests();
    db::SqlDatabase::clearRecoveryNotice();
});

// Resets every class-level state, so each test starts clean, with the fixed device identifier.
inline void resetSaveLayer() {
    (void)kSaveLayerResets;
    test_support::resetStaticState();
    db::EncryptedSqlDatabase::setDeviceIdSource([] { return std::string(kDeviceId); });
}

}  // namespace dbtest
