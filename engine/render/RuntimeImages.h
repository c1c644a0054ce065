#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Pictures that arrive while the game runs (downloaded icons), under sprite paths of their own
// that any sprite user (a gui Loader, a SpriteRenderer) can name. Only PNGs of at most kMaxSide
// pixels on each side are taken; the backend decodes them when it first draws one. The images
// belong to the running engine and go with it.
class RuntimeImages final {
 public:
  static constexpr uint32_t kMaxSide = 512;
  static constexpr std::string_view kPrefix = "\x01runtime/";

  // A new sprite path for the PNG; "" (with a warning) for bytes that are no PNG or too large.
  static std::string Register(std::string_view png);
  // The PNG bytes of a path Register gave; none for any other path.
  static const std::string* Find(std::string_view path);
  // Width and height from a PNG's header; none when the bytes hold no PNG header.
  static std::optional<std::pair<uint32_t, uint32_t>> PngSize(std::string_view bytes);
  static size_t count();
};

}  // namespace engine
