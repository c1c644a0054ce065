/*
 * Finds overlapping collider pairs once per frame and reports how they changed since the last
 * pass. Step computes shapes, sweeps them for hits, and merges the sorted hits with contacts_ to
 * sort pairs into exited, entered and stayed, which Deliver then passes to the components.
 * Callbacks may switch colliders off midway, so Remove can run inside Deliver; the shared
 * Contact's current and told flags keep the outer reports consistent with that.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>

namespace engine {

PhysicsWorld2D::PhysicsWorld2D(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddFrameHook(FramePhase::Physics, [this] { Step(); });
}

// The hook captures this, so it must not outlive the world.
PhysicsWorld2D::~PhysicsWorld2D() { engine_.RemoveFrameHook(hook_); }

void PhysicsWorld2D::Add(Collider2D& c) {
  // Ids start at 1, and 0 means never registered. A collider keeps its id when switched off and
  // on, so pair keys and report order stay stable.
  if (c.physicsId_ == 0) c.physicsId_ = ++nextId_;
  for (const auto& r : colliders_)
    if (r.get() == &c) return;
  colliders_.emplace_back(&c);
}

void PhysicsWorld2D::Remove(Collider2D& c, bool ownSideHears) {
  std::erase_if(colliders_, [&c](const Ref<Collider2D>& r) { return r.get() == &c || !r; });
  // Take the pairs out first: a callback below may switch more colliders off.
  std::vector<std::shared_ptr<Contact>> ended;
  // Erasing keeps the remaining pairs sorted, as InContact and the merge in Step require. Clearing
  // current stops reports of this pair that Step still has queued.
  std::erase_if(contacts_, [&](Pair& p) {
    if (p.second->a.get() != &c && p.second->b.get() != &c) return false;
    p.second->current = false;
    ended.push_back(std::move(p.second));
    return true;
  });
  if (engine_.isShutDown()) return;
  for (const auto& contact : ended) {
    // ownSideHears applies to c's side only. If c is b and the flag is false, a is told and b is
    // not.
    const bool cIsA = contact->a.get() == &c;
    Deliver(contact, Report::Exit, cIsA ? ownSideHears : true, cIsA ? true : ownSideHears);
  }
}

bool PhysicsWorld2D::InContact(const Collider2D& a, const Collider2D& b) const {
  // Ordering the ids lets the arguments come in either order.
  const Key k = std::minmax(a.physicsId_, b.physicsId_);
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), k,
                             [](const Pair& p, const Key& key) { return p.first < key; });
  return it != contacts_.end() && it->first == k && it->second->current;
}

void PhysicsWorld2D::Deliver(const std::shared_ptr<Contact>& contact, Report report, bool toA,
                             bool toB) {
  // One snapshot buffer per nesting depth: a callback may switch a collider off, which delivers
  // exits from inside this call.
  if (targets_.size() <= depth_) targets_.resize(depth_ + 1);
  // Kept as an index, since a nested Deliver may resize targets_ and invalidate references into
  // it.
  const size_t depth = depth_++;
  const auto send = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& otherRef, bool& told) {
    Collider2D* me = self.get();
    Collider2D* other = otherRef.get();
    if (!me || !other) return;
    if (report == Report::Exit && !told) return;
    // Set before the callbacks run: if one of them switches a collider off, the nested exit
    // reaches this side but not a side still waiting for its entry.
    if (report == Report::Enter) told = true;
    // Snapshot as handles: a callback may add or destroy components.
    std::vector<Ref<Component>> targets = std::move(targets_[depth]);
    targets.clear();
    for (const auto& comp : me->gameObject().components())
      if (!comp->isBeingDestroyed()) targets.emplace_back(comp.get());
    for (const auto& t : targets) {
      // An earlier callback may have ended the pair. Exits are exempt because their contact is
      // already no longer current.
      if (report != Report::Exit && !contact->current) break;
      Component* comp = t.get();
      if (!comp || !otherRef) continue;
      switch (report) {
        case Report::Enter:
          comp->OnTriggerEnter2D(*other);
          break;
        case Report::Stay:
          comp->OnTriggerStay2D(*other);
          break;
        case Report::Exit:
          comp->OnTriggerExit2D(*other);
          break;
      }
    }
    // Hands the buffer back so its capacity serves the next delivery at this depth.
    targets_[depth] = std::move(targets);
  };
  if (toA) send(contact->a, contact->b, contact->toldA);
  if (toB) send(contact->b, contact->a, contact->toldB);
  --depth_;
}

void PhysicsWorld2D::Step() {
  if (stepping_) return;
  stepping_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{stepping_};
  // Shapes at the current transforms, reusing last pass's storage.
  size_t n = 0;
  // entries_ never shrinks; only the first n are valid in this pass. Their raw pointers are used
  // only before the first callback runs, by which time the contacts hold handles.
  for (const auto& r : colliders_) {
    Collider2D* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (entries_.size() <= n) entries_.emplace_back();
    Entry& e = entries_[n++];
    e.collider = c;
    e.object = &c->gameObject();
    c->ComputeWorldShape(e.shape);
  }

  // Broad phase: sweep along x over boxes sorted by their left edge.
  order_.resize(n);
  for (size_t i = 0; i < n; ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [&](size_t l, size_t r) {
    return entries_[l].shape.box.lo.x < entries_[r].shape.box.lo.x;
  });
  hits_.clear();
  for (size_t oi = 0; oi < n; ++oi) {
    const Entry& e = entries_[order_[oi]];
    for (size_t oj = oi + 1; oj < n; ++oj) {
      const Entry& f = entries_[order_[oj]];
      // Later boxes start even further right. With e spanning 0 to 2 and left edges 1, 3, 4
      // following, the scan ends at 3.
      if (f.shape.box.lo.x > e.shape.box.hi.x) break;
      if (!e.collider->isTrigger() && !f.collider->isTrigger()) continue;
      if (e.object == f.object) continue;
      if (e.shape.box.lo.y > f.shape.box.hi.y || e.shape.box.hi.y < f.shape.box.lo.y) continue;
      if (!detail::Overlap(e.shape, f.shape)) continue;
      size_t a = order_[oi], b = order_[oj];
      if (entries_[a].collider->physicsId_ > entries_[b].collider->physicsId_) std::swap(a, b);
      hits_.push_back({{entries_[a].collider->physicsId_, entries_[b].collider->physicsId_}, a, b});
    }
  }
  std::sort(hits_.begin(), hits_.end(), [](const Hit& l, const Hit& r) { return l.key < r.key; });

  // Merge the sorted hits with the sorted contacts of the last pass.
  std::vector<std::shared_ptr<Contact>>& entered = entered_;
  std::vector<std::shared_ptr<Contact>>& stayed = stayed_;
  std::vector<std::shared_ptr<Contact>>& exited = exited_;
  next_.clear();
  size_t old = 0;
  // Both lists ascend by key, so one walk is enough. Old keys (1,2), (1,4) against hits (1,3),
  // (1,4): (1,2) exits, (1,3) enters, (1,4) stays.
  for (const Hit& h : hits_) {
    while (old < contacts_.size() && contacts_[old].first < h.key) {
      contacts_[old].second->current = false;
      exited.push_back(std::move(contacts_[old].second));
      ++old;
    }
    if (old < contacts_.size() && contacts_[old].first == h.key) {
      stayed.push_back(contacts_[old].second);
      next_.emplace_back(h.key, std::move(contacts_[old].second));
      ++old;
    } else {
      std::shared_ptr<Contact> c;
      if (spare_.empty()) {
        c = std::make_shared<Contact>();
      } else {
        c = std::move(spare_.back());
        spare_.pop_back();
      }
      // Only the handles need setting, since a spare contact was reset to its defaults when it was
      // put away.
      c->a = Ref<Collider2D>(entries_[h.a].collider);
      c->b = Ref<Collider2D>(entries_[h.b].collider);
      entered.push_back(c);
      next_.emplace_back(h.key, std::move(c));
    }
  }
  for (; old < contacts_.size(); ++old) {
    contacts_[old].second->current = false;
    exited.push_back(std::move(contacts_[old].second));
  }
  // Must happen before any report: a callback that switches a collider off has Remove search
  // contacts_, which has to hold this pass's pairs by then.
  contacts_.swap(next_);
  next_.clear();

  for (const auto& c : exited) Deliver(c, Report::Exit, true, true);
  for (const auto& c : entered) Deliver(c, Report::Enter, true, true);
  for (const auto& c : stayed) Deliver(c, Report::Stay, true, true);
  // A use count of 1 means this list is the sole owner, so the contact can be wiped and reused.
  for (auto& c : exited)
    if (c.use_count() == 1) {
      *c = Contact{};
      spare_.push_back(std::move(c));
    }
  exited.clear();
  entered.clear();
  stayed.clear();
}

}  // namespace engine
