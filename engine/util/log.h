#pragma once
// Engine log: three levels, an optional capture sink for tests, stderr otherwise.
// Preference values must never be passed to these functions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Info, Warning, Error };

struct Entry {
    Level level;
    std::string text;
    int64_t frame;
};

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

// Frame number stamped on captured entries; the frame loop keeps it current.
void setFrame(int64_t frame);

// Capture: while enabled, every entry is also kept in memory.
void startCapture();
void stopCapture();
const std::vector<Entry>& captured();
void clearCaptured();
bool capturedContains(std::string_view needle);

// Echo to stderr (on by default). Tests and the headless driver may silence it.
void setEcho(bool on);

} // namespace eng::log
