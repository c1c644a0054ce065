#pragma once

#include <string>

#include "shell/sdk/ad/AdEvent.h"

namespace sdk::ad {

// Each ad request as one bridge call (Sdk::Do, Is or GetInt) with its action key. "event" is
// the event's JSON text, "{}" when none is given.
class SdkAd final {
 public:
  static void LoadAd(int position);
  static void LoadRewardAd(int position);
  static void Load2ShowRewardAd(int position, const AdEvent* adEvent);
  static void Load2ShowBanner(int position, const std::string& stringJson);
  static void Load2ShowNative(int position, const std::string& stringJson);
  static bool ShowOrLoadAd(int position, const AdEvent* adEvent);
  static bool ShowOpenAd(int position, const AdEvent* adEvent);
  bool ShowAd(int position, const AdEvent* adEvent) const;
  static bool ShowRewardAd(int position, const AdEvent* adEvent);
  static void SetBannerVisible(int position, bool isVisible);
  static void SetNativteVisible(int position, bool isVisible);
  static void UpdateNativeXyWh(int position, const std::string& stringJson);
  static void CloseAd(int position, const std::string& stringJson);
  static bool HadCache(int position);
  static bool IsNativeAdFillView(int position);
  static void AdPageShow(int position, const AdEvent* adEvent);
  static void AdPageClick(int position, const AdEvent* adEvent);
  static int GetFullAdTimes();
  static int GetRewardAdTimes();
};

}  // namespace sdk::ad
