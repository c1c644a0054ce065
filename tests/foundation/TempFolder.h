/*
 * Gives a test its own folder on disk, with helpers to write and read files below it by relative
 * path.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

// A fresh folder under the system temp dir, removed with everything in it at scope exit.
class TempFolder final {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rb-configs-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the finished
    // name is read from the same string.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, which matters inside a destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, while the first owner may still use it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

  void Write(const std::filesystem::path& relative, const std::string& bytes) const {
    // Missing parent folders are made first, since opening a file does not create them.
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string Read(const std::filesystem::path& relative) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};
