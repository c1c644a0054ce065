#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Callbacks by event kind, each registered under an owner key so that one Remove drops all of an
// owner's callbacks. It stays consistent when a callback, while a kind is being raised, adds or
// removes callbacks (itself included):
//   - a callback removed before the walk reaches it is not called;
//   - one added during a raising is called in it when it lands behind a node still to be visited
//     (not when the adding callback was the last of the chain).
//
// Per kind a doubly linked chain; a removed node is unlinked at once but keeps its own links
// and stays in memory (its callback too, so a callback that removes itself keeps running)
// until no walk of the list is in progress, so a walk standing on it can go on past it.
//
// A walk (a Call, or an enumeration of (*this)[kind]) holds its chain locked through a scope
// guard with a depth count: locked while any walk of it runs, nested ones too, and unlocked on
// every exit, a throwing callback included. A Call that finds its chain locked is postponed;
// postponed raisings run, in the order they were postponed, once a walk ends normally and their
// chain is free. Raising allocates nothing unless it has to be postponed.
//
// Event kinds are small non-negative integers or enumerations; a negative kind registers
// nothing and raises nothing. Main thread only: the lock guards against re-entrance, not threads.
template <class TEvent, class TCallback>
class SLockList final {
 public:
  using Key = const void*;

  SLockList() = default;
  SLockList(const SLockList&) = delete;
  SLockList& operator=(const SLockList&) = delete;

 private:
  struct EventNode {
    EventNode* next = nullptr;
    EventNode* prev = nullptr;
    TEvent eventType{};
    TCallback callback;
    Key objKey = nullptr;
    bool live = true;  // false once removed: "callback and owner cleared"
  };
  struct EventLinkList {
    EventNode* head = nullptr;
    EventNode* tail = nullptr;
    size_t count = 0;
    int depth = 0;  // walks in progress
    bool isLock() const { return depth > 0; }
  };
  struct DelayEventNode {
    TEvent eventType;
    std::function<void(const TCallback&)> action;
  };

  // Holds a chain locked for one walk.
  class Walk {
   public:
    Walk() = default;  // holds nothing
    Walk(SLockList& list, EventLinkList& chain) : list_(&list), chain_(&chain) {
      ++chain.depth;
      ++list.walks_;
    }
    Walk(Walk&& o) noexcept : list_(std::exchange(o.list_, nullptr)), chain_(o.chain_) {}
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    Walk& operator=(Walk&&) = delete;
    ~Walk() { Release(); }
    // Unlocks; true when this was the list's last walk (the caller may run postponed ones).
    bool Release() {
      if (!list_) return false;
      SLockList* l = std::exchange(list_, nullptr);
      --chain_->depth;
      if (--l->walks_ == 0) l->graveyard_.clear();
      return l->walks_ == 0;
    }
    SLockList* list() const { return list_; }

   private:
    SLockList* list_ = nullptr;
    EventLinkList* chain_ = nullptr;
  };

 public:
  // The live callbacks of one kind in registration order, walked with its chain locked. The
  // end of the walk unlocks and runs what was postponed; leaving early (break, a throw) only
  // unlocks.
  class IterList {
   public:
    class iterator {
     public:
      using value_type = TCallback;
      using difference_type = std::ptrdiff_t;
      iterator() = default;
      const TCallback& operator*() const { return current_->callback; }
      iterator& operator++() {
        owner_->Advance();
        current_ = owner_->current_;
        return *this;
      }
      bool operator==(const iterator& o) const { return current_ == o.current_; }

     private:
      friend class IterList;
      iterator(IterList* owner, EventNode* current) : owner_(owner), current_(current) {}
      IterList* owner_ = nullptr;
      EventNode* current_ = nullptr;
    };

    IterList(IterList&&) noexcept = default;
    IterList(const IterList&) = delete;
    IterList& operator=(const IterList&) = delete;

    iterator begin() {
      Skip();
      return iterator(this, current_);
    }
    iterator end() { return iterator(this, nullptr); }

   private:
    friend class SLockList;
    IterList() = default;
    IterList(SLockList& list, EventLinkList& chain) : walk_(list, chain), node_(chain.head) {}
    // Moves current_ to the next live node and node_ past it (before the caller runs it).
    void Skip() {
      if (started_) return;
      started_ = true;
      Advance();
    }
    void Advance() {
      while (node_ && !node_->live) node_ = node_->next;
      current_ = node_;
      if (node_) {
        node_ = node_->next;
        return;
      }
      Finish();
    }
    void Finish() {
      SLockList* list = walk_.list();
      if (walk_.Release() && list) list->CheckDelayEvent();
    }

