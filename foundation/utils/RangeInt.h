#pragma once

// A pair of integer bounds.
struct RangeInt {
  int Min = 0;
  int Max = 0;
};
