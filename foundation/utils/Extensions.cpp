#include "foundation/utils/Extensions.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiTypes.h"

namespace Extensions {

void SetLayer(engine::Object& o, int layer) {
  o.SetLayer(layer);
  for (engine::Object* child : o.children()) SetLayer(*child, layer);
}

void SetSortingOrder(engine::Object& o, int order) {
  for (engine::SpriteRenderer* r : o.GetComponentsInChildren<engine::SpriteRenderer>(true))
    r->SetSortingOrder(order);
}

engine::Vec2 Clamp(engine::Vec2 v) {
  const float m = std::max(std::fabs(v.x), std::fabs(v.y));
  return {v.x / m, v.y / m};
}

engine::Color ToColor(std::string_view hexColor) {
  std::string upper(hexColor);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  engine::Color out;
  if (!engine::TryParseHtmlColor(upper, out)) return engine::Color::clear();
  return out;
}

std::string ToUpperFirst(std::string s) {
  if (s.empty()) return s;
  // The ids this serves are ASCII; any other first byte is left as it is.
  const char first = s[0];
  if (first < 'a' || first > 'z') return s;
  const char upper = static_cast<char>(first - 'a' + 'A');
  for (char& c : s)
    if (c == first) c = upper;
  return s;
}

uint32_t SecureIndex(uint32_t n) {
  if (n <= 255) {
    // Bytes below n * floor(255 / n) spread evenly over [0, n).
    const uint32_t bound = n * (255 / n);
    for (;;) {
      std::array<uint8_t, 1> b{};
      engine::SecureRandom::Current().Fill(b);
      if (b[0] < bound) return b[0] % n;
    }
  }
  // A byte cannot be accepted for n > 255 (the bound would be 0); the same rule on 32 bits.
  const uint64_t bound = uint64_t{n} * (uint64_t{std::numeric_limits<uint32_t>::max()} / n);
  for (;;) {
    const uint32_t v = engine::SecureRandom::NextUInt32();
    if (v < bound) return v % n;
  }
}

}  // namespace Extensions
