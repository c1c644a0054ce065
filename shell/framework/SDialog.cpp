/*
 * Builds the content of one dialog, brings it onto the root over its dimming layer, and takes both
 * away again. Content is set up first with input off; opening animates the panel in and then lets
 * touches through, and closing fades it out, the end of that fade disposing it. Clean-up can start
 * from a close or from the panel leaving the stage, so its steps tolerate being reached twice.
 * Derived classes supply the content and hooks, while the open flag decides whether an open or a
 * close does anything.
 */
#include "shell/framework/SDialog.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graph.h"
#include "engine/gui/Package.h"
#include "engine/gui/Root.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/LanguageMgr.h"
#include "shell/framework/LoadManager.h"
#include "shell/framework/SDialogManager.h"
#include "shell/framework/SPlayer.h"
#include "shell/framework/TWAction.h"
#include "shell/framework/tw.h"

namespace gui = engine::gui;

namespace {

// The dialogs' own animations: a widget's alpha or uniform scale to a value, or a wait.
class DialogTween final : public TWAction {
 public:
  using TWAction::ApplyTween;
  enum class What { Alpha, Scale, Wait };
  DialogTween(What what, float to, float duration, engine::Ease ease = engine::Ease::Linear)
      : TWAction(duration), what_(what), to_(to) {
    SetEase(ease);
  }

  // The getters and setters hold the widget by reference, so a tween must not run on after its
  // widget is gone. They capture nothing of the action itself.
  engine::TweenPtr ApplyTween(gui::Widget& w) override {
    engine::TweenPtr t;
    switch (what_) {
      case What::Alpha:
        t = engine::Tweens::To<float>([&w] { return w.alpha(); }, [&w](float a) { w.SetAlpha(a); },
                                      to_, _duration);
        break;
      case What::Scale:
        // Only x is read but both axes are written, so a widget scaled unevenly becomes uniform at
        // the first step.
        t = engine::Tweens::To<float>([&w] { return w.scale().x; },
                                      [&w](float s) {
                                        w.SetScale({s, s});
                                      },
                                      to_, _duration);
        break;
      case What::Wait:
        t = tw::EmptyTween(_duration);
        break;
    }
    engine::Tweens::BindTarget(*t, w);
    Configure(*t);
    return t;
  }
  // A plain object has no alpha or scale to animate, so it gets a wait of the same length.
  engine::TweenPtr ApplyTween(engine::Object& /*target*/) override {
    return tw::EmptyTween(_duration);
  }

 private:
  What what_;
  float to_;
};

// The action lives only for this call. That works because the tween's lambdas refer to the widget
// alone.
engine::TweenPtr Run(gui::Widget& target, DialogTween::What what, float to, float duration,
                     engine::Ease ease = engine::Ease::Linear) {
  DialogTween action(what, to, duration, ease);
  return tw::RunTween(target, action);
}

}  // namespace

// OnConstruct is called here and not from a constructor, where a derived class's override would
// not be reached yet.
void SDialog::Awake() {
  Panel::Awake();
  OnConstruct();
}

