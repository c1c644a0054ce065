#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <tuple>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

std::vector<DrawItem> RenderRegistry::DrawOrder() const {
  struct Keyed {
    DrawItem item;
    uint64_t seq;
  };
  std::vector<Keyed> all;
  all.reserve(sprites_.size() + lines_.size() + particles_.size());
  const auto add = [&all](const auto& list, DrawItem::Kind kind, auto DrawItem::*slot) {
    for (auto* r : list) {
      DrawItem d;
      d.kind = kind;
      d.*slot = r;
      d.z = r->gameObject().position().z;
      d.sortingOrder = r->sortingOrder();
      all.push_back({d, r->drawSeq()});
    }
  };
  add(sprites_, DrawItem::Kind::Sprite, &DrawItem::sprite);
  add(lines_, DrawItem::Kind::Line, &DrawItem::line);
  add(particles_, DrawItem::Kind::Particles, &DrawItem::particles);
  std::sort(all.begin(), all.end(), [](const Keyed& a, const Keyed& b) {
    return std::make_tuple(-a.item.z, a.item.sortingOrder, a.seq) <
           std::make_tuple(-b.item.z, b.item.sortingOrder, b.seq);
  });
  std::vector<DrawItem> out;
  out.reserve(all.size());
  for (const auto& k : all) out.push_back(k.item);
  return out;
}

}  // namespace engine
