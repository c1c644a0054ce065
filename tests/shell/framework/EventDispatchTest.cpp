// The keyed callback registry and its dispatcher, above all their re-entrancy promises.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/framework/SEventDispatch.h"
#include "shell/framework/SLockList.h"

namespace {

using Fn = std::function<void()>;
using List = SLockList<int, Fn>;

void Invoke(const Fn& f) { f(); }

// Owners are any addresses.
struct Owners {
  int a, b, c, d, e;
};

enum class Kind { Open = 0, Close = 1, Resize = 5 };

class Dispatch final : public SEventDispatch<Kind> {
 public:
  void OnOpen(const void* owner, Fn fn) { Add(owner, Kind::Open, std::move(fn)); }
};

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

// Both ways a kind is raised: Call and a walk of the enumeration.
enum class Raise { Call, Walk };
void RaiseKind(List& list, int kind, Raise how) {
  if (how == Raise::Call) {
    list.Call(kind, Invoke);
  } else {
    for (const Fn& f : list[kind]) f();
  }
}

}  // namespace

TEST(SLockList, RaisingAKindNeverRegisteredCallsNothingAndMakesNoChain) {
  List list;
  list.Call(3, Invoke);
  int walked = 0;
  for (const Fn& f : list[3]) {
    (void)f;
    ++walked;
  }
  EXPECT_EQ(0, walked);
  EXPECT_EQ(0u, list.chainCount());
  list.Call(-1, Invoke);
  list.Add(nullptr, -2, [] {});
  EXPECT_EQ(0u, list.chainCount()) << "negative kinds neither register nor raise";
}

TEST(SLockList, RegisteringKindFiveFirstMakesSixChains) {
  Dispatch d;
  Owners o{};
  d.Add(&o.a, Kind::Resize, [] {});
  EXPECT_EQ(6u, d.items.chainCount());
  EXPECT_EQ(1u, d.items.Count(Kind::Resize));
  EXPECT_EQ(0u, d.items.Count(Kind::Open));
}

TEST(SLockList, RemovalAndAdditionWhileRaising) {
  for (Raise how : {Raise::Call, Raise::Walk}) {
    const char* way = how == Raise::Call ? "Call" : "walk";
    Owners o{};
    {
      // A removes owner B while the chain is raised: B is not called, now or later.
      List list;
      std::vector<std::string> log;
      list.Add(&o.a, 0, [&] {
        log.push_back("A");
        list.Remove(&o.b);
      });
      list.Add(&o.b, 0, [&] { log.push_back("B"); });
      RaiseKind(list, 0, how);
      RaiseKind(list, 0, how);
      EXPECT_EQ("A A", Joined(log)) << way;
    }
    {
      // A (the first of A, B, C) adds D: D lands behind nodes still to be visited and is
      // called in the same raising.
      List list;
      std::vector<std::string> log;
      bool added = false;
      list.Add(&o.a, 0, [&] {
        log.push_back("A");
        if (!added) list.Add(&o.d, 0, [&] { log.push_back("D"); });
        added = true;
      });
      list.Add(&o.b, 0, [&] { log.push_back("B"); });
      list.Add(&o.c, 0, [&] { log.push_back("C"); });
      RaiseKind(list, 0, how);
      EXPECT_EQ("A B C D", Joined(log)) << way;
    }
    {
      // C, the last of the chain, adds E: E is called from the next raising on.
      List list;
      std::vector<std::string> log;
      bool added = false;
      list.Add(&o.a, 0, [&] { log.push_back("A"); });
      list.Add(&o.c, 0, [&] {
        log.push_back("C");
        if (!added) list.Add(&o.e, 0, [&] { log.push_back("E"); });
        added = true;
      });
      RaiseKind(list, 0, how);
      EXPECT_EQ("A C", Joined(log)) << way;
      log.clear();
      RaiseKind(list, 0, how);
      EXPECT_EQ("A C E", Joined(log)) << way;
    }
    {
      // A callback that removes its own owner runs to its end; its owner's other kinds go too.
      List list;
      std::vector<std::string> log;
      list.Add(&o.a, 0, [&, tail = std::string("A end")] {
        list.Remove(&o.a);
        log.push_back(tail);  // the capture still lives
      });
      list.Add(&o.a, 1, [&] { log.push_back("A1"); });
      list.Add(&o.b, 0, [&] { log.push_back("B"); });
      RaiseKind(list, 0, how);
      RaiseKind(list, 0, how);
      RaiseKind(list, 1, how);
      EXPECT_EQ("A end B B", Joined(log)) << way;
      EXPECT_FALSE(list.HasOwner(&o.a));
    }
  }
}

