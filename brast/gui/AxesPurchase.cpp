/*
 * Changes the axes balance in memory first and writes it afterwards, so a failed or throwing write
 * is answered by putting the earlier balance back. Spending also runs the caller's goods callback
 * before the write and its reverse on failure. Both directions refuse to act when there is no
 * GlobalSQLData.
 */
#include "brast/gui/AxesPurchase.hpp"

#include "brast/gui/PopupError.hpp"
#include "db/ASaveSlotSQL.hpp"
#include "db/GlobalSQLData.hpp"

namespace brast::gui {

std::int64_t AxesPurchase::balance() {
    auto* data = db::GlobalSQLData::gI();
    return data ? data->axes() : 0;
}

AxesPurchase::Result AxesPurchase::pay(std::int64_t price, Parts parts, const std::function<void()>& give,
                                       const std::function<void()>& takeBack) {
    auto* data = db::GlobalSQLData::gI();
    // A missing database is reported as ShortBalance too. A price equal to the balance passes and
    // leaves 0.
    if (!data || price < 0 || data->axes() < price) return Result::ShortBalance;
    const std::int64_t before = data->axes();
    data->setAxes(before - price);
    if (give) give();
    bool saved = false;
    auto undo = [&] {
        // Restores the remembered value instead of adding the price, which also reverts any axes
        // that `give` changed.
        data->setAxes(before);
        if (takeBack) takeBack();
    };
    try {
        saved = data->save(true, parts.slotRow, parts.items, parts.skills);
    } catch (...) {
        // A developer build stops on a failed save: memory is put back first.
        undo();
        throw;
    }
    if (saved) return Result::Done;
    undo();
    PopupError::showKey(db::ASaveSlotSQL::SAVE_FAILED_KEY);
    return Result::SaveFailed;
}

bool AxesPurchase::earn(std::int64_t amount) {
    auto* data = db::GlobalSQLData::gI();
    if (!data || amount <= 0) return false;
    const std::int64_t before = data->axes();
    data->setAxes(before + amount);
    bool saved = false;
    try {
        saved = data->save(true, false, false, false);
    } catch (...) {
        data->setAxes(before);
        throw;
    }
    if (saved) return true;
    data->setAxes(before);
    PopupError::showKey(db::ASaveSlotSQL::SAVE_FAILED_KEY);
    return false;
}

}  // namespace brast::gui
