/*
 * Turns the developer's tools on under one engine and checks that the next engine starts with them
 * off.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "screens/DebugTools.h"

namespace {

TEST(DebugTools, OffByDefaultAndOnOnlyForTheRunThatTurnedThemOn) {
  {
    engine::Engine e;
    EXPECT_FALSE(DebugTools::Enabled());
    DebugTools::SetEnabled(true);
    EXPECT_TRUE(DebugTools::Enabled());
  }
  engine::Engine e;
  EXPECT_FALSE(DebugTools::Enabled()) << "a new run starts with the tools off";
}

}  // namespace
