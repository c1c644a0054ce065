/*
 * Shared helpers for the engine tests: each Probe turns the engine's hook calls into "id.Hook"
 * strings and appends them to a Recorder. Several probes can share one Recorder, which makes the
 * order between components visible.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"

// Records hook calls of a component in one shared list.
struct Recorder {
  std::vector<std::string> calls;
  bool Has(const std::string& c) const {
    for (const auto& x : calls)
      if (x == c) return true;
    return false;
  }
  int Count(const std::string& c) const {
    int n = 0;
    for (const auto& x : calls)
      if (x == c) ++n;
    return n;
  }
};

class Probe : public engine::Component {
 public:
  explicit Probe(Recorder& r, std::string id = "p") : r_(r), id_(std::move(id)) {}
  void Awake() override { r_.calls.push_back(id_ + ".Awake"); }
  void OnEnable() override { r_.calls.push_back(id_ + ".OnEnable"); }
  void Start() override { r_.calls.push_back(id_ + ".Start"); }
  // Logs before calling onUpdate, so the callback already finds this frame's Update in the list.
  void Update() override {
    r_.calls.push_back(id_ + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { r_.calls.push_back(id_ + ".LateUpdate"); }
  void OnDisable() override { r_.calls.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { r_.calls.push_back(id_ + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { r_.calls.push_back(id_ + (p ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { r_.calls.push_back(id_ + ".Quit"); }
  std::function<void()> onUpdate;

 private:
  // Not owned: the Recorder has to outlive the probe, whose OnDestroy still writes to it.
  Recorder& r_;
  std::string id_;
};
