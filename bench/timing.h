#pragma once
// Wall time of a piece of work, averaged over repetitions, for the benchmarks' own ratios.
#include <chrono>
#include <functional>

namespace bench {

inline double SecondsOf(const std::function<void()>& fn, int reps) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

} // namespace bench
