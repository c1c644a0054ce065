#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "shell/sdk/ad/AdEvent.h"
#include "shell/sdk/ad/AdType.h"
#include "shell/sdk/ad/IAdFilter.h"
#include "shell/sdk/bridge/SdkAction.h"

namespace sdk::ad {

// One numbered ad position: its state, its filters and its listeners. The bridge's ad
// callbacks for this position (from any thread) are moved to the main thread and turned into
// listener events and the kind's operations; show, reward, click and close reach it only while
// a show is open (_canCallBack), loaded, expanded and collapsed always. Shows are counted per
// day under "Daily_Count_" + name (not flushed). A position registers its callback on creation
// and removes it when destroyed; steps queued for a destroyed position do nothing.
class AdPosition {
 public:
  static constexpr const char* Prefix = "Daily_Count_";
  using Filters = std::initializer_list<std::shared_ptr<IAdFilter>>;

  AdPosition(std::string name, int positionId);
  virtual ~AdPosition();
  AdPosition(const AdPosition&) = delete;
  AdPosition& operator=(const AdPosition&) = delete;

  const int PositionId;
  const std::string Name;

  void LoadAd();
  bool HadCache();
  AdPosition& AddAdFilter(Filters filters);
  const std::vector<std::shared_ptr<IAdFilter>>& AdFilters() const { return _adFilters; }
  // True in the base: only the kinds ask filters before a load.
  virtual bool CheckFilter4Load() { return true; }
  // The filters in order, stopping at the first refusal (later ones are not asked).
  bool CheckFilter4Show();
  // A show: counted for the day, then told to every filter.
  void OnFilterShow();
  void AddAdListener(const AdAction& l);
  void RemoveAdListener(const AdAction& l);
  void OnNewDay();
  void setCanCallBack(bool can) { _canCallBack = can; }
  bool canCallBack() const { return _canCallBack; }
  int dailyCount() const { return _dailyCount; }

  // "[" + kind + ",name:" + Name + ",pId:" + PositionId + "]"
  virtual std::string LogTag() const = 0;
  virtual void onAdLoaded() {}
  virtual void onAdFailed() {}
  virtual void onAdExpanded() {}
  virtual void onAdCollapsed() {}
  virtual void onAdVideoStarted() {}
  virtual void onAdVideoComplete() {}
  virtual void onAdShow() { OnFilterShow(); }
  virtual void onAdClicked() {}
  virtual void onAdClosed() {}
  virtual void onAdReward() {}

 protected:
  std::string Tag(const char* kind) const;
  // Only the vip filters must pass (banner, native and full-screen loads).
  bool CheckVipFilters();
  // A copy of the caller's event (or a new one) with Name under "ext_key1".
  AdEvent WithName(const AdEvent* adEvent) const;

  bool _canCallBack = false;

 private:
  struct Token {
    AdPosition* position;
  };
  void Dispatch(const std::string& key);
  void RaiseListeners(AdType type);

  std::string _key;
  std::vector<std::shared_ptr<IAdFilter>> _adFilters;
  bridge::SdkAction::OnAction _onAction;
  std::vector<AdAction> _adActions;
  int _dailyCount = 0;
  std::shared_ptr<Token> _token;
};

// A banner at the top or bottom with margins; loaded and shown as one request the first time.
class BannerAd final : public AdPosition {
 public:
  BannerAd(std::string name, int positionId, bool isTop);
  BannerAd& AddAdFilter(Filters filters) {
    AdPosition::AddAdFilter(filters);
    return *this;
  }
  std::string LogTag() const override { return Tag("BannerAd"); }
  bool CheckFilter4Load() override { return CheckVipFilters(); }
  void setMargin(int left, int top, int right, int bottom);
  bool PreShow();
  void SetVisible(bool visible, const AdEvent* adEvent = nullptr);
  bool HasVisible() const { return _hasVisible; }

 private:
  bool _hasLoading = false;
  bool _hasVisible = false;
  bool _isTop;
  int _marginLeft = 0, _marginRight = 0, _marginTop = 0, _marginBottom = 0;
};

// A native ad in a rectangle of the screen.
class NativeAd final : public AdPosition {
 public:
  NativeAd(std::string name, int positionId) : AdPosition(std::move(name), positionId) {}
  NativeAd& AddAdFilter(Filters filters) {
    AdPosition::AddAdFilter(filters);
    return *this;
  }
  std::string LogTag() const override { return Tag("NativeAd"); }
  bool CheckFilter4Load() override { return CheckVipFilters(); }
  void updateXyWh(int x, int y, int w, int h);
  void updataXyWh();
  bool PreShow();
  void SetVisible(bool visible);
  void Load2Show(const AdEvent* adEvent = nullptr);
  void CloseAd();
  bool IsFillView();
  bool HasVisible() const { return _hasVisible; }

 private:
  bool _hasVisible = false;
  int _x = 0, _y = 0, _w = 0, _h = 0;
  bool _change = true;
};

// A rewarded video: the reward action runs on the reward callback, the fail action on a
// failure; both are forgotten after either.
class RewardAd final : public AdPosition {
 public:
  using Action = std::function<void()>;
  RewardAd(std::string name, int positionId) : AdPosition(std::move(name), positionId) {}
  RewardAd& AddAdFilter(Filters filters) {
    AdPosition::AddAdFilter(filters);
    return *this;
  }
  std::string LogTag() const override { return Tag("RewardAd"); }
  bool IsCanShow() { return CheckFilter4Show(); }
  void PreShow(const AdEvent* adEvent = nullptr);
  void LoadRewardAd();
  void ShowRewardAd(Action rewardAction, Action failAction, const AdEvent* adEvent = nullptr);
  void Load2ShowRewardAd(Action rewardAction, Action failAction, const AdEvent* adEvent = nullptr);
  void onAdReward() override;
  void onAdFailed() override;
  bool hasActions() const { return static_cast<bool>(_rewardAction || _failAction); }
  static int GetRewardAdTimes();

 private:
  bool _hasPerShow = false;
  Action _rewardAction, _failAction;
};

// A full-screen ad; the close action runs when it closes.
class FullAd final : public AdPosition {
 public:
  using Action = std::function<void()>;
  FullAd(std::string name, int positionId) : AdPosition(std::move(name), positionId) {}
  FullAd& AddAdFilter(Filters filters) {
    AdPosition::AddAdFilter(filters);
    return *this;
  }
  std::string LogTag() const override { return Tag("FullAd"); }
  bool CheckFilter4Load() override { return CheckVipFilters(); }
  bool PreShow(const AdEvent* adEvent = nullptr);
  bool CheckShow(Action closeAction, const AdEvent* adEvent = nullptr);
  void onAdClosed() override;
  static int GetFullAdTimes();

 private:
  Action _closeAction;
};

// An app-open ad: shown only after a PreShow that its filters let load.
class OpenAd final : public AdPosition {
 public:
  using Action = std::function<void()>;
  OpenAd(std::string name, int positionId) : AdPosition(std::move(name), positionId) {}
  OpenAd& AddAdFilter(Filters filters) {
    AdPosition::AddAdFilter(filters);
    return *this;
  }
  std::string LogTag() const override { return Tag("OpenAd"); }
  bool CheckFilter4Load() override { return CheckFilter4Show(); }
  bool PreShow();
  bool CheckShow(Action closeAction, const AdEvent* adEvent = nullptr);
  void onAdClosed() override;

 private:
  bool _hasLoadOpen = false;
  Action _closeAction;
};

}  // namespace sdk::ad
