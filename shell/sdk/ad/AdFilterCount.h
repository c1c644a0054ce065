#pragma once

#include <string>

#include "shell/sdk/ad/IAdFilter.h"

namespace sdk::ad {

// Before the first show every request may show; after a show the next intervalCount requests
// are refused, then requests may show again. The count of refusals since the last show is
// stored under "AdFilter_Count__" + name (-1 or none: never shown). An A/B value under abKey,
// when named, replaces the interval.
class AdFilterCount final : public IAdFilter {
 public:
  static constexpr const char* Prefix = "AdFilter_Count_";

  AdFilterCount(std::string name, std::string abKey, int defaultIntervalCount,
                bool needResetEverDay);

  bool Filter(AdPosition& ad) override;
  void OnShow(AdPosition& ad) override;
  std::string GetRecordKey() const override { return _key; }
  void Reset() override;

 private:
  std::string _key;
  std::string _abKey;
  int _intervalCount;
  bool _needResetEverDay;
};

}  // namespace sdk::ad
