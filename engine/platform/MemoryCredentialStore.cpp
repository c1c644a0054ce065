/*
 * Keeps name and value pairs in an in-process map, so nothing here can be refused by a service and
 * nothing survives the object.
 */
#include "engine/platform/MemoryCredentialStore.h"

namespace engine {

bool MemoryCredentialStore::Set(std::string_view name, std::string_view value) {
  values_.insert_or_assign(std::string(name), std::string(value));
  return true;
}

std::optional<std::string> MemoryCredentialStore::Get(std::string_view name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryCredentialStore::Delete(std::string_view name) {
  // Deleting a name that was not set still answers true.
  if (const auto it = values_.find(name); it != values_.end()) values_.erase(it);
  return true;
}

bool MemoryCredentialStore::Clear() {
  values_.clear();
  return true;
}

}  // namespace engine
