#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brast::rules {

// The state one battle keeps of each class that has some, by type: made on first use, destroyed with
// the battle (the last made first). The battle itself (lvld::Battle) is this store with its clock, map
// and host; the store lives here so that the tables the battle reads (prices, skills, balance values)
// keep their per-battle values in it too.
//
// One battle runs at a time: the one whose code runs now (Scope). The classes' "current" accessors read
// the running battle's parts; nothing else holds their state.
class BattleParts : public std::enable_shared_from_this<BattleParts> {
  public:
    virtual ~BattleParts();
    BattleParts(const BattleParts&) = delete;
    BattleParts& operator=(const BattleParts&) = delete;

    // The battle whose code runs now; none outside every battle.
    static BattleParts* running();

    // Makes a battle the running one while it lives; then the one before runs again (if it still
    // exists and nothing else was made running meanwhile).
    class Scope {
      public:
        explicit Scope(BattleParts& battle);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        BattleParts* battle_;
        BattleParts* previous_;
        std::weak_ptr<const BattleParts*> previousAlive_;
    };

    // The battle's number, unique in the process.
    std::uint64_t serial() const { return serial_; }
    // A listener group name of the running battle: the base with the battle's number, so that one
    // battle's clean-up of its group leaves another battle's listeners alone (the base alone outside
    // every battle).
    static std::string groupOfRunning(std::string_view base);
    // The same name for this battle.
    std::string group(std::string_view base) const;

    // The battle's own state of type T.
    template <class T>
    T& part() {
        const std::size_t i = partIndex<T>();
        if (i >= parts_.size()) parts_.resize(i + 1);
        if (!parts_[i]) {
            auto made = std::make_shared<T>();
            parts_[i] = made;
            made_.push_back(i);
        }
        return *static_cast<T*>(parts_[i].get());
    }

    // The running battle's state of type T; none when no battle runs.
    template <class T>
    static T* runningPart() {
        BattleParts* b = running();
        return b ? &b->part<T>() : nullptr;
    }

    // The same, or a blank T when no battle runs (what is written to it then is lost at the next call).
    template <class T>
    static T& runningPartOrBlank() {
        if (BattleParts* b = running()) return b->part<T>();
        // Never destroyed: a class-level reset may run from a static's destructor at exit, after the
        // thread's own objects are gone.
        thread_local T* const blank = new T();
        *blank = T();
        return *blank;
    }

  protected:
    BattleParts();

  private:
    static std::size_t nextPartIndex();
    template <class T>
    static std::size_t partIndex() {
        static const std::size_t index = nextPartIndex();
        return index;
    }

    std::uint64_t serial_;
    std::vector<std::shared_ptr<void>> parts_;
    std::vector<std::size_t> made_;
    // Lives as long as the battle: a scope that comes back to it checks it still exists.
    std::shared_ptr<const BattleParts*> alive_;
};

}  // namespace brast::rules
