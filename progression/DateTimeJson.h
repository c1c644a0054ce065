#pragma once

#include "foundation/utils/DateTime.h"

// A date of the saved profile. It is written as {"ss": Time's round-trip text (seven fractional
// digits and the kind mark)} and read back with the kind the text states; a text that does not
// read leaves Time as it was. A new one holds the smallest date, kind unstated.
struct DateTimeJson {
  DateTime Time;
};
