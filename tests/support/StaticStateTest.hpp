#pragma once
// A fixture whose tests start and end with every class-level state reset (StaticStateReset.hpp).
// Derived fixtures that override SetUp or TearDown call the base's first (SetUp) or last (TearDown).
#include <gtest/gtest.h>

#include "tests/support/StaticStateReset.hpp"

namespace test_support {

class StaticStateTest : public ::testing::Test {
  protected:
    void SetUp() override { resetStaticState(); }
    void TearDown() override { resetStaticState(); }
};

}  // namespace test_support
