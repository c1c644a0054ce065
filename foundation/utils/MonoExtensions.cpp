/*
 * Runs delayed actions as coroutines and reads JSON lists into plain numbers. ExecuteCR wraps the
 * action and runs either on the caller's component or on a new object, where StartCR wraps it
 * again to remove that object at the end. The list readers write one element for each input
 * element, so positions still match when an entry is unusable.
 */
#include "foundation/utils/MonoExtensions.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace MonoExtensions {

namespace {
engine::Routine StartCR(engine::Ref<engine::Object> host, engine::Routine routine) {
  co_await std::move(routine);
  engine::Object::Destroy(host.get());
}
}  // namespace

engine::Routine ExecuteCR(float delay, std::function<void()> action) {
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  if (action) action();
  // Keeps a routine without delay from ending inside the start call; a detached host would
  // otherwise be given to Destroy before StartCoroutine returned its reference.
  co_await engine::NextFrame();
}

void Execute(engine::Component& host, float delay, std::function<void()> action) {
  host.StartCoroutine(ExecuteCR(delay, std::move(action)));
}

void Execute(float delay, std::function<void()> action) {
  StartCoroutine(ExecuteCR(delay, std::move(action)));
}

namespace {
engine::Coroutine StartOnNewHost(engine::Routine routine, EmptyBehaviour*& host) {
  engine::Object* object = engine::Object::Create("MonoExtensions");
  host = object->AddComponent<EmptyBehaviour>();
  return host->StartCoroutine(StartCR(object->ref(), std::move(routine)));
}
}  // namespace

EmptyBehaviour& StartCoroutine(engine::Routine routine) {
  EmptyBehaviour* host = nullptr;
  StartOnNewHost(std::move(routine), host);
  return *host;
}

engine::Coroutine StartDetached(engine::Routine routine) {
  EmptyBehaviour* host = nullptr;
  return StartOnNewHost(std::move(routine), host);
}

std::vector<float> ToFloatList(const nlohmann::json* list) {
  std::vector<float> out;
  if (!list || !list->is_array()) return out;
  out.reserve(list->size());
  for (const nlohmann::json& e : *list) {
    float f = 0;
    if (e.is_number_float()) {
      const double d = e.get<double>();
      // Only a finite double beyond float's range is held back, so 1e39 stays 0; NaN and
      // infinities go through the cast.
      if (!(std::fabs(d) > std::numeric_limits<float>::max() && std::isfinite(d)))
        f = static_cast<float>(d);
    } else if (e.is_number_unsigned()) {
      f = static_cast<float>(e.get<uint64_t>());
    } else if (e.is_number_integer()) {
      f = static_cast<float>(e.get<int64_t>());
    }
    out.push_back(f);
  }
  return out;
}

std::vector<int> ToIntList(const nlohmann::json* list) {
  std::vector<int> out;
  if (!list || !list->is_array()) return out;
  out.reserve(list->size());
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  for (const nlohmann::json& e : *list) {
    int i = 0;
    if (e.is_number_float()) {
      // The range test comes before the cast: a double beyond int has no int to become.
      const double d = std::trunc(e.get<double>());
      // Truncation comes first, so 2147483647.9 still fits as 2147483647. NaN fails both
      // comparisons and stays 0.
      if (d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) i = static_cast<int>(d);
    } else if (e.is_number_unsigned()) {
      // is_number_integer is true for unsigned values too, so this branch must come first or huge
      // ones would be read as signed.
      if (e.get<uint64_t>() <= static_cast<uint64_t>(hi)) i = static_cast<int>(e.get<uint64_t>());
    } else if (e.is_number_integer()) {
      const int64_t v = e.get<int64_t>();
      if (v >= lo && v <= hi) i = static_cast<int>(v);
    }
    out.push_back(i);
  }
  return out;
}

}  // namespace MonoExtensions