    Walk walk_;  // holds nothing for a kind never registered
    EventNode* node_ = nullptr;
    EventNode* current_ = nullptr;
    bool started_ = false;
  };

  void Add(Key objKey, TEvent eventType, TCallback callback) {
    const long i = static_cast<long>(eventType);
    if (i < 0) return;
    while (_callbackLinkList.size() <= static_cast<size_t>(i)) _callbackLinkList.emplace_back();
    EventLinkList& chain = _callbackLinkList[static_cast<size_t>(i)];
    auto node = std::make_unique<EventNode>();
    node->eventType = eventType;
    node->callback = std::move(callback);
    node->objKey = objKey;
    node->prev = chain.tail;
    if (chain.tail)
      chain.tail->next = node.get();
    else
      chain.head = node.get();
    chain.tail = node.get();
    ++chain.count;
    _items[objKey].push_back(std::move(node));
  }

  void Remove(Key objKey) {
    auto it = _items.find(objKey);
    if (it == _items.end()) return;
    std::vector<std::unique_ptr<EventNode>> nodes = std::move(it->second);
    _items.erase(it);
    for (auto& n : nodes) {
      EventLinkList& chain = _callbackLinkList[static_cast<size_t>(n->eventType)];
      if (n->prev)
        n->prev->next = n->next;
      else
        chain.head = n->next;
      if (n->next)
        n->next->prev = n->prev;
      else
        chain.tail = n->prev;
      --chain.count;
      n->live = false;
      n->objKey = nullptr;
      // Its own next and prev stay, for a walk standing on it.
      if (walks_ > 0) graveyard_.push_back(std::move(n));
    }
  }

  IterList operator[](TEvent eventType) {
    const long i = static_cast<long>(eventType);
    if (i < 0 || static_cast<size_t>(i) >= _callbackLinkList.size()) return IterList();
    return IterList(*this, _callbackLinkList[static_cast<size_t>(i)]);
  }

  // action(callback) for every live callback of the kind, or postponed while its chain is busy.
  template <class Action>
  void Call(TEvent eventType, Action&& action) {
    const long i = static_cast<long>(eventType);
    if (i < 0 || static_cast<size_t>(i) >= _callbackLinkList.size()) return;
    EventLinkList& chain = _callbackLinkList[static_cast<size_t>(i)];
    if (chain.isLock()) {
      _delayEventList.push_back(
          {eventType, std::function<void(const TCallback&)>(std::forward<Action>(action))});
      return;
    }
    {
      Walk walk(*this, chain);
      for (EventNode* n = chain.head; n;) {
        EventNode* at = n;
        n = n->next;  // taken first: the callback may remove the next node
        if (at->live) action(at->callback);
      }
    }
    CheckDelayEvent();
  }

  // Runs postponed raisings whose chain is free, oldest first; the others stay queued.
  void CheckDelayEvent() {
    for (size_t k = 0; k < _delayEventList.size();) {
      const long i = static_cast<long>(_delayEventList[k].eventType);
      if (_callbackLinkList[static_cast<size_t>(i)].isLock()) {
        ++k;
        continue;
      }
      DelayEventNode d = std::move(_delayEventList[k]);
      _delayEventList.erase(_delayEventList.begin() + static_cast<std::ptrdiff_t>(k));
      Call(d.eventType, d.action);
      k = 0;  // the raising may have queued or freed others
    }
  }

  // Chains, one per kind up to the largest registered so far.
  size_t chainCount() const { return _callbackLinkList.size(); }
  size_t Count(TEvent eventType) const {
    const long i = static_cast<long>(eventType);
    return i < 0 || static_cast<size_t>(i) >= _callbackLinkList.size()
               ? 0
               : _callbackLinkList[static_cast<size_t>(i)].count;
  }
  bool IsLocked(TEvent eventType) const {
    const long i = static_cast<long>(eventType);
    return i >= 0 && static_cast<size_t>(i) < _callbackLinkList.size() &&
           _callbackLinkList[static_cast<size_t>(i)].isLock();
  }
  size_t postponedCount() const { return _delayEventList.size(); }
  bool HasOwner(Key objKey) const { return _items.count(objKey) != 0; }

 private:
  // A deque: a chain's place must not move while a walk holds it and a callback adds a kind.
  std::deque<EventLinkList> _callbackLinkList;
  std::map<Key, std::vector<std::unique_ptr<EventNode>>> _items;
  std::vector<DelayEventNode> _delayEventList;
  std::vector<std::unique_ptr<EventNode>> graveyard_;  // removed during a walk
  int walks_ = 0;
};
