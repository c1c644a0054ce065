#pragma once

#include <chrono>
#include <ostream>
#include <thread>

#include "engine/net/HttpClient.h"

namespace engine {

// Lets GoogleTest print results by name.
inline void PrintTo(HttpResult result, std::ostream* os) { *os << ToString(result); }

namespace testing {

// Plays frames until the request is done. The sleep only spares the CPU; the bound
// keeps a broken transport from hanging the suite.
inline bool PollUntilDone(HttpClient& client, const HttpResponse& response, int maxPolls = 2000) {
  for (int i = 0; i < maxPolls && !response.isDone(); ++i) {
    client.Poll();
    if (!response.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return response.isDone();
}

}  // namespace testing
}  // namespace engine
