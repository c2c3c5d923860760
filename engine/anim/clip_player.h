#pragma once
// The plain clip player: named clips, one playing at a time, an optional default clip played
// on enable.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/system.h"
#include "engine/core/node.h"

namespace eng {

class ClipPlayer : public Component, public anim::detail::Animated {
    ENG_COMPONENT(ClipPlayer, "eng::ClipPlayer")
public:
    // A clip of the same name replaces the earlier one.
    void addClip(ClipPtr clip);
    bool has(std::string_view name) const;
    ClipPtr clip(std::string_view name) const;

    // Played from the start on each enable when set.
    std::string defaultClip;
    bool playOnEnable = true;
    float speed = 1;

    // Stops the others and starts at 0; an unknown name warns and changes nothing.
    bool play(std::string_view name);
    bool play() { return play(defaultClip); }
    void stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool isPlaying(std::string_view name) const { return playing_ && playing_->name == name; }
    float time() const { return float(time_); }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    std::unique_ptr<Component> cloneComponent() const override;
    void animate(float scaledDelta) override;

private:
    std::vector<ClipPtr> clips_;
    ClipPtr playing_;
    double time_ = 0;
    bool fresh_ = false;
};

} // namespace eng
