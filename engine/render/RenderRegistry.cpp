/*
 * Builds the draw list by copying the registered sprites, lines and particle systems into one
 * keyed list, sorting it and stripping the keys. Both lists are members that are cleared rather
 * than freed, so their capacity carries over to the next call.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <tuple>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

const std::vector<DrawItem>& RenderRegistry::DrawOrder() const {
  std::vector<Keyed>& all = keyed_;
  all.clear();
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
  // Negating z puts larger values first: z 5 becomes -5 and sorts ahead of z 2 at -2. The sequence
  // number settles ties, which std::sort alone may order differently from call to call.
  std::sort(all.begin(), all.end(), [](const Keyed& a, const Keyed& b) {
    return std::make_tuple(-a.item.z, a.item.sortingOrder, a.seq) <
           std::make_tuple(-b.item.z, b.item.sortingOrder, b.seq);
  });
  order_.clear();
  for (const auto& k : all) order_.push_back(k.item);
  return order_;
}

}  // namespace engine
