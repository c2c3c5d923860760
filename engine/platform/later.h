#pragma once
// Service callbacks arrive on a later frame, in its platform phase, never inside the call that
// caused them. `later(n, fn)` runs fn in the platform phase `n` frames after the next one
// (n = 0: the next frame). Without a running engine nothing is run.
#include <functional>

namespace eng::platform {

void later(int frames, std::function<void()> fn);

} // namespace eng::platform
