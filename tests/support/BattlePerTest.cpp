// Linked into every test program: each test runs in a battle of its own, made before it starts and
// destroyed when it ends, so nothing of one test's battle (its clock, map, sprites layer, sprite
// numbers, waves ...) reaches the next. A map being played that a test makes runs its own battle on top.
#include "brast/lvld/Battle.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class BattlePerTest : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        battle_ = brast::lvld::Battle::make();
        scope_.emplace(*battle_);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        scope_.reset();
        battle_.reset();
    }

  private:
    std::shared_ptr<brast::lvld::Battle> battle_;
    std::optional<brast::lvld::Battle::Scope> scope_;
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new BattlePerTest);
    return true;
}();

}  // namespace
