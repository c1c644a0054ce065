/*
 * Keeps timers in a linked list that Update walks in order, with a map from keys to nodes beside
 * it and _nodes owning the memory. While a walk holds the lock, new nodes wait in _delayAddList
 * and ended ones stay alive in _graveyard, so callbacks may change the timers freely. FinishWalk
 * then unlocks, frees the ended nodes and links the waiting ones at the tail.
 */
#include "shell/framework/STimer.h"

#include <utility>

struct STimer::TimerNode {
  TimerNode* _next = nullptr;
  TimerNode* _prev = nullptr;
  float _interval = 0;
  float _passTime = 0;
  std::optional<std::string> _key;
  // Firings since the timer was last set; compared with _runCount, where 0 or less means no limit.
  int _runIndex = 0;
  int _runCount = 0;
  // Shared, so a firing holds on to the callback it runs even when that callback sets the timer
  // again (and so replaces it) or ends it.
  std::shared_ptr<const Callback> _listener;
  bool _disposed = false;
  bool _running = true;
  // True while the node waits in _delayAddList, outside the linked list and not in _count.
  bool _tagToAdd = false;
};

// Holds the list locked for one walk and ends it on every exit, a throwing callback included.
class STimer::WalkGuard final {
 public:
  explicit WalkGuard(STimer& timer) : timer_(timer) { timer_._isLocked = true; }
  ~WalkGuard() { timer_.FinishWalk(); }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

 private:
  STimer& timer_;
};

// Constructor and destructor are defined here because the owning pointers need the complete
// TimerNode, which the header only declares.
STimer::STimer() = default;
STimer::~STimer() = default;

STimer::TimerNode* STimer::Find(const std::string& key) const {
  if (!_timers) return nullptr;
  auto it = _timers->find(key);
  return it == _timers->end() ? nullptr : it->second;
}

void STimer::SetTimer(float interval, Callback callback, std::optional<std::string> key,
                      int runCount) {
  TimerNode* node = nullptr;
  if (key) {
    if (!_timers) _timers = std::make_unique<std::map<std::string, TimerNode*>>();
    if (TimerNode* found = Find(*key); found && !found->_disposed) node = found;
  }
  if (!node) {
    auto made = std::make_unique<TimerNode>();
    node = made.get();
    _nodes.emplace(node, std::move(made));
    node->_key = key;
    if (key) (*_timers)[*key] = node;
    // Linking the node now would let the current walk reach it and step it in the same frame.
    if (_isLocked) {
      node->_tagToAdd = true;
      if (!_delayAddList) _delayAddList = std::make_unique<std::vector<TimerNode*>>();
      _delayAddList->push_back(node);
    } else {
      Append(*node);
      ++_count;
    }
  }
  // Only the node's pointer is replaced; a firing in progress keeps its own reference to the old
  // callback. An empty callback leaves a timer that still counts its runs.
  node->_listener = callback ? std::make_shared<const Callback>(std::move(callback)) : nullptr;
  node->_disposed = false;
  node->_interval = interval;
  node->_runIndex = 0;
  node->_runCount = runCount;
  node->_passTime = 0;
}

void STimer::Append(TimerNode& node) {
  node._prev = _tail;
  node._next = nullptr;
  if (_tail)
    _tail->_next = &node;
  else
    _head = &node;
  _tail = &node;
}

void STimer::RemoveTimer(const std::string& key) {
  TimerNode* node = Find(key);
  if (!node) return;
  // A lone node has no neighbours, so head and tail are checked as well to tell a linked node from
  // a waiting one.
  if (node->_prev || node->_next || node == _head || node == _tail) {
    RemoveNode(*node);
    return;
  }
  // Still waiting to join the list: it never will.
  _timers->erase(key);
  // The node itself stays in _nodes, since _delayAddList still points to it; FinishWalk frees it.
  node->_tagToAdd = false;
  node->_disposed = true;
  node->_listener.reset();
}

bool STimer::HasTimer(const std::string& key) const {
  const TimerNode* node = Find(key);
  return node && !node->_disposed;
}

void STimer::PauseTimerByKey(const std::string& key) {
  if (TimerNode* node = Find(key)) node->_running = false;
}

void STimer::ResumeTimerByKey(const std::string& key) {
  if (TimerNode* node = Find(key)) node->_running = true;
}

void STimer::ReClock(const std::string& key) {
  if (TimerNode* node = Find(key)) node->_passTime = 0;
}