std::string SDialog::shortName() const {
  // Without a constant of its own: the class's name without its namespace.
  std::string name = engine::TypeName(typeid(*this));
  // For example, "shell::ShopDialog" becomes "ShopDialog"; a name without "::" stays whole.
  if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

// The event is made on first use, so Close can skip raising it when nobody has asked for it.
engine::Event<>& SDialog::onClose() {
  if (!_onClose) _onClose = std::make_unique<engine::Event<>>();
  return *_onClose;
}

SNameTree& SDialog::names() {
  if (!_names) _names = std::make_unique<SNameTree>(this);
  return *_names;
}

void SDialog::SetContentWith(const std::string& pkgName, const std::string& resName,
                             FixMode fixMode) {
  // The old content goes before the new is looked up. If creation fails, the dialog is left
  // without content and the content-dependent setup below is skipped.
  if (gui::Panel* old = _contentPane.get()) old->Dispose();
  _contentPane = {};
  if (!gui::Package::Has(pkgName)) LoadManager::AddUiPackage(pkgName);
  auto* content = dynamic_cast<gui::Panel*>(gui::Package::CreateObject(pkgName, resName));
  if (!content) return;
  _contentPane = engine::Ref<gui::Panel>(content);
  _contentUrl = gui::Package::GetItemURL(pkgName, resName);
  content->SetName(shortName());

  // The dialog takes the content's size before the size relation is added, so the two start out
  // equal and the later resize in Full mode carries the content along.
  SetSize(content->size());
  AddChild(*content);
  SetTouchable(false);
  SetFocusable(false);
  content->AddRelation(*this, gui::RelationType::Size);

  // A close button may sit inside the "frame" panel, directly in the content, in both or in
  // neither. A second Close does nothing, so handling both places is harmless.
  if (auto* frame = dynamic_cast<gui::Panel*>(content->GetChild("frame")))
    if (auto* close = dynamic_cast<gui::Button*>(frame->GetChild("closeButton")))
      close->onClick.Add([this](gui::EventContext&) { Close(); });
  if (auto* close = dynamic_cast<gui::Button*>(content->GetChild("closeButton")))
    close->onClick.Add([this](gui::EventContext&) { Close(); });

  content->SetOpaque(false);
  names().SetOwner(content);

  gui::Root& root = gui::Root::inst();
  if (fixMode == FixMode::Full) {
    SetSize(root.size());
    AddRelation(root, gui::RelationType::Size);
  } else {
    Center(true);
  }
  // The opening and closing animations scale about the pivot; the middle keeps the dialog centred
  // as it grows.
  SetPivot({0.5f, 0.5f}, false);
  LanguageMgr::Instance().AddObserver(content, false);
}

void SDialog::Open(const Args* args) {
  if (_isOpen) return;
  // The removal hook below always exists.
  if (Util::IsLog())
    engine::Log::Info(std::string("zqx 进入 Open: True ") + (args ? "True" : "False"));
  // Set before any hook or listener runs, so an Open called from one of them returns at once.
  _isOpen = true;
  onRemovedFromStage.Add([this] {
    RemovePlayerListener();
    RemoveModalLayer();
    OnExit();
  });
  // InitData is skipped for null and for empty arguments alike, so a dialog class can't count on
  // it for its defaults.
  if (args && !args->empty()) InitData(*args);
  // The layer joins the root before the dialog does, which puts it underneath.
  ShowModelLayer();
  gui::Root::inst().AddChild(*this);
  SetOpaque(false);
  SDialogManager::instance().OnDialogOpen(*this);
  OnInit();
  DoShowAnimation();
  OnEnter();
  InitTouchListener();
  if (Util::IsLog()) engine::Log::Info("zqx Open 结束");
}

void SDialog::DoShowAnimation() {
  // Here the content brings its own animation, and the dialog only waits 0.6 s before taking
  // touches.
  if (useContentAnimation()) {
    SetAlpha(1);
    engine::TweenPtr wait = Run(*this, DialogTween::What::Wait, 1, 0.6f);
    if (wait) wait->OnComplete([this] { OnShowAnimationFinish(); });
    return;
  }
  SetScale({0.7f, 0.7f});
  SetAlpha(0);
  // Both end in the same pass; the dialog opens up when the last of them has.
  auto left = std::make_shared<int>(2);
  auto done = [this, left] {
    if (--*left == 0) OnShowAnimationFinish();
  };
  if (engine::TweenPtr fade = Run(*this, DialogTween::What::Alpha, 1, 0.4f)) fade->OnComplete(done);
  if (engine::TweenPtr scale =
          Run(*this, DialogTween::What::Scale, 1, 0.4f, engine::Ease::OutBounce))
    scale->OnComplete(done);
}

void SDialog::OnShowAnimationFinish() {
  SetTouchable(true);
  SetFocusable(true);
}

// Only the fade leads to disposal, so a scale longer than closeFadeDur is cut short. An override
// must itself see to it that OnCloseAnimationFinish is reached.
void SDialog::DoHideAnimation() {
  Run(*this, DialogTween::What::Scale, 1.2f, closeScaleDur(), engine::Ease::InCirc);
  if (engine::TweenPtr fade = Run(*this, DialogTween::What::Alpha, 0, closeFadeDur()))
    fade->OnComplete([this] { OnCloseAnimationFinish(); });
}

void SDialog::OnCloseAnimationFinish() {
  if (!isDisposed()) Dispose();
}

void SDialog::ShowModelLayer() {
  if (_modalLayer) return;
  gui::Root& root = gui::Root::inst();
  auto* layer = gui::Widget::Create<gui::Graph>("DialogModalLayer");
  // The rectangle is solid black; how dark it looks comes from the widget's alpha alone.
  layer->DrawRect(root.width(), root.height(), 0, engine::Color::black(), engine::Color::black());
  layer->AddRelation(root, gui::RelationType::Size);
  root.AddChild(*layer);
  layer->SetAlpha(0);
  Run(*layer, DialogTween::What::Alpha, modalLayerAlpha(), 0.2f);
  layer->onTouchEnd.Add([this](gui::EventContext&) { OnTouchModalLayer(); });
  _modalLayer = engine::Ref<gui::Graph>(layer);
}

void SDialog::RemoveModalLayer() {
  gui::Graph* layer = _modalLayer.get();
  // Emptied first, so the second call, from Close or the stage hook, finds no layer. The fade's
  // handler captures the layer and not the dialog, which may be gone by then.
  _modalLayer = {};
  if (!layer) return;
  if (engine::TweenPtr fade = Run(*layer, DialogTween::What::Alpha, 0, 0.2f)) {
    fade->OnComplete([keep = engine::Ref<gui::Graph>(layer)] {
      if (gui::Graph* g = keep.get(); g && !g->isDisposed()) g->Dispose();
    });
  }
}

void SDialog::Close() {
  if (!_isOpen) return;
  // Cleared first, so a Close from within OnClose or a handler returns. The manager drops its
  // entry next, so a handler that opens this class through it gets a new dialog.
  _isOpen = false;
  SDialogManager::instance().OnDialogClose(*this);
  OnClose();
  if (_onClose) _onClose->Raise();
  DoHideAnimation();
  DisabledAllTouch(*this);
  RemoveModalLayer();
  RemovePlayerListener();
}

void SDialog::RemovePlayerListener() {
  if (_isRemovePlayerListener) return;
  _isRemovePlayerListener = true;
  SPlayer::RemoveAllListener(this);
}

void SDialog::DisabledAllTouch(gui::Widget& component) {
  // Children are switched off too because the end of an opening animation turns touch back on for
  // the dialog alone.
  component.SetTouchable(false);
  if (auto* panel = dynamic_cast<gui::Panel*>(&component))
    for (gui::Widget* child : panel->children()) DisabledAllTouch(*child);
}

gui::Widget* SDialog::AddButtonClick(const std::string& name, std::function<void()> callback,
                                     float clickInterval) {
  gui::Panel* content = _contentPane.get();
  // Without content the lookup yields null and ends in the same logged error as a wrong path.
  return AddButtonClick(content ? content->GetChildByPath(name) : nullptr, std::move(callback),
                        clickInterval);
}

gui::Widget* SDialog::AddButtonClick(gui::Widget* obj, std::function<void()> callback,
                                     float clickInterval) {
  if (!obj) {
    engine::Log::Error("Dialog:AddButtonClick could not found button:" + name() +
                       ", in:" + _contentUrl);
    return nullptr;
  }
  if (clickInterval <= 0) {
    obj->onClick.Add([cb = std::move(callback)](gui::EventContext&) {
      if (cb) cb();
    });
    return obj;
  }
  obj->onClick.Add([this, obj, clickInterval, cb = std::move(callback)](gui::EventContext&) {
    if (!_lastButtonClickTimes)
      _lastButtonClickTimes = std::make_unique<std::map<const gui::Widget*, float>>();
    const float now = engine::Time::time();
    // Times are kept per widget, so buttons don't block each other. With an interval of 0.5, a
    // click at 10.0 runs, one at 10.3 is dropped and one at 10.5 runs; dropped clicks don't extend
    // the wait.
    float& last = (*_lastButtonClickTimes)[obj];  // 0 the first time
    if (now - last < clickInterval) return;
    last = now;
    if (cb) cb();
  });
  return obj;
}
