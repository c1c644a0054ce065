#pragma once

#include "engine/core/Event.h"

class Reward;

// The promotion codes' notification: a code's loot was given. The reward lives for the call only.
class RemoteRewardsEvents final {
 public:
  engine::Event<Reward*> RemoteRewardReceivedEvent;

  void OnRemoteRewardReceived(Reward* reward) { RemoteRewardReceivedEvent.Raise(reward); }
};
