#pragma once

#include <functional>
#include <string>

#include "shell/sdk/ad/IAdFilter.h"

namespace sdk::ad {

// No ad, loaded or shown, while the player is a VIP.
class AdFilterVip final : public IAdFilter {
 public:
  using VipAction = std::function<bool()>;
  explicit AdFilterVip(VipAction isVip) : _isVip(std::move(isVip)) {}

  bool Filter(AdPosition& ad) override;
  void OnShow(AdPosition& /*ad*/) override {}
  std::string GetRecordKey() const override { return "vip"; }
  void Reset() override {}

 private:
  VipAction _isVip;
};

}  // namespace sdk::ad
