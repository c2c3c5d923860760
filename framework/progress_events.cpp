/*
 * Calls the installed counter directly, so Report returns only after it has finished.
 */
#include "framework/progress_events.h"

namespace ProgressEvents {

void Report(Milestone milestone) {
    if (counter) counter(milestone);
}

} // namespace ProgressEvents
