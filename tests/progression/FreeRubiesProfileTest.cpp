/*
 * Checks that loading a free-rubies record from JSON text changes just the members the text gives,
 * and that text which is not JSON reports failure and leaves the record alone.
 */
#include <gtest/gtest.h>

#include "foundation/utils/DateTime.h"
#include "progression/FreeRubiesProfile.h"

namespace {

TEST(FreeRubiesProfile, AMemberTheTextLacksKeepsItsValue) {
  const DateTime start = *DateTime::FromCivil(2026, 12, 26, 8, 0, 0, 0, DateTimeKind::Utc);
  struct Case {
    const char* text;
    bool clean;
    bool consumed;
    const char* date;
  };
  // clang-format off
  const Case cases[] = {
      {"{}",                                                      true,  false, "2026-12-26T08:00:00.0000000Z"},
      {R"({"c":true})",                                           true,  true,  "2026-12-26T08:00:00.0000000Z"},
      {R"({"c":null,"cd":null})",                                 true,  false, "2026-12-26T08:00:00.0000000Z"},
      {R"({"cd":{"ss":"2024-05-01T10:00:00.0000000Z"}})",         true,  false, "2024-05-01T10:00:00.0000000Z"},
      {R"({"c":true,"cd":{"ss":"2024-05-01T10:00:00.0000000Z"}})", true, true,  "2024-05-01T10:00:00.0000000Z"},
      {"not json",                                                false, false, "2026-12-26T08:00:00.0000000Z"},
  };
  // clang-format on
  for (const Case& c : cases) {
    FreeRubiesProfile record;
    // A preset date, not the default one, shows whether Load() kept the old value or reset it.
    record.ConsumedDate.Time = start;
    // The result tells whether the text could be read, not whether anything changed: "{}" and null
    // members give true and alter nothing.
    EXPECT_EQ(record.Load(c.text), c.clean) << c.text;
    EXPECT_EQ(record.Consumed, c.consumed) << c.text;
    EXPECT_EQ(record.ConsumedDate.Time.ToRoundTripString(), c.date) << c.text;
  }
}

}  // namespace
