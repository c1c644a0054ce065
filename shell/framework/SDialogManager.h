#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/Widget.h"
#include "shell/framework/ISRemoveAbleContainer.h"
#include "shell/framework/SDialog.h"
#include "shell/framework/SLockList.h"
#include "shell/framework/SPlayer.h"

// Opens the shell's dialogs by class, at most one open dialog per class (keyed by the class's
// short name, T::kShortName), and ties them to the framework: while any dialog it opened is open
// the player loop does not run, the hide list is hidden, and listeners hear of each opening and
// closing. A dialog opened with its own Open (the request spinner) is announced and hides the
// hide list, but neither counts as open nor stops the loop.
//
// Its wait list holds deferred openers: one runs, at most one per frame, once no dialog has been
// open for 1 s of game time and at least 1 s after it was queued; an opener that opens nothing
// lets the next one run on the next frame. One per run; it steps through the loop's per-frame
// callbacks.
class SDialogManager final {
 public:
  enum class EventType { OnDialogOpen = 0, OnDialogClose = 1 };
  using DialogCallback = std::function<void(std::type_index)>;

  class Listener final : public ISRemoveAbleContainer {
   public:
    void OnDialogOpen(const void* objKey, DialogCallback callback) {
      _items.Add(objKey, EventType::OnDialogOpen, std::move(callback));
    }
    void OnDialogClose(const void* objKey, DialogCallback callback) {
      _items.Add(objKey, EventType::OnDialogClose, std::move(callback));
    }
    void Remove(const void* objKey) override { _items.Remove(objKey); }
    // Every callback of the kind, in registration order, with the dialog's class.
    void EmitEvent(EventType eventType, std::type_index dialogType) {
      _items.Call(eventType, [dialogType](const DialogCallback& callback) {
        if (callback) callback(dialogType);
      });
    }

   private:
    SLockList<EventType, DialogCallback> _items;
  };

  SDialogManager();
  SDialogManager(const SDialogManager&) = delete;
  SDialogManager& operator=(const SDialogManager&) = delete;

  static SDialogManager& instance();
  static Listener& listener() { return instance()._listener; }

  size_t dialogCount() const { return _dialogs.size(); }
  bool hasAnyDialog() const { return dialogCount() > 0; }

  template <class T>
  T* OpenDialog(const SDialog::Args* args = nullptr);
  template <class T>
  T* GetDialog() const;
  template <class T>
  bool HasDialog() const {
    return _dialogs.count(std::string_view(T::kShortName)) != 0;
  }
  template <class T>
  void CloseDialog() {
    if (T* dialog = GetDialog<T>(); dialog && dialog->isOpen()) dialog->Close();
  }

  // Called by the dialogs themselves.
  void OnDialogOpen(SDialog& dialog);
  void OnDialogClose(SDialog& dialog);

  // Closes every open dialog, in the order of a snapshot taken first.
  void CloseAllDialog();
  // Forgets every dialog and opener, closing nothing.
  void Clear();
  void AddDialogToWaitList(std::function<void()> opener);
  void InsertDialogToWaitList(std::function<void()> opener, int index);
  void CheckDialogWaitList();
  size_t waitCount() const { return _waitCreateDialogList.size(); }
  float emptyDialogDuration() const { return _emptyDialogDuration; }

  // The per-frame step: the wait list.
  void Update();

 private:
  std::map<std::string, engine::Ref<SDialog>, std::less<>> _dialogs;
  std::vector<std::function<void()>> _waitCreateDialogList;
  float _emptyDialogDuration = 0;
  Listener _listener;
  SPlayer::UpdateCallback _update;
};

template <class T>
T* SDialogManager::OpenDialog(const SDialog::Args* args) {
  static_assert(std::is_base_of_v<SDialog, T>, "OpenDialog opens dialogs");
  const std::string key = T::kShortName;
  T* dialog = nullptr;
  if (auto it = _dialogs.find(key); it != _dialogs.end() && it->second)
    dialog = static_cast<T*>(it->second.get());
  if (!dialog) {
    dialog = engine::gui::Widget::Create<T>(key);
    _dialogs[key] = engine::Ref<SDialog>(dialog);
  }
  dialog->Open(args);
  return dialog;
}

template <class T>
T* SDialogManager::GetDialog() const {
  auto it = _dialogs.find(std::string_view(T::kShortName));
  return it == _dialogs.end() ? nullptr : static_cast<T*>(it->second.get());
}
