/*
 * Translates typed ad calls into the general calls of Sdk, each with a command constant and,
 * except for the two totals, a position id. Commands go through Do and give nothing back, so their
 * outcome can reach a position only as a callback; questions and shows that can be refused go
 * through Is. No state is kept here: filters, flags and actions stay with the positions.
 */
#include "shell/sdk/ad/SdkAd.h"

#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkConst.h"

namespace sdk::ad {

void SdkAd::LoadAd(int position) { Sdk::Do(SdkConst::AD_LOAD_AD, position, false, ""); }
void SdkAd::LoadRewardAd(int position) {
  Sdk::Do(SdkConst::AD_LOAD_REWARD_AD, position, false, "");
}
// A null event is sent as "{}", so the payload is a JSON object either way.
void SdkAd::Load2ShowRewardAd(int position, const AdEvent* adEvent) {
  Sdk::Do(SdkConst::AD_LOAD_2_SHOW_REWARD, position, false, AdEvent::JsonOf(adEvent));
}
void SdkAd::Load2ShowBanner(int position, const std::string& stringJson) {
  Sdk::Do(SdkConst::AD_LOAD_2_SHOW_BANNER, position, false, stringJson);
}
void SdkAd::Load2ShowNative(int position, const std::string& stringJson) {
  Sdk::Do(SdkConst::AD_LOAD_2_SHOW_NATIVE, position, false, stringJson);
}
// AdPosition keeps the close action only when this returns true.
bool SdkAd::ShowOrLoadAd(int position, const AdEvent* adEvent) {
  return Sdk::Is(SdkConst::AD_SHOW_OR_LOAD_AD, position, AdEvent::JsonOf(adEvent));
}
bool SdkAd::ShowOpenAd(int position, const AdEvent* adEvent) {
  return Sdk::Is(SdkConst::AD_SHOW_OPEN_AD, position, AdEvent::JsonOf(adEvent));
}
// Needs an SdkAd object, unlike the functions that AdPosition calls by class name.
bool SdkAd::ShowAd(int position, const AdEvent* adEvent) const {
  return Sdk::Is(SdkConst::AD_SHOW_AD, position, AdEvent::JsonOf(adEvent));
}
bool SdkAd::ShowRewardAd(int position, const AdEvent* adEvent) {
  return Sdk::Is(SdkConst::AD_SHOW_REWARD_AD, position, AdEvent::JsonOf(adEvent));
}
// The bool carries the wanted state here; commands without an on or off state pass false.
void SdkAd::SetBannerVisible(int position, bool isVisible) {
  Sdk::Do(SdkConst::AD_BANNER_VISIBLE, position, isVisible, "");
}
void SdkAd::SetNativteVisible(int position, bool isVisible) {
  Sdk::Do(SdkConst::AD_NATIVE_VISIBLE, position, isVisible, "");
}
void SdkAd::UpdateNativeXyWh(int position, const std::string& stringJson) {
  Sdk::Do(SdkConst::AD_NATIVE_UPDATE_XY_WH, position, false, stringJson);
}
void SdkAd::CloseAd(int position, const std::string& stringJson) {
  Sdk::Do(SdkConst::AD_CLOSE_AD, position, false, stringJson);
}
bool SdkAd::HadCache(int position) { return Sdk::Is(SdkConst::AD_HAD_CACHE, position, ""); }
bool SdkAd::IsNativeAdFillView(int position) {
  return Sdk::Is(SdkConst::AD_NATIVE_AD_IS_FILL_VIEW, position, "");
}
void SdkAd::AdPageShow(int position, const AdEvent* adEvent) {
  Sdk::Do(SdkConst::AD_AD_PAGE_SHOW, position, false, AdEvent::JsonOf(adEvent));
}
void SdkAd::AdPageClick(int position, const AdEvent* adEvent) {
  Sdk::Do(SdkConst::AD_AD_PAGE_CLICK, position, false, AdEvent::JsonOf(adEvent));
}
// Takes no position, so the number cannot be asked for one position alone.
int SdkAd::GetFullAdTimes() { return Sdk::GetInt(SdkConst::AD_FULL_AD_TIMES, 0, ""); }
int SdkAd::GetRewardAdTimes() { return Sdk::GetInt(SdkConst::AD_REWARD_AD_TIMES, 0, ""); }

}  // namespace sdk::ad
