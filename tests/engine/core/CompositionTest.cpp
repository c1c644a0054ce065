/*
 * Runs named build steps in the order handed to Run, whatever order they were registered in, and
 * raises StepStarted and StepFinished around each run of a step. The tests take the Composition
 * from an Engine through Service, register lambdas that write into locals, and then pass Run a
 * list of names. A list that holds an unregistered name throws before its first step, and the
 * first registration of a name wins.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Composition.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(Composition, RunsTheOrderNotTheRegistrationOrderAndReportsEachStep) {
  Engine engine;
  Composition& steps = engine.Service<Composition>();
  std::vector<std::string> ran;
  steps.Register("b", [&] { ran.push_back("b"); });
  steps.Register("a", [&] { ran.push_back("a"); });
  std::vector<std::string> seen;
  steps.StepStarted.Add([&](std::string_view s) { seen.push_back("start " + std::string(s)); });
  steps.StepFinished.Add([&](std::string_view s) { seen.push_back("end " + std::string(s)); });

  // A name may come up again: "a" runs twice, so three runs with two events each give the six
  // entries in seen.
  constexpr std::string_view order[] = {"a", "b", "a"};
  steps.Run("root", order);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(seen.front(), "start a");
  EXPECT_EQ(seen[1], "end a");
  EXPECT_EQ(seen.size(), 6u);
}

TEST(Composition, AnOrderWithStepsNobodyOwnsRunsNothingAndNamesThem) {
  Engine engine;
  ScopedLogCapture log;
  Composition& steps = engine.Service<Composition>();
  int ran = 0;
  // "Events" has an owner and stands first in the order, so ran staying 0 shows that the names are
  // checked before the first step runs.
  steps.Register("Events", [&] { ++ran; });
  constexpr std::string_view order[] = {"Events", "Player", "Music"};
  EXPECT_THROW(steps.Run("App", order), std::logic_error);
  EXPECT_EQ(ran, 0) << "nothing of a broken order runs";
  EXPECT_TRUE(
      log->Contains("Failed to build 'App': no layer registered the step 'Player', 'Music'"));
}

TEST(Composition, AStepHasOneOwner) {
  Engine engine;
  ScopedLogCapture log;
  Composition& steps = engine.Service<Composition>();
  std::string owner;
  steps.Register("Player", [&] { owner = "progression"; });
  // The refusal is logged, not thrown, and the first lambda stays in place.
  steps.Register("Player", [&] { owner = "screens"; });
  EXPECT_TRUE(log->Contains("Failed to register the step 'Player': it has an owner already"));
  constexpr std::string_view order[] = {"Player"};
  steps.Run("App", order);
  EXPECT_EQ(owner, "progression");
}

TEST(Composition, EachEngineHasItsOwnSteps) {
  {
    Engine first;
    first.Service<Composition>().Register("x", [] {});
  }
  // The first engine is gone by now; steps kept in state shared between engines would still show
  // "x" here.
  Engine second;
  EXPECT_FALSE(Composition::Get().Has("x"));
}

}  // namespace
}  // namespace engine
