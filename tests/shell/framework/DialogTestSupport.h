#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/framework/SDialogX.h"

// The dialogs' fixture package: "Box" (400 x 300) with a "frame" holding a "closeButton" and an
// "okButton".
inline std::optional<std::string> DialogTestPackage(const std::string& name) {
  std::ifstream in(std::string(RB_FIXTURES_DIR) + "/shell/" + name + ".json");
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What the test dialogs did, in order.
inline std::vector<std::string>& DialogTrace() {
  static std::vector<std::string> trace;
  return trace;
}

// A dialog on the fixture's "Box" that writes its steps into the trace under its name. Its OK
// button counts at most one click per half second.
template <class Self>
class TracingDialog : public SDialogX<Self> {
 public:
  int okClicks = 0;

 protected:
  using Args = SDialog::Args;
  void Add(const std::string& what) {
    DialogTrace().push_back(std::string(Self::kShortName) + "." + what);
  }
  void OnConstruct() override {
    this->SetContentWith("DialogTest", "Box", SDialog::FixMode::Center);
  }
  void InitData(const Args& args) override {
    Add("data:" + SDialog::TryGetArgs<std::string>(&args, 0, ""));
  }
  void OnInit() override { Add("init"); }
  void OnEnter() override { Add("enter"); }
  void OnExit() override { Add("exit"); }
  void OnClose() override { Add("close"); }
  void InitTouchListener() override {
    Add("touch");
    this->AddButtonClick(
        "okButton", [this] { ++okClicks; }, 0.5f);
  }
};

class TestDialog final : public TracingDialog<TestDialog> {
 public:
  static constexpr const char* kShortName = "TestDialog";
};

class OtherDialog final : public TracingDialog<OtherDialog> {
 public:
  static constexpr const char* kShortName = "OtherDialog";
};

// Opened by hand, not through the manager (as the request spinner is).
class HandDialog final : public TracingDialog<HandDialog> {
 public:
  static constexpr const char* kShortName = "HandDialog";
};

// As large as the UI root, following it.
class FullDialog final : public TracingDialog<FullDialog> {
 public:
  static constexpr const char* kShortName = "FullDialog";

 protected:
  void OnConstruct() override { SetContentWith("DialogTest", "Box", SDialog::FixMode::Full); }
};
