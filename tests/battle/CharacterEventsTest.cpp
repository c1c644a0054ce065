// The figure hub: its seventeen notifications, each raise forwarding its arguments, and the
// engine's rules for a raise that changes the subscriber list.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "battle/CharacterEvents.h"
#include "engine/core/Event.h"

namespace {

using engine::Event;
using engine::Vec3;

// The notifications and their argument types, in declaration order.
static_assert(std::is_same_v<decltype(CharacterEvents::DamagedEvent),
                             Event<Character*, Character*, WeaponData*, int>>);
// is_same_v compares the complete Event type, so a changed, added or reordered argument stops the
// build here instead of surfacing in a listener.
static_assert(
    std::is_same_v<decltype(CharacterEvents::AttackThrownEvent), Event<Character*, Character*>>);
static_assert(
    std::is_same_v<decltype(CharacterEvents::UnpetrificationStartedEvent), Event<Character*>>);
// The start of petrification carries two figures, while its end and the start of the reverse carry
// one. A listener for the latter two cannot learn from the arguments who caused it.
static_assert(std::is_same_v<decltype(CharacterEvents::PetrificationStartedEvent),
                             Event<Character*, Character*>>);
static_assert(
    std::is_same_v<decltype(CharacterEvents::PetrificationEndedEvent), Event<Character*>>);
static_assert(std::is_same_v<decltype(CharacterEvents::HealedEvent), Event<Character*, int>>);
static_assert(std::is_same_v<decltype(CharacterEvents::ScaleToDeadEvent), Event<Character*>>);
static_assert(
    std::is_same_v<decltype(CharacterEvents::AttackMovementStartedEvent), Event<Character*>>);
static_assert(
    std::is_same_v<decltype(CharacterEvents::WeaponChangedEvent), Event<Character*, WeaponData*>>);
static_assert(std::is_same_v<decltype(CharacterEvents::WaitingToAttackEvent), Event<Character*>>);
// An empty argument list is part of the contract as well: these three tell listeners that
// something happened, not to whom.
static_assert(std::is_same_v<decltype(CharacterEvents::TargetReachedEvent), Event<>>);
static_assert(std::is_same_v<decltype(CharacterEvents::FirebreathEvent), Event<>>);
static_assert(std::is_same_v<decltype(CharacterEvents::SippedEvent), Event<>>);
// The two Vec3 arguments have the same type, so this check cannot notice them being swapped; the
// raise with distinct coordinates below does.
static_assert(std::is_same_v<decltype(CharacterEvents::ProjectileLandedEvent),
                             Event<Vec3, Vec3, WeaponData*, float>>);
static_assert(std::is_same_v<decltype(CharacterEvents::DivedInEvent), Event<Character*>>);
static_assert(std::is_same_v<decltype(CharacterEvents::DivedOutEvent), Event<Character*>>);
static_assert(
    std::is_same_v<decltype(CharacterEvents::DodgedEvent), Event<Character*, Character*, Vec3>>);

// Stand-ins: the hub only passes the pointers on.
Character* const kA = reinterpret_cast<Character*>(0x10);
// The pointers differ so that exchanged arguments show up in the text. They point at no real
// object and must never be dereferenced, which holds for any listener added here.
Character* const kB = reinterpret_cast<Character*>(0x20);
WeaponData* const kW = reinterpret_cast<WeaponData*>(0x30);

// Every listener writes its own word followed by its arguments, and one comparison of the whole
// list covers routing, argument order and the number of raises. A raise wired to the wrong
// notification shows up as a wrong word, a forgotten one as a missing entry.
TEST(CharacterEvents, EveryRaiseReachesItsOwnNotificationWithItsArguments) {
  CharacterEvents hub;
  std::vector<std::string> heard;
  // Any pointer other than the two known ones, null included, prints as a question mark and so
  // fails the comparison.
  auto who = [](const Character* c) { return c == kA ? "A" : c == kB ? "B" : "?"; };
  hub.DamagedEvent.Add([&](Character* a, Character* d, WeaponData* w, int n) {
    heard.push_back(std::string("damaged ") + who(a) + who(d) + (w == kW ? "W" : "-") +
                    std::to_string(n));
  });
  hub.AttackThrownEvent.Add([&](Character* a, Character* d) {
    heard.push_back(std::string("thrown ") + who(a) + who(d));
  });
  hub.UnpetrificationStartedEvent.Add(
      [&](Character* c) { heard.push_back(std::string("unpetrify ") + who(c)); });
  hub.PetrificationStartedEvent.Add([&](Character* a, Character* d) {
    heard.push_back(std::string("petrify ") + who(a) + who(d));
  });
  hub.PetrificationEndedEvent.Add(
      [&](Character* c) { heard.push_back(std::string("petrified ") + who(c)); });
  hub.HealedEvent.Add([&](Character* c, int n) {
    heard.push_back(std::string("healed ") + who(c) + std::to_string(n));
  });
  hub.ScaleToDeadEvent.Add([&](Character* c) { heard.push_back(std::string("shrunk ") + who(c)); });
  hub.AttackMovementStartedEvent.Add(
      [&](Character* c) { heard.push_back(std::string("jump ") + who(c)); });
  hub.WeaponChangedEvent.Add([&](Character* c, WeaponData* w) {
    heard.push_back(std::string("weapon ") + who(c) + (w == kW ? "W" : "-"));
  });
  hub.WaitingToAttackEvent.Add(
      [&](Character* c) { heard.push_back(std::string("waiting ") + who(c)); });
  hub.TargetReachedEvent.Add([&] { heard.push_back("reached"); });
  hub.FirebreathEvent.Add([&] { heard.push_back("fire"); });
  hub.SippedEvent.Add([&] { heard.push_back("sipped"); });
  // Only from.x, to.y and ten times t are printed, which turns (1, 0, 0), (0, 2, 0) and 0.2 into
  // "landed 12W2". With the two points swapped it would read "landed 00W2".
  hub.ProjectileLandedEvent.Add([&](Vec3 from, Vec3 to, WeaponData* w, float t) {
    heard.push_back("landed " + std::to_string(static_cast<int>(from.x)) +
                    std::to_string(static_cast<int>(to.y)) + (w == kW ? "W" : "-") +
                    std::to_string(static_cast<int>(t * 10)));
  });
  hub.DivedInEvent.Add([&](Character* c) { heard.push_back(std::string("in ") + who(c)); });
  hub.DivedOutEvent.Add([&](Character* c) { heard.push_back(std::string("out ") + who(c)); });
  // Just z of the mark is printed; the raise below sets z to 3 and leaves x and y at 0, so picking
  // up another component would give 0.
  hub.DodgedEvent.Add([&](Character* a, Character* d, Vec3 mark) {
    heard.push_back(std::string("dodged ") + who(a) + who(d) +
                    std::to_string(static_cast<int>(mark.z)));
  });

  // The order of the two figures varies between raises, A then B here and B then A in the next, so
  // a fixed or swapped order cannot pass everywhere.
  hub.OnDamaged(kA, kB, kW, 7);
  hub.OnAttackThrown(kB, kA);
  hub.OnUnpetrificationStarted(kA);
  hub.OnPetrificationStarted(kB, kA);
  hub.OnPetrificationEnded(kB);
  hub.OnHealed(kA, 10);
  hub.OnScaleToDead(kB);
  hub.OnAttackMovementStarted(kA);
  hub.OnWeaponChanged(kA, kW);
  hub.OnWaitingToAttack(kB);
  hub.OnTargetReached();
  hub.OnFirebreath();
  hub.OnSipped();
  hub.OnProjectileLanded({1, 0, 0}, {0, 2, 0}, kW, 0.2f);
  hub.OnDivedIn(kB);
  hub.OnDivedOut(kB);
  hub.OnDodged(kA, kB, {0, 0, 3});
  // The entries follow the order of the raises above. A new notification needs a listener, a raise
  // and an entry at the same place in this list.
  const std::vector<std::string> want = {
      "damaged ABW7", "thrown BA",   "unpetrify A", "petrify BA", "petrified B", "healed A10",
      "shrunk B",     "jump A",      "weapon AW",   "waiting B",  "reached",     "fire",
      "sipped",       "landed 12W2", "in B",        "out B",      "dodged AB3"};
  EXPECT_EQ(heard, want);
}

// A raise works through the listeners that were present when it began, and a removal counts from
// the next raise on. The first raise therefore gives "first" and "later", the second only "first".
// A listener must be prepared for one more call after it was removed in mid-raise.
TEST(CharacterEvents, AListenerLeavingDuringARaiseIsStillCalledInThatRaise) {
  CharacterEvents hub;
  std::vector<std::string> calls;
  // The token is declared ahead of both listeners because the first one captures it by reference,
  // while its value exists only after the second Add. No raise may come before that.
  engine::EventToken later;
  hub.DamagedEvent.Add([&](Character*, Character*, WeaponData*, int) {
    calls.push_back("first");
    // The second raise runs this line again with a token that is already gone; the expected list
    // shows that this disturbs nothing.
    hub.DamagedEvent.Remove(later);
  });
  later = hub.DamagedEvent.Add(
      [&](Character*, Character*, WeaponData*, int) { calls.push_back("later"); });
  hub.OnDamaged(nullptr, kA, nullptr, 1);
  hub.OnDamaged(nullptr, kA, nullptr, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "later", "first"}));
}

}  // namespace