void STimer::SetInterval(const std::string& key, float interval) {
  if (TimerNode* node = Find(key)) node->_interval = interval;
}

void STimer::SetPassTime(const std::string& key, float passTime) {
  if (TimerNode* node = Find(key)) node->_passTime = passTime;
}

float STimer::GetPassTime(const std::string& key) const {
  const TimerNode* node = Find(key);
  return node ? node->_passTime : 0;
}

float STimer::GetLeftTime(const std::string& key) const {
  const TimerNode* node = Find(key);
  return node ? node->_interval - node->_passTime : 0;
}

int STimer::GetRunIndex(const std::string& key) const {
  const TimerNode* node = Find(key);
  return node ? node->_runIndex : 0;
}

void STimer::CallTimer(const std::string& key) {
  if (TimerNode* node = Find(key)) node->_passTime = node->_interval;
}

void STimer::Clear() {
  for (TimerNode* node = _head; node;) {
    // Read before Release, which frees the node at once when no walk runs. During a walk the
    // cleared links make the walk stop.
    TimerNode* next = node->_next;
    node->_disposed = true;
    node->_tagToAdd = false;
    node->_listener.reset();
    node->_next = nullptr;
    node->_prev = nullptr;
    Release(*node);
    node = next;
  }
  _head = nullptr;
  _tail = nullptr;
  _count = 0;
  if (_timers) _timers->clear();
}

void STimer::Update(float delta) {
  // A step from inside a callback would end the outer walk's lock: it does nothing.
  if (_count < 1 || _isLocked) return;
  WalkGuard guard(*this);
  for (TimerNode* node = _head; node;) {
    Step(*node, delta);
    // Read after the step, because the callback may have removed the following node and changed
    // this link.
    TimerNode* next = node->_next;
    if (node->_disposed) {
      node->_next = nullptr;
      node->_prev = nullptr;
    }
    node = next;
  }
}

void STimer::Step(TimerNode& node, float delta) {
  if (!node._running || node._disposed) return;
  const float before = node._passTime;
  node._passTime += delta;
  if (node._passTime < node._interval) return;
  // Without an interval a timer fires from its second step on, once per step.
  if (node._interval <= 0 && before <= 0) return;
  ++node._runIndex;
  // The rest carries over: with interval 1 and a step of 2.5, the timer fires once and keeps 1.5,
  // so the next step fires again.
  node._passTime -= node._interval;
  const std::shared_ptr<const Callback> callback = node._listener;
  // Ending the timer before its last callback frees the key, so that callback can set a new timer
  // under the same key without having it removed afterwards.
  if (node._runCount >= 1 && node._runIndex >= node._runCount) RemoveNode(node);
  if (callback && *callback) (*callback)();
}

void STimer::RemoveNode(TimerNode& node) {
  if (node._disposed) return;
  node._tagToAdd = false;
  if (node._prev)
    node._prev->_next = node._next;
  else if (_head == &node)
    _head = node._next;
  if (node._next)
    node._next->_prev = node._prev;
  else if (_tail == &node)
    _tail = node._prev;
  if (_timers && node._key) {
    auto it = _timers->find(*node._key);
    // The key may name a newer node: after Clear, a waiting timer has lost its key and another may
    // have taken it. Only the node's own entry is erased.
    if (it != _timers->end() && it->second == &node) _timers->erase(it);
  }
  node._listener.reset();
  node._disposed = true;
  // During a walk the links stay, so a walk standing on this node still finds its way on.
  if (!_isLocked) {
    node._next = nullptr;
    node._prev = nullptr;
  }
  --_count;
  Release(node);
}

void STimer::Release(TimerNode& node) {
  auto it = _nodes.find(&node);
  if (it == _nodes.end()) return;
  // Ownership moves to the graveyard first, so the erase below drops only an empty pointer and the
  // walk can still read the node.
  if (_isLocked) _graveyard.push_back(std::move(it->second));
  _nodes.erase(it);
}

void STimer::FinishWalk() {
  _isLocked = false;
  _graveyard.clear();
  if (!_delayAddList || _delayAddList->empty()) return;
  const std::vector<TimerNode*> waiting = std::move(*_delayAddList);
  _delayAddList->clear();
  for (TimerNode* node : waiting) {
    // Ended by RemoveTimer before it ever joined the list, so it is freed without touching _count.
    if (node->_disposed || !node->_tagToAdd) {
      _nodes.erase(node);
      continue;
    }
    node->_tagToAdd = false;
    Append(*node);
    ++_count;
  }
}
