#pragma once

#include <string>
#include <vector>

// The international calling codes the phone tabs offer, without a plus sign, in ascending
// numeric order. The phone number sent is the shown code followed directly by the typed number.
class CountryAreCode final {
 public:
  static const std::vector<std::string>& List();
};
