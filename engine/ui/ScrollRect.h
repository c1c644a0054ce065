#pragma once

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// A vertical scroll view: dragging moves the content (a child of the viewport) up and down,
// clamped so the content's top never comes below the viewport's top and, when the content is
// taller, its bottom never above the viewport's bottom. The viewport clips what it shows (it
// gets a RectMask). Without a viewport the scroll rect's own object is the viewport.
class ScrollRect final : public UiBehaviour {
 public:
  Event<float> onValueChanged;  // verticalNormalizedPosition after a move

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);

  // 1 at the top, 0 at the bottom (1 when the content fits).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

  void Awake() override;

 private:
  // The range of content anchoredPosition.y that keeps it clamped.
  bool Range(float& lowY, float& highY) const;
  void MoveTo(float y);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vec2 dragStartContent_;
};

// A horizontal pager: the pages are the children of its content, each as wide and tall as the
// page view; a drag moves the content and a release snaps to the nearest page, animated on
// unscaled time. onPageChanged(i) when the current page changes (live while dragging, and when
// a snap or GoToPage heads for another page); onChangeEnded(i) once a snap settles.
class PageView final : public UiBehaviour, public LayoutController {
 public:
  Event<int> onPageChanged;
  Event<int> onChangeEnded;

  RectTransform* content() const { return content_.get(); }
  // Puts the object under the content as the last page.
  void AddPage(Object& page);
  int pageCount() const;
  int currentPage() const { return current_; }

  // Animated move to page i (clamped).
  void GoToPage(int page);
  void NextPage() { GoToPage(current_ + 1); }
  void PreviousPage() { GoToPage(current_ - 1); }
  // Jumps at once, with the page events.
  void JumpToPage(int page);
  // Where the view starts, without events; applies at its first layout.
  void SetStartingPage(int page) {
    startingPage_ = page;
    started_ = false;
    gameObject().NotifyChanged();
  }
  float snapDuration() const { return snapDuration_; }
  void SetSnapDuration(float seconds) { snapDuration_ = seconds; }
  bool isMoving() const { return animating_ || dragging_; }

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void LayoutChildren() override;

  void Awake() override;
  void Update() override;

 private:
  float PageWidth() const;
  float ContentX() const;
  void SetContentX(float x);
  void SetCurrent(int page);
  void StartSnap(int page);

  Ref<RectTransform> content_;
  int current_ = 0;
  int target_ = 0;
  int startingPage_ = 0;
  bool started_ = false;
  bool dragging_ = false;
  bool animating_ = false;
  float dragStartX_ = 0;
  float snapFrom_ = 0;
  float snapTime_ = 0;
  float snapDuration_ = 0.25f;
};

}  // namespace engine
