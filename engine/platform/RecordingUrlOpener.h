#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Keeps every address it is asked to open, for tests; opens nothing.
class RecordingUrlOpener final : public UrlOpener {
 public:
  // What Open answers.
  explicit RecordingUrlOpener(bool answer = true) : answer_(answer) {}
  bool Open(std::string_view url) override;

  const std::vector<std::string>& opened() const { return opened_; }
  void Clear() { opened_.clear(); }

 private:
  bool answer_;
  std::vector<std::string> opened_;
};

}  // namespace engine
