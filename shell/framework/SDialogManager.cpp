/*
 * Keeps the register of open dialogs and derives from it whether the player loop runs. Dialogs
 * report their opening and closing here, and listeners are told after the loop and hide list have
 * been updated. While the register is empty, the per-frame step counts idle time and starts queued
 * openers.
 */
#include "shell/framework/SDialogManager.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "shell/framework/HideGo.h"

namespace {
struct SDialogManagerSlot {
  std::unique_ptr<SDialogManager> manager = std::make_unique<SDialogManager>();
};
}  // namespace

SDialogManager::SDialogManager() : _update([] { SDialogManager::instance().Update(); }) {
  SPlayer::AddUpdate(_update);
}

SDialogManager& SDialogManager::instance() {
  return *engine::RunState<SDialogManagerSlot>().manager;
}

void SDialogManager::OnDialogOpen(SDialog& dialog) {
  // OpenDialog registers a dialog before opening it, so it already counts here and the loop stops.
  SPlayer::SetIsRunning(!hasAnyDialog());
  if (HideGo* hide = HideGo::Instance()) hide->Hide();
  const SDialog& d = dialog;
  _listener.EmitEvent(EventType::OnDialogOpen, std::type_index(typeid(d)));
}

void SDialogManager::OnDialogClose(SDialog& dialog) {
  // Only the registered dialog of that name: a spinner of the same class opened by hand is not.
  if (auto it = _dialogs.find(dialog.shortName());
      it != _dialogs.end() && (it->second.get() == &dialog || !it->second))
    _dialogs.erase(it);
  // Must follow the erase: closing the last dialog gives a count of 0 and restarts the loop, while
  // one still open keeps it stopped.
  SPlayer::SetIsRunning(!hasAnyDialog());
  if (HideGo* hide = HideGo::Instance(); hide && !hasAnyDialog()) hide->Show();
  const SDialog& d = dialog;
  _listener.EmitEvent(EventType::OnDialogClose, std::type_index(typeid(d)));
}

void SDialogManager::CloseAllDialog() {
  if (_dialogs.empty()) return;
  // Each Close erases from the register, which would break a loop over the map itself.
  std::vector<engine::Ref<SDialog>> open;
  for (const auto& [key, dialog] : _dialogs) open.push_back(dialog);
  for (const engine::Ref<SDialog>& dialog : open)
    if (SDialog* d = dialog.get()) d->Close();
}

void SDialogManager::Clear() {
  _dialogs.clear();
  _waitCreateDialogList.clear();
}

void SDialogManager::AddDialogToWaitList(std::function<void()> opener) {
  _waitCreateDialogList.push_back(std::move(opener));
  _emptyDialogDuration = 0;
}

void SDialogManager::InsertDialogToWaitList(std::function<void()> opener, int index) {
  // Out-of-range positions are pulled in: with two waiting, -3 inserts at 0 and 9 at the end.
  const size_t at =
      std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, _waitCreateDialogList.size());
  _waitCreateDialogList.insert(_waitCreateDialogList.begin() + static_cast<std::ptrdiff_t>(at),
                               std::move(opener));
  _emptyDialogDuration = 0;
}

void SDialogManager::CheckDialogWaitList() {
  if (hasAnyDialog() || _waitCreateDialogList.empty()) return;
  // Taken off the list before it runs, since an opener may itself queue or insert others.
  std::function<void()> opener = std::move(_waitCreateDialogList.front());
  _waitCreateDialogList.erase(_waitCreateDialogList.begin());
  if (opener) opener();
}

void SDialogManager::Update() {
  if (!hasAnyDialog()) {
    _emptyDialogDuration += engine::Time::deltaTime();
    if (_emptyDialogDuration >= 1.0f && !_waitCreateDialogList.empty()) CheckDialogWaitList();
  }
  // Checked again because the opener above may just have opened a dialog.
  if (hasAnyDialog()) _emptyDialogDuration = 0;
}
