#include "engine/util/log.h"

#include <cstdio>
#include <map>

namespace eng::log {
namespace {
struct State {
    bool capture = false;
    bool echo = true;
    int64_t frame = 0;
    std::vector<Entry> entries;
    std::map<int, Sink> sinks;
    int nextSink = 1;
};
State& state() {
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
    if (!s.sinks.empty()) {
        auto copy = s.sinks; // a sink may remove itself
        for (auto& [id, sink] : copy) sink(e);
    }
}

void info(std::string_view text) { write(Level::Info, text); }
void warning(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }
void setFrame(int64_t frame) { state().frame = frame; }
void startCapture() { state().capture = true; }
void stopCapture() { state().capture = false; }
const std::vector<Entry>& captured() { return state().entries; }
void clearCaptured() { state().entries.clear(); }
bool capturedContains(std::string_view needle) {
    for (auto& e : state().entries)
        if (e.text.find(needle) != std::string::npos) return true;
    return false;
}
void setEcho(bool on) { state().echo = on; }
int addSink(Sink sink) {
    State& s = state();
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}
void removeSink(int id) { state().sinks.erase(id); }

} // namespace eng::log
