#pragma once

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks on one timeline. Parts are added before the sequence starts (its first
// pass); a part must be a fresh tween (not started, not in another sequence). The sequence's
// own ease (Linear unless set) bends the whole timeline. Looping a sequence replays its parts;
// Incremental loops replay like Restart, and a yoyo's backward cycles run no part callbacks.
//
//   auto s = engine::Sequence::Create();
//   s->Append(a).Join(b).AppendInterval(0.1f).AppendCallback(done);
class Sequence final : public Tween {
 public:
  static SequencePtr Create();  // registered with the engine's TweenManager, playing

  // At the current end of the sequence.
  Sequence& Append(const TweenPtr& tween);
  // At the start time of the part added last (with the tween before it, not after it).
  Sequence& Join(const TweenPtr& tween);
  // At a time from the start of the sequence; later parts are not moved.
  Sequence& Insert(float atSeconds, const TweenPtr& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

  size_t partCount() const { return items_.size(); }

  Sequence();  // use Create()

 protected:
  void Startup() override;
  void Render(int64_t loop, double fraction, bool backwards, detail::TweenCalls* calls,
              double timeBase) override;
  double CycleDuration() const override;
  void ReleaseResources() override;
  const std::function<void()>* InsertedCallback(uint32_t index) const override;

 private:
  struct Item {
    TweenPtr tween;  // or a callback
    std::function<void()> callback;
    double at = 0;
  };
  bool CanAdd(const TweenPtr& tween, const char* what) const;
  void Add(double at, const TweenPtr& tween);
  double ComputeEnd() const;
  void RenderBack(double pos);

  std::vector<Item> items_;
  double end_ = 0;        // the time Append uses
  double lastStart_ = 0;  // the time Join uses
  double lastPos_ = -1;   // timeline position of the last render; -1 before the first
  int64_t lastLoop_ = -1;
};

}  // namespace engine
