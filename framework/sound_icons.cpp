#include "framework/sound_icons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/sprite_resources.h"
#include "engine/storage/resources.h"
#include "framework/painter.h"
#include "framework/theme.h"

namespace SoundIcons {

namespace {

using namespace Paint;

constexpr int kSize = 128;
constexpr float kStroke = 7;

// The speaker: a box with a cone opening to the right, on the left half of the picture.
float speaker(float x, float y) {
    const float cy = kSize / 2.f;
    const float box = sdBox(x, y, 30, cy, 12, 16, 3);
    // The cone: between x 38 and 64, its half height growing from 16 to 38.
    const float t = std::clamp((x - 38) / 26.f, 0.f, 1.f);
    const float half = 16 + 22 * t;
    const float cone = std::max({38 - x, x - 64, std::fabs(y - cy) - half});
    return std::min(box, cone);
}

// A ring of radius r around the cone's mouth, kept to the right of it.
float wave(float x, float y, float r) {
    const float ring = std::fabs(sdCircle(x, y, 58, kSize / 2.f, r)) - kStroke / 2;
    const float rightOfMouth = 72 - x;
    const float slope = std::fabs(y - kSize / 2.f) - (x - 58) * 1.1f; // a wedge opening right
    return std::max({ring, rightOfMouth, slope});
}

void paintOn(Painter& p) {
    p.fill(speaker, Theme::kTextOnColour);
    p.fill([](float x, float y) { return std::min(wave(x, y, 24), wave(x, y, 44)); }, Theme::kTextOnColour);
}

void paintOff(Painter& p) {
    p.fill(speaker, Theme::kTextOnColour);
    const float cx = 94, cy = kSize / 2.f, h = 15;
    p.fill(
        [=](float x, float y) {
            return std::min(sdSegment(x, y, cx - h, cy - h, cx + h, cy + h, kStroke / 2),
                            sdSegment(x, y, cx - h, cy + h, cx + h, cy - h, kStroke / 2));
        },
        Theme::kTextOnColour);
}

} // namespace

eng::SpritePtr Load(std::string_view name) {
    if (name != kOn && name != kOff) return nullptr;
    if (eng::Resources::resolve(name, "png"))
        if (eng::SpritePtr s = eng::SpriteResources::loadSprite(name)) return s;
    static Paint::SpriteCache cache;
    return cache.get(std::string(name), kSize, kSize, name == kOn ? paintOn : paintOff);
}

} // namespace SoundIcons
