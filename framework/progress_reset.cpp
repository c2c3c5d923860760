/*
 * Holds one reset target in a weak slot that the free functions read and write.
 */
#include "framework/progress_reset.h"

#include "engine/storage/files.h"
#include "framework/service_slot.h"

namespace {
ServiceSlot<ProgressResetTarget> gTarget;
} // namespace

namespace ProgressReset {

void Register(eng::Component* owner, ProgressResetTarget* target) { gTarget.set(owner, target); }
void Unregister(const ProgressResetTarget* target) { gTarget.clear(target); }
ProgressResetTarget* Current() { return gTarget.get(); }

std::string SaveFilePath() {
    // The slot is read on each call, so the path follows whichever target is registered then.
    if (ProgressResetTarget* t = Current()) return t->SaveFilePath();
    return eng::files::join(eng::files::privatePath(), std::string(kDefaultSaveFileName) + ".json");
}

} // namespace ProgressReset
