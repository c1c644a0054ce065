/*
 * QueuedAction holds a callable of any size, including move-only ones, and may be called
 * repeatedly. The test runs five kinds through vector growth and moves, then checks that captures
 * are released once.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/sdk/utils/QueuedAction.h"

namespace {

using sdk::utils::QueuedAction;

TEST(QueuedAction, KeepsWhatItCapturesAliveUntilReleasedOnce) {
  auto tracked = std::make_shared<int>(0);
  std::array<char, 200> big{};
  // Marks the last byte, so a capture copied only in part would show in the text.
  big[199] = 'z';
  std::string seen;
  {
    std::vector<QueuedAction> actions;
    actions.emplace_back([tracked] { ++*tracked; });           // inline, destructor
    actions.emplace_back([big, &seen] { seen += big[199]; });  // boxed
    actions.emplace_back([p = std::make_unique<int>(5), &seen] { seen += std::to_string(*p); });
    actions.emplace_back(std::function<void()>([&seen] { seen += "f"; }));  // a std::function
    actions.emplace_back([&seen] { seen += "t"; });                         // trivially copyable
    EXPECT_EQ(tracked.use_count(), 2);
    for (int round = 0; round < 2; ++round) {
      // Growing the vector moves every kind.
      actions.reserve(actions.capacity() * 2 + 1);
      for (auto& a : actions) a();
    }
    QueuedAction moved = std::move(actions[0]);
    EXPECT_FALSE(actions[0]);
    moved();
    QueuedAction assigned;
    assigned = std::move(moved);
    assigned();
    // Still two owners, the test's and the action's: a move hands the capture on without copying
    // or leaking it.
    EXPECT_EQ(tracked.use_count(), 2);
  }
  // Two rounds, then one call each through moved and assigned.
  EXPECT_EQ(*tracked, 4);
  EXPECT_EQ(tracked.use_count(), 1);
  EXPECT_EQ(seen, "z5ftz5ft");
}

}  // namespace