TEST(SLockList, RemovingAnUnknownOwnerOrTwiceDoesNothing) {
  List list;
  Owners o{};
  std::vector<std::string> log;
  list.Add(&o.a, 0, [&] { log.push_back("A"); });
  list.Add(&o.a, 0, [&] { log.push_back("A again"); });  // twice is twice
  list.Remove(&o.c);
  list.Call(0, Invoke);
  list.Remove(&o.a);
  list.Remove(&o.a);
  list.Call(0, Invoke);
  EXPECT_EQ("A A again", Joined(log));
  EXPECT_EQ(0u, list.Count(0));
}

TEST(SLockList, ABusyCallIsPostponedUntilTheRaisingEnds) {
  List list;
  Owners o{};
  std::vector<std::string> log;
  int round = 0;
  list.Add(&o.a, 0, [&] {
    log.push_back("A" + std::to_string(++round));
    if (round == 1) {
      list.Call(0, Invoke);
      log.push_back("postponed " + std::to_string(list.postponedCount()));
    }
  });
  list.Add(&o.b, 0, [&] { log.push_back("B"); });
  list.Call(0, Invoke);
  EXPECT_EQ("A1 postponed 1 B A2 B", Joined(log));
  EXPECT_EQ(0u, list.postponedCount());
  EXPECT_FALSE(list.IsLocked(0));
}

TEST(SLockList, AfterAThrowingCallbackTheNextCallRunsAtOnce) {
  for (Raise how : {Raise::Call, Raise::Walk}) {
    List list;
    Owners o{};
    std::vector<std::string> log;
    bool thrown = false;
    list.Add(&o.a, 0, [&] { log.push_back("A"); });
    list.Add(&o.b, 0, [&] {
      if (!thrown) {
        thrown = true;
        throw std::runtime_error("boom");
      }
      log.push_back("B");
    });
    EXPECT_THROW(RaiseKind(list, 0, how), std::runtime_error);
    EXPECT_FALSE(list.IsLocked(0)) << "unlocked on the way out";
    log.clear();
    list.Call(0, Invoke);
    EXPECT_EQ("A B", Joined(log)) << "run at once, not postponed";
    EXPECT_EQ(0u, list.postponedCount());
  }
}

TEST(SLockList, ANestedRaiseKeepsTheOuterWalkLocked) {
  List list;
  Owners o{};
  std::vector<std::string> log;
  bool nested = false;
  list.Add(&o.a, 0, [&] {
    log.push_back("A");
    if (nested) return;
    nested = true;
    log.push_back("[");
    for (const Fn& f : list[0]) f();  // a raise inside the raise, walked through
    log.push_back("]");
    // The inner walk is over, the outer one is not: this must wait for it.
    list.Call(0, Invoke);
    log.push_back(list.IsLocked(0) ? "still locked" : "unlocked");
  });
  list.Add(&o.b, 0, [&] { log.push_back("B"); });
  list.Call(0, Invoke);
  EXPECT_EQ("A [ A B ] still locked B A B", Joined(log));
}

TEST(SLockList, APostponedRaiseOfAnotherKindWaitsForItsOwnChain) {
  // A raising of kind 0 runs kind 1, whose callback raises 0 again: that one waits for the
  // outer raising of 0 to end, though kind 1's walk ended before.
  List list;
  Owners o{};
  std::vector<std::string> log;
  int zero = 0;
  list.Add(&o.a, 0, [&] {
    log.push_back("zero" + std::to_string(++zero));
    if (zero == 1) list.Call(1, Invoke);
    if (zero == 1) log.push_back("after one");
  });
  list.Add(&o.b, 1, [&] {
    log.push_back("one");
    list.Call(0, Invoke);
  });
  list.Call(0, Invoke);
  EXPECT_EQ("zero1 one after one zero2", Joined(log));
}

TEST(SEventDispatch, EmitsInRegistrationOrderAndRemovesByOwner) {
  Dispatch d;
  Owners o{};
  std::vector<std::string> log;
  d.OnOpen(&o.a, [&] { log.push_back("a"); });
  d.OnOpen(&o.b, [&] { log.push_back("b"); });
  d.Add(&o.a, Kind::Close, [&] { log.push_back("a close"); });
  d.EmitEvent(Kind::Open);
  d.EmitEvent(Kind::Close);
  ISRemoveAbleContainer& container = d;
  container.Remove(&o.a);
  d.EmitEvent(Kind::Open);
  d.EmitEvent(Kind::Close);
  d.EmitEvent(Kind::Resize);
  EXPECT_EQ("a b a close b", Joined(log));
}
