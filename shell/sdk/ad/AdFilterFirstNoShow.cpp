/*
 * Refuses early requests by counting checks, not shows: Filter stores the new count before it
 * decides, and OnShow changes nothing. Reset starts the count again, if the filter was built to do
 * so.
 */
#include "shell/sdk/ad/AdFilterFirstNoShow.h"

#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/sdk/SdkAb.h"
#include "shell/sdk/SdkLog.h"
#include "shell/sdk/ad/AdPosition.h"

namespace sdk::ad {

AdFilterFirstNoShow::AdFilterFirstNoShow(std::string name, std::string abKey,
                                         int defaultNoShowTimes, bool needResetEverDay)
    : _key(std::string(Prefix) + "_" + name),
      _abKey(std::move(abKey)),
      _firstNoShowTimes(defaultNoShowTimes),
      _needResetEverDay(needResetEverDay) {}

bool AdFilterFirstNoShow::Filter(AdPosition& ad) {
  if (!_abKey.empty()) _firstNoShowTimes = SdkAb::GetAbIntValue(_abKey, _firstNoShowTimes);
  const int hadCheckTimes = PlayerPrefsMgr::GetInt(_key, 0);
  // Counted even when the target is 0 or less, so checks made then still weigh in if an A/B value
  // later raises the target.
  PlayerPrefsMgr::SetInt(_key, hadCheckTimes + 1);
  PlayerPrefsMgr::Save();
  if (_firstNoShowTimes <= 0) {
    SdkLog::Log(ad.LogTag(), "---AdFilterFirstNoShow:YES", "---target:0");
    return true;
  }
  // With a target of 2, stored counts 0 and 1 give 1 and 2, refused; 2 gives 3, allowed.
  const bool allow = hadCheckTimes + 1 > _firstNoShowTimes;
  SdkLog::Log(ad.LogTag(), "---AdFilterFirstNoShow:", allow ? "YES" : "NO",
              "---hadCheckTimes:" + std::to_string(hadCheckTimes), "---target:", _firstNoShowTimes);
  return allow;
}

void AdFilterFirstNoShow::Reset() {
  if (!_needResetEverDay) return;
  PlayerPrefsMgr::SetInt(_key, 0);
  PlayerPrefsMgr::Save();
}

}  // namespace sdk::ad
