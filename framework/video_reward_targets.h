#pragma once
// Two rewards that the ad layer pays itself when a rewarded video was watched to its end, because
// the screen that asked for them does not poll its placement flag:
//  - the free letter of the word game's picture-answer level ("fromGame");
//  - one more round of the level-complete popup's gift boxes ("fromBoxGame").
// The mode that can take a reward registers it while it can (`Register*` with the component
// whose lifetime bounds it); the ad layer asks for the target when the reward arrives. The slot
// holds the owner weakly, so a target that is gone, or one from an earlier engine, reads as
// absent and the reward is skipped; no mode ever sees the ad layer, and the ad layer no mode.
// Registration is last-wins; clearing with an owner that was already replaced does nothing.
#include <functional>

#include "engine/core/node.h"

namespace VideoRewardTargets {

using Grant = std::function<void()>;

void RegisterFreeHint(eng::Component* owner, Grant grant);
void UnregisterFreeHint(const eng::Component* owner);
// The running picture-answer level's free letter; empty when none is registered or its owner
// is gone.
Grant FreeHint();

void RegisterSecondWaveBox(eng::Component* owner, Grant grant);
void UnregisterSecondWaveBox(const eng::Component* owner);
Grant SecondWaveBox();

} // namespace VideoRewardTargets
