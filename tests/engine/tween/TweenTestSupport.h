#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

// An engine stepped at a fixed 60 fps.
class TweenWorld : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::HeadlessDriver driver{engine, 1.0 / 60.0};

  engine::TweenManager& manager() { return engine.Service<engine::TweenManager>(); }
};

// A float that tweens read and write.
struct Box {
  float value = 0;
  engine::TweenPtr To(float end, float duration) {
    return engine::Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end,
                                     duration);
  }
};

// Callback names in the order they ran.
struct CallLog {
  std::vector<std::string> calls;
  std::function<void()> Add(std::string name) {
    return [this, n = std::move(name)] { calls.push_back(n); };
  }
  void Hook(engine::Tween& t, const std::string& id) {
    t.OnStart(Add(id + ".start")).OnComplete(Add(id + ".complete")).OnKill(Add(id + ".kill"));
  }
  std::string Joined() const {
    std::string s;
    for (const auto& c : calls) s += (s.empty() ? "" : " ") + c;
    return s;
  }
};

// Not an engine object: only color() and SetColor().
struct Swatch {
  engine::Color c{1, 0, 0, 1};
  engine::Color color() const { return c; }
  void SetColor(engine::Color v) { c = v; }
};

// A component with a colour, as renderers have.
class Tinted final : public engine::Component {
 public:
  engine::Color color() const { return c_; }
  void SetColor(engine::Color v) { c_ = v; }

 private:
  engine::Color c_{1, 1, 1, 1};
};
