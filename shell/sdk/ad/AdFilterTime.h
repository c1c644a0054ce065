#pragma once

#include <cstdint>
#include <string>

#include "shell/sdk/ad/IAdFilter.h"

namespace sdk::ad {

// A show may follow the last one only after defaultTimeInterval seconds (on the device clock,
// either way: a clock set back counts its distance too). The last show's time is stored under
// "AdFilter_Time__" + name as milliseconds since 1970 in decimal text, "0" for never; a text that
// is not a number reads as "0", with a warning, and the next show writes a good one. An A/B
// value under abKey, when named, replaces the interval.
class AdFilterTime final : public IAdFilter {
 public:
  static constexpr const char* Prefix = "AdFilter_Time_";

  AdFilterTime(std::string name, std::string abKey, int defaultTimeInterval, bool needResetEverDay);

  bool Filter(AdPosition& ad) override;
  void OnShow(AdPosition& ad) override;
  std::string GetRecordKey() const override { return _key; }
  void Reset() override;

 private:
  int64_t LastShow() const;

  std::string _key;
  std::string _abKey;
  int _intervalTime;
  bool _needResetEverDay;
};

}  // namespace sdk::ad
