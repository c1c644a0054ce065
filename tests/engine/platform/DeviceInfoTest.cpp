/*
 * Checks that the model and system names come from the machine unless set, and that set names end
 * with their Engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/DeviceInfo.h"

namespace engine {
namespace {

TEST(DeviceInfo, TheMachineNamesAModelAndASystem) {
  Engine e;
  // The names differ from machine to machine, so the test can ask only that they are not empty.
  EXPECT_FALSE(DeviceInfo::model().empty());
  EXPECT_FALSE(DeviceInfo::operatingSystemName().empty());
  EXPECT_EQ(DeviceInfo::ReadModel(), DeviceInfo::model()) << "unset, the run reads the machine";
}

TEST(DeviceInfo, SetFactsHoldForTheRunAndANewRunReadsTheMachineAgain) {
  {
    Engine e;
    DeviceInfo::SetModel("Pixel 7");
    DeviceInfo::SetOperatingSystemName("Android OS 14");
    EXPECT_EQ("Pixel 7", DeviceInfo::model());
    EXPECT_EQ("Android OS 14", DeviceInfo::operatingSystemName());
  }
  Engine e;
  EXPECT_EQ(DeviceInfo::ReadModel(), DeviceInfo::model());
  EXPECT_EQ(DeviceInfo::ReadOperatingSystemName(), DeviceInfo::operatingSystemName());
}

}  // namespace
}  // namespace engine
