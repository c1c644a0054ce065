/*
 * Compares the device clock with the stored time of the last show. OnShow writes that time, Filter
 * only reads it, and so repeated requests do not push the next show further away.
 */
#include "shell/sdk/ad/AdFilterTime.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/Util.h"
#include "shell/sdk/SdkAb.h"
#include "shell/sdk/SdkLog.h"
#include "shell/sdk/ad/AdPosition.h"

namespace sdk::ad {

AdFilterTime::AdFilterTime(std::string name, std::string abKey, int defaultTimeInterval,
                           bool needResetEverDay)
    : _key(std::string(Prefix) + "_" + name),
      _abKey(std::move(abKey)),
      _intervalTime(defaultTimeInterval),
      _needResetEverDay(needResetEverDay) {}

int64_t AdFilterTime::LastShow() const {
  const std::string text = PlayerPrefsMgr::GetString(_key, "0");
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must use up the whole text: "12x" yields 12 but stops early, so it is rejected, as are
  // an empty text and a number beyond 64 bits.
  if (error != std::errc() || end != text.data() + text.size()) {
    engine::Log::Warning("Failed to read '" + _key + "': not a number; counted as never shown");
    return 0;
  }
  return value;
}

bool AdFilterTime::Filter(AdPosition& ad) {
  if (!_abKey.empty()) _intervalTime = SdkAb::GetAbIntValue(_abKey, _intervalTime);
  const int64_t last = LastShow();
  if (_intervalTime <= 0) {
    SdkLog::Log(ad.LogTag(), "---AdFilterTime:YES", "---target:0");
    return true;
  }
  const int64_t now = Util::localTimeStampMill();
  // With "0" stored, this is the whole time since 1970, which exceeds ordinary intervals, so a
  // first request passes.
  const int64_t elapsed = now >= last ? now - last : last - now;
  // Widened before the multiplication, since an int would overflow above 2147483 seconds. With an
  // interval of 30, 29999 ms is refused and 30000 ms is allowed.
  const bool allow =
      static_cast<float>(static_cast<int64_t>(_intervalTime) * 1000) <= static_cast<float>(elapsed);
  SdkLog::Log(ad.LogTag(), "---AdFilterTime:", allow ? "YES" : "NO",
              "---hasTime:", std::to_string(elapsed / 1000) + "'s", "---target：",
              std::to_string(_intervalTime) + "'s");
  return allow;
}

void AdFilterTime::OnShow(AdPosition& ad) {
  SdkLog::Log(ad.LogTag(), "AdFilterTime:,OnShow()");
  PlayerPrefsMgr::SetString(_key, std::to_string(Util::localTimeStampMill()));
  PlayerPrefsMgr::Save();
}

void AdFilterTime::Reset() {
  if (!_needResetEverDay) return;
  PlayerPrefsMgr::SetString(_key, "0");
  PlayerPrefsMgr::Save();
}

}  // namespace sdk::ad
