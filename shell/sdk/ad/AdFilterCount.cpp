/*
 * Spaces out shows with one stored number: OnShow sets it to 0, a refusal in Filter adds one, and
 * once it reaches the interval Filter lets requests pass without touching it.
 */
#include "shell/sdk/ad/AdFilterCount.h"

#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/sdk/SdkAb.h"
#include "shell/sdk/SdkLog.h"
#include "shell/sdk/ad/AdPosition.h"

namespace sdk::ad {

AdFilterCount::AdFilterCount(std::string name, std::string abKey, int defaultIntervalCount,
                             bool needResetEverDay)
    : _key(std::string(Prefix) + "_" + name),
      _abKey(std::move(abKey)),
      _intervalCount(defaultIntervalCount),
      _needResetEverDay(needResetEverDay) {}

bool AdFilterCount::Filter(AdPosition& ad) {
  // The result overwrites the field, so the constructor's number is the fallback of the first
  // lookup only.
  if (!_abKey.empty()) _intervalCount = SdkAb::GetAbIntValue(_abKey, _intervalCount);
  if (_intervalCount <= 0) {
    SdkLog::Log(ad.LogTag(), "---AdFilterCount:YES", "---target:0");
    return true;
  }
  const int hasCount = PlayerPrefsMgr::GetInt(_key, -1);
  if (hasCount == -1) {
    SdkLog::Log(ad.LogTag(), "---AdFilterCount:", "YES(Never)", "---target:", _intervalCount);
    return true;
  }
  SdkLog::Log(ad.LogTag(), "---AdFilterCount:", hasCount < _intervalCount ? "NO" : "YES",
              "---hasCount:" + std::to_string(hasCount), "---target:", _intervalCount);
  // With an interval of 2, the requests after a show find 0 and 1 and are refused; the third finds
  // 2 and passes, as do later ones until OnShow.
  if (hasCount >= _intervalCount) return true;
  PlayerPrefsMgr::SetInt(_key, hasCount + 1);
  PlayerPrefsMgr::Save();
  return false;
}

void AdFilterCount::OnShow(AdPosition& ad) {
  SdkLog::Log(ad.LogTag(), "AdFilterCount:OnShow()");
  PlayerPrefsMgr::SetInt(_key, 0);
  PlayerPrefsMgr::Save();
}

void AdFilterCount::Reset() {
  if (!_needResetEverDay) return;
  PlayerPrefsMgr::SetInt(_key, -1);
  PlayerPrefsMgr::Save();
}

}  // namespace sdk::ad
