#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// Identifies a handler added with a plain callable.
struct EventToken {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventToken&) const = default;
};

// A multicast notification. Handlers run in subscription order over a snapshot taken when a
// raise begins: an add or a remove during a raise takes effect from the next raise. A handler
// added twice runs twice; a removal removes exactly one matching handler (the last added).
// Member handlers on engine objects are skipped once their object is destroyed.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  EventToken Add(Fn fn) {
    auto h = std::make_shared<Handler>();
    h->fn = std::move(fn);
    h->token = ++nextId_;
    handlers_.push_back(std::move(h));
    return EventToken{handlers_.back()->token};
  }

  template <class C>
  void Add(C* object, void (C::*method)(Args...)) {
    AddMember(object, method);
  }
  template <class C>
  void Add(C* object, void (C::*method)(Args...) const) {
    AddMember(object, method);
  }

  bool Remove(EventToken token) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if ((*it)->token == token.id) {
        handlers_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }

  template <class C>
  bool Remove(C* object, void (C::*method)(Args...)) {
    return RemoveMember(object, method);
  }
  template <class C>
  bool Remove(C* object, void (C::*method)(Args...) const) {
    return RemoveMember(object, method);
  }

  // Removes every handler bound to this object.
  void RemoveAll(const void* object) {
    std::erase_if(handlers_, [object](const auto& h) { return h->object == object; });
  }
  void Clear() { handlers_.clear(); }

  void Raise(Args... args) const {
    if (handlers_.empty()) return;
    const std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
    for (const auto& h : snapshot) {
      if (h->life && !h->life->alive) continue;
      h->fn(args...);
    }
  }
  void operator()(Args... args) const { Raise(args...); }

  size_t Count() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

 private:
  struct Handler {
    Fn fn;
    uint64_t token = 0;
    const void* object = nullptr;
    std::vector<unsigned char> method;  // bytes of the member pointer, for identity
    std::shared_ptr<Life> life;         // set for engine objects
  };

  template <class C, class M>
  static std::vector<unsigned char> MethodBytes(M method) {
    std::vector<unsigned char> bytes(sizeof(M));
    std::memcpy(bytes.data(), &method, sizeof(M));
    return bytes;
  }

  template <class C, class M>
  void AddMember(C* object, M method) {
    auto h = std::make_shared<Handler>();
    h->fn = [object, method](Args... a) { (object->*method)(a...); };
    h->token = ++nextId_;
    h->object = object;
    h->method = MethodBytes<C>(method);
    if constexpr (std::is_base_of_v<Trackable, C>) h->life = object->life();
    // Handlers of objects destroyed without removing theirs go now, so a long-lived event does
    // not grow with every scene load (a running raise keeps its own snapshot).
    std::erase_if(handlers_, [](const auto& old) { return old->life && !old->life->alive; });
    handlers_.push_back(std::move(h));
  }

  template <class C, class M>
  bool RemoveMember(C* object, M method) {
    const auto bytes = MethodBytes<C>(method);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if ((*it)->object == object && (*it)->method == bytes) {
        handlers_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }

  std::vector<std::shared_ptr<Handler>> handlers_;
  uint64_t nextId_ = 0;
};

}  // namespace engine
