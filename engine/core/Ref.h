#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared liveness flag of an engine object; outlives the object itself.
struct Life {
  bool alive = true;
};

// Base of everything a Ref can point to (objects and components).
class Trackable {
 public:
  Trackable() : life_(std::make_shared<Life>()) {}
  virtual ~Trackable() { life_->alive = false; }
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;

  const std::shared_ptr<Life>& life() const { return life_; }
  bool isAlive() const { return life_->alive; }

 protected:
  // Destruction is reported before the memory goes, so handles read null at once.
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<Life> life_;
};

// A weak handle: compares equal to null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                  // NOLINT: implicit null like a pointer
  Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}  // NOLINT: implicit from a live pointer
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other)
      : ptr_(other.get()), life_(other.get() ? other.life_ : nullptr) {}  // NOLINT

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

}  // namespace engine
