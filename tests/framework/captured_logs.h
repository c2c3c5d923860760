#pragma once
// Readings of the log lines a test's runner captured.
#include <string>

#include "engine/util/log.h"

namespace CapturedLogs {

// How many captured lines contain `part`.
inline int Lines(const std::string& part) {
    int n = 0;
    for (const auto& line : eng::log::captured())
        if (line.text.find(part) != std::string::npos) ++n;
    return n;
}

} // namespace CapturedLogs
