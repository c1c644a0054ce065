#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/sdk/AnyValue.h"
#include "shell/sdk/SdkObject.h"
#include "shell/sdk/bridge/CallbackList.h"
#include "shell/sdk/bridge/SdkAction.h"

namespace sdk::bridge::android {

// The callback object the native counterpart reports to: it implements the native interface named
// in the activity's description, and hands each incoming call to the callbacks registered for its
// kind. Incoming calls run on the native caller's thread; the callbacks move their work to the main
// thread themselves.
class AndroidCall final : public SdkObject {
 public:
  // A new callback object implementing the interface; it is also the one Get answers from then on.
  static std::shared_ptr<AndroidCall> Create(const std::string& interfaceName);
  static std::shared_ptr<AndroidCall> Get();

  // A native call of the interface's method (matched ignoring case). Answers the value for the
  // native side (none for on, do and set), or nothing for a method that is none of the interface's,
  // which the runtime handles itself. Arguments that do not read log an error and answer the
  // kind's empty answer; an empty key answers it without a message.
  std::optional<AnyValue> Invoke(const std::string& methodName, const std::vector<AnyValue>& args);

  void addAction(const SdkAction::OnAction& cb) { on_.Add(cb); }
  void removeAction(const SdkAction::OnAction& cb) { on_.Remove(cb); }
  void addAction(const SdkAction::DoAction& cb) { do_.Add(cb); }
  void removeAction(const SdkAction::DoAction& cb) { do_.Remove(cb); }
  void addAction(const SdkAction::IsAction& cb) { is_.Add(cb); }
  void removeAction(const SdkAction::IsAction& cb) { is_.Remove(cb); }
  void addAction(const SdkAction::JumpAction& cb) { jump_.Add(cb); }
  void removeAction(const SdkAction::JumpAction& cb) { jump_.Remove(cb); }
  void addAction(const SdkAction::SetAction& cb) { set_.Add(cb); }
  void removeAction(const SdkAction::SetAction& cb) { set_.Remove(cb); }
  void addAction(const SdkAction::GetIntAction& cb) { getInt_.Add(cb); }
  void removeAction(const SdkAction::GetIntAction& cb) { getInt_.Remove(cb); }
  void addAction(const SdkAction::GetStringAction& cb) { getString_.Add(cb); }
  void removeAction(const SdkAction::GetStringAction& cb) { getString_.Remove(cb); }
  void addAction(const SdkAction::GetLongAction& cb) { getLong_.Add(cb); }
  void removeAction(const SdkAction::GetLongAction& cb) { getLong_.Remove(cb); }
  void addAction(const SdkAction::GetFloatAction& cb) { getFloat_.Add(cb); }
  void removeAction(const SdkAction::GetFloatAction& cb) { getFloat_.Remove(cb); }
  void addAction(const SdkAction::GetDoubleAction& cb) { getDouble_.Add(cb); }
  void removeAction(const SdkAction::GetDoubleAction& cb) { getDouble_.Remove(cb); }
  void addAction(const SdkAction::GetObjectAction& cb) { getObject_.Add(cb); }
  void removeAction(const SdkAction::GetObjectAction& cb) { getObject_.Remove(cb); }

  std::string ToString() const override { return "AndroidCall"; }

  static void ResetForTest();

 private:
  CallbackList<SdkAction::OnAction> on_;
  CallbackList<SdkAction::DoAction> do_;
  CallbackList<SdkAction::IsAction> is_;
  CallbackList<SdkAction::JumpAction> jump_;
  CallbackList<SdkAction::SetAction> set_;
  CallbackList<SdkAction::GetIntAction> getInt_;
  CallbackList<SdkAction::GetStringAction> getString_;
  CallbackList<SdkAction::GetLongAction> getLong_;
  CallbackList<SdkAction::GetFloatAction> getFloat_;
  CallbackList<SdkAction::GetDoubleAction> getDouble_;
  CallbackList<SdkAction::GetObjectAction> getObject_;
};

}  // namespace sdk::bridge::android
