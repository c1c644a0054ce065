#pragma once

#include <string>

#include "shell/sdk/ad/IAdFilter.h"

namespace sdk::ad {

// The first firstNoShowTimes checks are refused; every check is counted under
// "AdFilter_First__" + name. An A/B value under abKey, when named, replaces the number.
class AdFilterFirstNoShow final : public IAdFilter {
 public:
  static constexpr const char* Prefix = "AdFilter_First_";

  AdFilterFirstNoShow(std::string name, std::string abKey, int defaultNoShowTimes,
                      bool needResetEverDay);

  bool Filter(AdPosition& ad) override;
  void OnShow(AdPosition& /*ad*/) override {}
  std::string GetRecordKey() const override { return _key; }
  void Reset() override;

 private:
  std::string _key;
  std::string _abKey;
  int _firstNoShowTimes;
  bool _needResetEverDay;
};

}  // namespace sdk::ad
