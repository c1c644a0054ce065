#pragma once

#include <memory>
#include <string>

// A built-in text file as the shell loads it: its name (the file name without extension) and
// its text.
class TextAsset final {
 public:
  TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }

 private:
  std::string name_;
  std::string text_;
};

using TextAssetPtr = std::shared_ptr<const TextAsset>;
