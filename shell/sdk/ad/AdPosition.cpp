/*
 * Turns bridge callbacks into events of one position, and callers' requests into SdkAd commands. A
 * callback is matched by position id, queued to the main thread and sorted out by Dispatch, which
 * raises the listeners and then runs the kind's own operation. A show opens _canCallBack; a
 * failure, a close or hiding the view shuts it. Filters hear of a show only when its event comes
 * back, so a request that never leads to one does not restart their intervals.
 */
#include "shell/sdk/ad/AdPosition.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkConst.h"
#include "shell/sdk/SdkLog.h"
#include "shell/sdk/ad/AdFilterVip.h"
#include "shell/sdk/ad/SdkAd.h"
#include "shell/sdk/utils/MainThreadQueue.h"

namespace sdk::ad {
namespace {

// Ignores case. Sizes are compared first, so std::equal cannot read past the constant; the casts
// are needed because std::tolower is undefined for negative char values.
bool Is(const std::string& key, const char* constant) {
  const std::string_view c(constant);
  return key.size() == c.size() &&
         std::equal(key.begin(), key.end(), c.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

// _key is built from the member Name, because the parameter has been moved from by then.
AdPosition::AdPosition(std::string name, int positionId)
    : PositionId(positionId),
      Name(std::move(name)),
      _key(std::string(Prefix) + Name),
      _token(std::make_shared<Token>(Token{this})) {
  _dailyCount = PlayerPrefsMgr::GetInt(_key, 0);
  // The bridge may call back on any thread: the queue must exist on the main thread first.
  utils::MainThreadQueue::Current();
  // The callback holds a weak reference, so it neither keeps the token alive nor reaches a
  // destroyed position. Destruction belongs on the main thread, where Dispatch runs: the token
  // does not keep the position itself alive.
  std::weak_ptr<Token> weak = _token;
  const int id = PositionId;
  _onAction = bridge::SdkAction::OnAction(
      [weak, id](const std::string& key, int intValue, const std::string& /*strValue*/) {
        // The int carries the position id; events of other positions are dropped before they take
        // a place in the queue.
        if (intValue != id) return;
        utils::MainThreadQueue::QueueOnMainThread([weak, key] {
          if (auto token = weak.lock()) token->position->Dispatch(key);
        });
      });
  Sdk::addAction(_onAction);
}

AdPosition::~AdPosition() {
  Sdk::removeAction(_onAction);
  _token.reset();
}

std::string AdPosition::Tag(const char* kind) const {
  return std::string("[") + kind + ",name:" + Name + ",pId:" + std::to_string(PositionId) + "]";
}

void AdPosition::LoadAd() { SdkAd::LoadAd(PositionId); }
bool AdPosition::HadCache() { return SdkAd::HadCache(PositionId); }

AdPosition& AdPosition::AddAdFilter(Filters filters) {
  for (const auto& f : filters)
    if (f) _adFilters.push_back(f);
  return *this;
}

// Asking is not free of effects: the count and first-no-show filters store a new count when asked.
// Each call therefore uses up a check, and a filter placed behind one that refuses does not count
// that request.
bool AdPosition::CheckFilter4Show() {
  for (const auto& f : _adFilters)
    if (!f->Filter(*this)) return false;
  return true;
}

// Picks the vip filters by type, so a load leaves the counters of the others untouched.
bool AdPosition::CheckVipFilters() {
  for (const auto& f : _adFilters)
    if (dynamic_cast<AdFilterVip*>(f.get()) && !f->Filter(*this)) return false;
  return true;
}

void AdPosition::OnFilterShow() {
  ++_dailyCount;
  PlayerPrefsMgr::SetInt(_key, _dailyCount);
  for (const auto& f : _adFilters) f->OnShow(*this);
}

void AdPosition::OnNewDay() {
  _dailyCount = 0;
  PlayerPrefsMgr::SetInt(_key, _dailyCount);
  for (const auto& f : _adFilters) f->Reset();
}

void AdPosition::AddAdListener(const AdAction& l) { _adActions.push_back(l); }

void AdPosition::RemoveAdListener(const AdAction& l) {
  // Removes one entry per call; a listener added twice still gets events after one removal.
  auto it = std::find(_adActions.begin(), _adActions.end(), l);
  if (it != _adActions.end()) _adActions.erase(it);
}

void AdPosition::RaiseListeners(AdType type) {
  // A copy: a listener may add or remove listeners.
  const std::vector<AdAction> listeners = _adActions;
  // A listener removed during this round is still called in it, and one added waits for the next
  // event.
  for (const AdAction& l : listeners)
    if (l) l(PositionId, type);
}

// Listeners run before the kind's operation. A reward leaves the show open so that the close after
// it still gets through: show, reward and close all pass, and a second close is dropped. A failed
// load with no show open is dropped too.
void AdPosition::Dispatch(const std::string& key) {
  if (Is(key, SdkConst::AD_ON_AD_LOADED)) {
    onAdLoaded();
  } else if (Is(key, SdkConst::AD_ON_AD_FAILED)) {
    if (!_canCallBack) return;
    RaiseListeners(AdType::AdFail);
    onAdFailed();
    _canCallBack = false;
  } else if (Is(key, SdkConst::AD_ON_AD_EXPANDED)) {
    onAdExpanded();
  } else if (Is(key, SdkConst::AD_ON_AD_COLLAPSED)) {
    onAdCollapsed();
  } else if (Is(key, SdkConst::AD_ON_AD_VIDEO_STARTED)) {
    if (_canCallBack) onAdVideoStarted();
  } else if (Is(key, SdkConst::AD_ON_AD_VIDEO_COMPLETE)) {
    if (_canCallBack) onAdVideoComplete();
  } else if (Is(key, SdkConst::AD_ON_AD_SHOW)) {
    if (!_canCallBack) return;
    RaiseListeners(AdType::AdShow);
    onAdShow();
  } else if (Is(key, SdkConst::AD_ON_AD_CLICKED)) {
    if (!_canCallBack) return;
    RaiseListeners(AdType::AdClick);
    onAdClicked();
  } else if (Is(key, SdkConst::AD_ON_AD_CLOSED)) {
    if (!_canCallBack) return;
    RaiseListeners(AdType::AdClose);
    onAdClosed();
    _canCallBack = false;
  } else if (Is(key, SdkConst::AD_ON_AD_REWARD_VERIFY)) {
    if (!_canCallBack) return;
    RaiseListeners(AdType::AdReward);
    onAdReward();
  }
}

AdEvent AdPosition::WithName(const AdEvent* adEvent) const {
  AdEvent event = adEvent ? *adEvent : AdEvent();
  // Throws std::invalid_argument when the caller's event already holds this key, for instance
  // after Put1.
  event.Put(AdEvent::ExtKey1, Name);
  return event;
}

// --- banner ----------------------------------------------------------------------------------

BannerAd::BannerAd(std::string name, int positionId, bool isTop)
    : AdPosition(std::move(name), positionId), _isTop(isTop) {}

void BannerAd::setMargin(int left, int top, int right, int bottom) {
  _marginLeft = left;
  _marginTop = top;
  _marginRight = right;
  _marginBottom = bottom;
}

bool BannerAd::PreShow() {
  const bool allowed = CheckFilter4Load();
  if (allowed) SdkAd::LoadAd(PositionId);
  return allowed;
}

void BannerAd::SetVisible(bool visible, const AdEvent* adEvent) {
  if (visible == _hasVisible) {
    SdkLog::Log(LogTag(), "visible:", visible, ",hasVisible:", _hasVisible);
    return;
  }
  if (visible) {
    // A refusal leaves _hasVisible false, so a later call asks the filters again.
    if (!CheckFilter4Show()) return;
    _hasVisible = true;
    const AdEvent event = WithName(adEvent);
    // Margins and event travel with the first accepted show only, since _hasLoading stays true
    // from then on; setMargin has to come before it.
    if (!_hasLoading) {
      nlohmann::ordered_json json;
      json["isTop"] = _isTop;
      json["marginLeft"] = _marginLeft;
      json["marginRight"] = _marginRight;
      json["marginTop"] = _marginTop;
      json["marginBottom"] = _marginBottom;
      // Parsed back so that the event is nested as an object, not as a quoted string.
      json["event"] = nlohmann::ordered_json::parse(event.ToJson());
      _canCallBack = true;
      SdkAd::Load2ShowBanner(PositionId, json.dump());
    }
    _hasLoading = true;
    _canCallBack = true;
    SdkAd::SetBannerVisible(PositionId, true);
    return;
  }
  SdkLog::Log(LogTag(), "SetBannerVisible: false");
  SdkAd::SetBannerVisible(PositionId, false);
  _hasVisible = false;
  _canCallBack = false;
}

// --- native ----------------------------------------------------------------------------------

void NativeAd::updateXyWh(int x, int y, int w, int h) {
  // Setting the same rectangle twice sends it once: the second call finds no difference.
  _change = x != _x || y != _y || w != _w || h != _h;
  _x = x;
  _y = y;
  _w = w;
  _h = h;
  updataXyWh();
}

void NativeAd::updataXyWh() {
  // The flag starts true, so a first show without an earlier updateXyWh sends the zero rectangle.
  if (!_change) return;
  _change = false;
  nlohmann::ordered_json json;
  json["x"] = _x;
  json["y"] = _y;
  json["w"] = _w;
  json["h"] = _h;
  SdkAd::UpdateNativeXyWh(PositionId, json.dump());
}

bool NativeAd::PreShow() {
  const bool allowed = CheckFilter4Load();
  if (allowed) SdkAd::LoadAd(PositionId);
  return allowed;
}

void NativeAd::SetVisible(bool visible) {
  if (visible == _hasVisible) {
    SdkLog::Log(LogTag(), "visible:", visible, ",hasVisible:", _hasVisible);
    return;
  }
  if (visible) {
    if (!CheckFilter4Show()) return;
    _hasVisible = true;
    _canCallBack = true;
    SdkAd::SetNativteVisible(PositionId, true);
    updataXyWh();
    return;
  }
  SdkLog::Log(LogTag(), "SetNativteVisible: false");
  SdkAd::SetNativteVisible(PositionId, false);
  _hasVisible = false;
  _canCallBack = false;
}

void NativeAd::Load2Show(const AdEvent* adEvent) {
  SdkAd::Load2ShowNative(PositionId, WithName(adEvent).ToJson());
  SetVisible(true);
}

void NativeAd::CloseAd() { SdkAd::CloseAd(PositionId, ""); }
bool NativeAd::IsFillView() { return SdkAd::IsNativeAdFillView(PositionId); }

// --- rewarded --------------------------------------------------------------------------------

void RewardAd::PreShow(const AdEvent* adEvent) {
  const AdEvent event = WithName(adEvent);
  SdkAd::AdPageShow(PositionId, &event);
  // Pairs one page click with one PreShow: the next show request reports the click and clears the
  // flag, and further ones report none.
  _hasPerShow = true;
  SdkAd::LoadRewardAd(PositionId);
}

void RewardAd::LoadRewardAd() { SdkAd::LoadRewardAd(PositionId); }

// The filters are not asked here; a caller that wants their answer calls IsCanShow first.
void RewardAd::ShowRewardAd(Action rewardAction, Action failAction, const AdEvent* adEvent) {
  const AdEvent event = WithName(adEvent);
  if (_hasPerShow) SdkAd::AdPageClick(PositionId, &event);
  _hasPerShow = false;
  _canCallBack = true;
  if (SdkAd::ShowRewardAd(PositionId, &event)) {
    _rewardAction = std::move(rewardAction);
    _failAction = std::move(failAction);
  } else {
    _canCallBack = false;
  }
}

void RewardAd::Load2ShowRewardAd(Action rewardAction, Action failAction, const AdEvent* adEvent) {
  const AdEvent event = WithName(adEvent);
  if (_hasPerShow) SdkAd::AdPageClick(PositionId, &event);
  _hasPerShow = false;
  // This request returns no result, so its outcome arrives only through Dispatch; actions and flag
  // are set before it goes out.
  _rewardAction = std::move(rewardAction);
  _failAction = std::move(failAction);
  _canCallBack = true;
  SdkAd::Load2ShowRewardAd(PositionId, &event);
}

void RewardAd::onAdReward() {
  // Both members are cleared before the action runs, so it may start another show and the actions
  // set by that show survive. A moved-from std::function has an unspecified value, hence the
  // explicit nullptr.
  Action reward = std::move(_rewardAction);
  _rewardAction = nullptr;
  _failAction = nullptr;
  if (reward) reward();
}

void RewardAd::onAdFailed() {
  Action fail = std::move(_failAction);
  _rewardAction = nullptr;
  _failAction = nullptr;
  if (fail) fail();
}

int RewardAd::GetRewardAdTimes() { return SdkAd::GetRewardAdTimes(); }

// --- full-screen -----------------------------------------------------------------------------

bool FullAd::PreShow(const AdEvent* adEvent) {
  const AdEvent event = WithName(adEvent);
  SdkAd::AdPageShow(PositionId, &event);
  const bool allowed = CheckFilter4Load();
  if (allowed) SdkAd::LoadAd(PositionId);
  return allowed;
}

// On false, from a filter or from the bridge, closeAction is neither kept nor run, so the caller
// must carry on by itself.
bool FullAd::CheckShow(Action closeAction, const AdEvent* adEvent) {
  if (CheckFilter4Show()) {
    const AdEvent event = WithName(adEvent);
    _canCallBack = true;
    if (SdkAd::ShowOrLoadAd(PositionId, &event)) {
      _closeAction = std::move(closeAction);
      return true;
    }
  }
  _canCallBack = false;
  return false;
}

void FullAd::onAdClosed() {
  Action close = std::move(_closeAction);
  _closeAction = nullptr;
  if (close) close();
}

int FullAd::GetFullAdTimes() { return SdkAd::GetFullAdTimes(); }

// --- app-open --------------------------------------------------------------------------------

bool OpenAd::PreShow() {
  // The show filters are asked here, at load time, and CheckShow relies on the stored answer.
  // Asking again there would advance the counting filters twice for one ad.
  _hasLoadOpen = CheckFilter4Show();
  if (_hasLoadOpen) SdkAd::LoadAd(PositionId);
  return _hasLoadOpen;
}

bool OpenAd::CheckShow(Action closeAction, const AdEvent* adEvent) {
  if (!_hasLoadOpen) {
    _canCallBack = false;
    return false;
  }
  const AdEvent event = WithName(adEvent);
  _canCallBack = true;
  if (SdkAd::ShowOpenAd(PositionId, &event)) {
    _closeAction = std::move(closeAction);
    return true;
  }
  _canCallBack = false;
  return false;
}

void OpenAd::onAdClosed() {
  // Taken out before it runs, so a close action that opens a new show does not lose the new one's
  // action.
  Action close = std::move(_closeAction);
  _closeAction = nullptr;
  if (close) close();
}

}  // namespace sdk::ad
