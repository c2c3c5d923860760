/*
 * Keeps one process-wide log state that the functions here read or change. Messages go through
 * write, which stamps the current frame, then prints and stores the entry independently, so
 * capture works with echo off.
 */
#include "engine/util/log.h"

#include <cstdio>

namespace eng::log {
namespace {
struct State {
    bool capture = false;
    bool echo = true;
    int64_t frame = 0;
    std::vector<Entry> entries;
};
State& state() {
    // Built on first use, so logging works even from another file's static initialiser.
    static State s;
    return s;
}
const char* prefix(Level l) {
    switch (l) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    }
    return "?";
}
} // namespace

void write(Level level, std::string_view text) {
    State& s = state();
    Entry e{level, std::string(text), s.frame};
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", prefix(level), e.text.c_str());
    if (s.capture) s.entries.push_back(e);
}

void info(std::string_view text) { write(Level::Info, text); }
void warning(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }
void setFrame(int64_t frame) { state().frame = frame; }
void startCapture() { state().capture = true; }
void stopCapture() { state().capture = false; }
// A reference to the live list: later captured writes and clearCaptured change it, while
// stopCapture leaves it as it is.
const std::vector<Entry>& captured() { return state().entries; }
void clearCaptured() { state().entries.clear(); }
bool capturedContains(std::string_view needle) {
    for (auto& e : state().entries)
        if (e.text.find(needle) != std::string::npos) return true;
    return false;
}
void setEcho(bool on) { state().echo = on; }

} // namespace eng::log
