/*
 * Turns trigger callbacks into text that a test can compare: a probe component appends one line
 * per callback to a log the test owns. The probe keeps a reference, so the log must stay in place
 * and outlive the last callback.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

// Records the trigger reports a component receives, as "Enter:<other object's name>".
struct TriggerLog {
  std::vector<std::string> lines;
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  std::string Joined() const {
    // Every entry ends in a space, the last one too: one entry of b gives "Enter:b ".
    std::string s;
    for (const auto& l : lines) s += l + " ";
    return s;
  }
};

class TriggerProbe final : public engine::Component {
 public:
  explicit TriggerProbe(TriggerLog& log) : log_(log) {}
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    log_.lines.push_back("Enter:" + other.gameObject().name());
    // Runs after the line is stored, so the record stands whatever the callback switches off or
    // destroys.
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay2D(engine::Collider2D& other) override {
    log_.lines.push_back("Stay:" + other.gameObject().name());
  }
  void OnTriggerExit2D(engine::Collider2D& other) override {
    log_.lines.push_back("Exit:" + other.gameObject().name());
  }
  std::function<void(engine::Collider2D&)> onEnter;

 private:
  TriggerLog& log_;
};
