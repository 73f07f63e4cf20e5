#pragma once
// A purchase paid in axes as one transaction: the axes are taken and the goods given, then the axes
// row and the chosen parts of the slot are written together. A short balance changes nothing; a save
// that fails puts the axes back, takes the goods back and tells the player ("_DB_SAVE_FAILED"), so
// the balance, the goods and the stored slot always agree and the balance never goes below 0.
#include <cstdint>
#include <functional>

namespace brast::gui {

class AxesPurchase {
  public:
    struct Parts {
        bool slotRow = false;
        bool items = false;
        bool skills = false;
    };
    enum class Result { Done, ShortBalance, SaveFailed };

    AxesPurchase() = delete;

    // `give` applies the goods to the player in memory; `takeBack` undoes exactly that.
    static Result pay(std::int64_t price, Parts parts, const std::function<void()>& give,
                      const std::function<void()>& takeBack);
    // Axes earned (an advert seen): added and saved, or left as they were when the save fails.
    static bool earn(std::int64_t amount);
    // The balance shared by the three slots (0 without a database).
    static std::int64_t balance();
};

}  // namespace brast::gui
