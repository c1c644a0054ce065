/*
 * Checks that number separators follow the process locale, and that a format set by hand lasts no
 * longer than the Engine it was set under.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/DeviceFacts.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(DeviceFacts, TheCLocaleWritesNeutralSeparators) {
  testing_support::ScopedEnv all("LC_ALL", "C");
  EXPECT_EQ((NumberFormat{".", ","}), DeviceFacts::ReadProcessLocale())
      << "the C locale has no group separator: the neutral one stands in";
  testing_support::ScopedEnv unknown("LC_ALL", "xx_NOWHERE.UTF-8");
  EXPECT_EQ((NumberFormat{".", ","}), DeviceFacts::ReadProcessLocale()) << "a locale not made";
}

TEST(DeviceFacts, ASetFormatHoldsForTheRunAndANewRunReadsTheLocaleAgain) {
  testing_support::ScopedEnv all("LC_ALL", "C");
  {
    Engine e;
    DeviceFacts::SetNumberFormat({",", "."});
    EXPECT_EQ((NumberFormat{",", "."}), DeviceFacts::numberFormat());
  }
  // The first Engine ended with its block, so the {",", "."} set there must be gone and LC_ALL
  // decides again.
  Engine e;
  EXPECT_EQ((NumberFormat{".", ","}), DeviceFacts::numberFormat());
}

}  // namespace
}  // namespace engine
