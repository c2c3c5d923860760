/*
 * Keeps two independent slots per engine, each pairing a weakly held owner with a callback, and
 * serves both sets of public functions through the same set, clear and get helpers.
 */
#include "framework/video_reward_targets.h"

#include "framework/per_engine.h"

namespace {

struct Slot {
    eng::Ref<eng::Component> owner;
    VideoRewardTargets::Grant grant;
};

PerEngine<Slot> gFreeHint;
PerEngine<Slot> gSecondWave;

void set(PerEngine<Slot>& slot, eng::Component* owner, VideoRewardTargets::Grant grant) {
    Slot& s = slot.get();
    s.owner = owner;
    // A null owner empties the slot, so no callback is kept without an owner to bound it.
    s.grant = owner ? std::move(grant) : VideoRewardTargets::Grant{};
}

void clear(PerEngine<Slot>& slot, const eng::Component* owner) {
    Slot& s = slot.get();
    if (s.owner.get() == owner) s = Slot{};
}

VideoRewardTargets::Grant get(PerEngine<Slot>& slot) {
    Slot& s = slot.get();
    if (!s.owner.get()) return {};
    // Returned as a copy, so the callback may unregister or replace itself while it runs.
    return s.grant;
}

} // namespace

namespace VideoRewardTargets {

void RegisterFreeHint(eng::Component* owner, Grant grant) { set(gFreeHint, owner, std::move(grant)); }
void UnregisterFreeHint(const eng::Component* owner) { clear(gFreeHint, owner); }
Grant FreeHint() { return get(gFreeHint); }

void RegisterSecondWaveBox(eng::Component* owner, Grant grant) { set(gSecondWave, owner, std::move(grant)); }
void UnregisterSecondWaveBox(const eng::Component* owner) { clear(gSecondWave, owner); }
Grant SecondWaveBox() { return get(gSecondWave); }

} // namespace VideoRewardTargets
