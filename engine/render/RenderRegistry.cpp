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
  for (SpriteRenderer* s : sprites_) {
    DrawItem d;
    d.kind = DrawItem::Kind::Sprite;
    d.sprite = s;
    d.z = s->gameObject().position().z;
    d.sortingOrder = s->sortingOrder();
    all.push_back({d, s->drawSeq()});
  }
  for (LineRenderer* l : lines_) {
    DrawItem d;
    d.kind = DrawItem::Kind::Line;
    d.line = l;
    d.z = l->gameObject().position().z;
    d.sortingOrder = l->sortingOrder();
    all.push_back({d, l->drawSeq()});
  }
  for (ParticleSystem* p : particles_) {
    DrawItem d;
    d.kind = DrawItem::Kind::Particles;
    d.particles = p;
    d.z = p->gameObject().position().z;
    d.sortingOrder = p->sortingOrder();
    all.push_back({d, p->drawSeq()});
  }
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
