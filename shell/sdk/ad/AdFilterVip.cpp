/*
 * Refuses requests while the supplied check returns true; without a check, they all pass.
 */
#include "shell/sdk/ad/AdFilterVip.h"

#include "shell/sdk/SdkLog.h"
#include "shell/sdk/ad/AdPosition.h"

namespace sdk::ad {

bool AdFilterVip::Filter(AdPosition& ad) {
  if (_isVip && _isVip()) {
    SdkLog::Log(ad.LogTag(), "is VIP,cannot LoadAd/Show");
    return false;
  }
  return true;
}

}  // namespace sdk::ad
