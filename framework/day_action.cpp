#include "framework/day_action.h"

#include "engine/storage/prefs.h"
#include "framework/cutils_prefs.h"

std::string DayAction::StorageKey() const { return "day_action_" + actionName; }

void DayAction::onStart() {
    const int32_t today = CUtils::TruncateToInt32(CUtils::GetCurrentTimeInDays());
    const int32_t last = eng::SecurePrefs::getInt(StorageKey(), -1);
    // 64-bit difference: a stored value near the 32-bit limits must not wrap around.
    if (int64_t(today) - int64_t(last) < int64_t(dayInterval)) return;
    eng::SecurePrefs::setInt(StorageKey(), today);
    if (onActionReached.count() > 0) onActionReached.invoke();
}
