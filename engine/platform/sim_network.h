#pragma once
// What both simulated ad networks keep alike: the scripts by kind of ad, the record of calls
// and the initialised flag. `initialize(onComplete)` records "initialize" and answers on a later
// frame; each network adds its own ad units and their record lines.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/ad_script.h"

namespace eng::platform {

class SimNetwork {
public:
    void reset(); // scripts, record and state

    void initialize(std::function<void()> onComplete);
    bool initialized() const { return initialized_; }

    AdScript& script(AdKind kind) { return scripts_[size_t(kind)]; }
    const std::vector<std::string>& calls() const { return calls_; }
    void clearRecord() { calls_.clear(); }

protected:
    SimNetwork() = default;
    SimNetwork(const SimNetwork&) = delete;
    SimNetwork& operator=(const SimNetwork&) = delete;

    // By kind; the network's ad units read them and add to the record.
    std::array<AdScript, 3> scripts_{};
    std::vector<std::string> calls_;

private:
    bool initialized_ = false;
};

} // namespace eng::platform
