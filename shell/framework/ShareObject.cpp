/*
 * Holds a string-keyed map of values of any type in the engine's run state; every access goes
 * through objs(), so all callers work on the same map.
 */
#include "shell/framework/ShareObject.h"

#include "engine/core/RunState.h"

namespace {
struct Objects {
  std::map<std::string, std::any> map;
};
}  // namespace

std::map<std::string, std::any>& ShareObject::objs() { return engine::RunState<Objects>().map; }

void ShareObject::Add(const std::string& key, std::any value) { objs()[key] = std::move(value); }

// Returns a copy, so changing it leaves the shared value as it was.
std::any ShareObject::Get(const std::string& key) {
  auto it = objs().find(key);
  return it == objs().end() ? std::any() : it->second;
}

bool ShareObject::ContainsKey(const std::string& key) { return objs().count(key) > 0; }

void ShareObject::Remove(const std::string& key) { objs().erase(key); }

void ShareObject::Clear() { objs().clear(); }
