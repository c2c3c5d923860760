/*
 * Advances one named clip at a time and applies it to the component's node. play selects a clip
 * and rewinds; after that each animate call moves the time on, samples the clip, fires the events
 * in between, and drops the clip when a non-looping one reaches its end. Nodes keep the last
 * values written, since neither stop nor the end of a clip restores anything.
 */
#include "engine/anim/clip_player.h"

#include "engine/util/log.h"

namespace eng {

void ClipPlayer::addClip(ClipPtr c) {
    if (!c) return;
    for (auto& x : clips_)
        if (x->name == c->name) {
            // A running clip is held by playing_ as well, so replacing its entry here takes effect
            // only at the next play.
            x = std::move(c);
            return;
        }
    clips_.push_back(std::move(c));
}

bool ClipPlayer::has(std::string_view n) const { return clip(n) != nullptr; }

ClipPtr ClipPlayer::clip(std::string_view n) const {
    for (auto& c : clips_)
        if (c->name == n) return c;
    return nullptr;
}

bool ClipPlayer::play(std::string_view n) {
    ClipPtr c = clip(n);
    if (!c) {
        log::warning("ClipPlayer: no clip " + std::string(n) + " on " + (nodePtr() ? node().name() : std::string()));
        return false;
    }
    playing_ = std::move(c);
    time_ = 0;
    fresh_ = true;
    if (nodePtr()) anim::recordHistory(node(), anim::HistoryEntry::Kind::Clip, playing_->name);
    return true;
}

void ClipPlayer::stop() {
    playing_.reset();
    time_ = 0;
}

void ClipPlayer::onCreate() { anim::detail::registerAnimated(this); }

void ClipPlayer::onEnable() {
    if (playOnEnable && !defaultClip.empty()) play(defaultClip);
}

void ClipPlayer::onDisable() { stop(); }

// The clips themselves are shared, while the playback position is not copied, so a clone starts
// out idle.
std::unique_ptr<Component> ClipPlayer::cloneComponent() const {
    auto p = std::make_unique<ClipPlayer>();
    p->clips_ = clips_;
    p->defaultClip = defaultClip;
    p->playOnEnable = playOnEnable;
    p->speed = speed;
    return p;
}

// Example: speed 2, dt 0.25 and a clamped clip of length 0.5 move the time from 0 to 0.5, show the
// last frame, fire events up to 0.5 and finish, all in one call.
void ClipPlayer::animate(float dt) {
    if (!playing_) return;
    ClipPtr c = playing_; // an event may start another clip
    const double from = time_;
    time_ += double(dt) * speed;
    const bool includeStart = fresh_;
    // Cleared before any event runs, because an event that calls play sets it again for the new
    // clip.
    fresh_ = false;
    c->sample(node(), c->localTime(time_));
    // Sampling may have switched off this very node or component, and then the events must not
    // fire.
    if (isActiveAndEnabled() && playing_ == c) c->fireEvents(node(), from, time_, includeStart);
    // A clamped clip ends once its last frame has been shown.
    if (playing_ == c && !c->loop && time_ >= c->length) playing_.reset();
}

} // namespace eng
