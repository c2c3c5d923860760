/*
 * Adjusts scene nodes, graphics and labels through free functions that test their pointer before
 * using it. Single-axis and overloaded helpers funnel into one worker where they can: the axis
 * moves go through MoveLocalXYZ, the node form of LookAt2D through the point form, and
 * DeltaPercent through Delta. Scale and alpha changes read the whole value, replace one component
 * and write it back, so the other components survive.
 */
#include "framework/extensions.h"

#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "framework/number_texts.h"
#include "framework/wordgame_utils.h"

namespace {
// Callers dereference the pointer only after a true result. The operation name becomes the prefix
// of the warning, which is what tells one failed call from another in the log.
bool Present(const void* p, const char* operation) {
    if (p) return true;
    eng::log::warning(std::string(operation) + ": nothing to work on");
    return false;
}
} // namespace

namespace PluginExtension {

void SetX(eng::Node* e, float v) {
    if (Present(e, "PluginExtension.SetX")) e->setPositionX(v);
}
void SetY(eng::Node* e, float v) {
    if (Present(e, "PluginExtension.SetY")) e->setPositionY(v);
}
void SetZ(eng::Node* e, float v) {
    if (Present(e, "PluginExtension.SetZ")) e->setPositionZ(v);
}
void SetPosition2D(eng::Node* e, eng::Vector3 target) {
    if (!Present(e, "PluginExtension.SetPosition2D")) return;
    e->setPosition({target.x, target.y, e->position().z});
}

void SetLocalX(eng::Node* e, float v) {
    if (Present(e, "PluginExtension.SetLocalX")) e->setLocalPositionX(v);
}
void SetLocalY(eng::Node* e, float v) {
    if (Present(e, "PluginExtension.SetLocalY")) e->setLocalPositionY(v);
}
void SetLocalZ(eng::Node* e, float v) {
    if (Present(e, "PluginExtension.SetLocalZ")) e->setLocalPositionZ(v);
}
void MoveLocalX(eng::Node* e, float d) { MoveLocalXYZ(e, d, 0, 0); }
void MoveLocalY(eng::Node* e, float d) { MoveLocalXYZ(e, 0, d, 0); }
void MoveLocalZ(eng::Node* e, float d) { MoveLocalXYZ(e, 0, 0, d); }
// The offset is added to the local position, so it runs along the parent's axes and is not turned
// by the node's own rotation. The three single-axis moves share this check, and their warnings
// therefore read "MoveLocal".
void MoveLocalXYZ(eng::Node* e, float dx, float dy, float dz) {
    if (Present(e, "PluginExtension.MoveLocal")) e->setLocalPosition(e->localPosition() + eng::Vector3{dx, dy, dz});
}

void SetLocalScaleX(eng::Node* e, float v) {
    if (!Present(e, "PluginExtension.SetLocalScaleX")) return;
    eng::Vector3 s = e->localScale();
    s.x = v;
    e->setLocalScale(s);
}
void SetLocalScaleY(eng::Node* e, float v) {
    if (!Present(e, "PluginExtension.SetLocalScaleY")) return;
    eng::Vector3 s = e->localScale();
    s.y = v;
    e->setLocalScale(s);
}
void SetLocalScaleZ(eng::Node* e, float v) {
    if (!Present(e, "PluginExtension.SetLocalScaleZ")) return;
    eng::Vector3 s = e->localScale();
    s.z = v;
    e->setLocalScale(s);
}

void Times(int count, const std::function<void()>& action) {
    // The action runs synchronously, and an empty std::function throws at the first call, so it
    // matters only when count is above 0.
    for (int i = 0; i < count; ++i) action();
}

void SetColorAlpha(eng::ui::Graphic* graphic, float a) {
    if (!Present(graphic, "PluginExtension.SetColorAlpha")) return;
    eng::Color c = graphic->color();
    c.a = a;
    graphic->setColor(c);
}

void LookAt2D(eng::Node* e, eng::Vector3 target, float angle) {
    if (!Present(e, "PluginExtension.LookAt2D")) return;
    const eng::Vector3 at = e->position();
    // 57.29578 turns radians into degrees, and the 90 is taken off because atan2 measures from the
    // x axis. With angle 0, a target straight above gives 90 - 90 = 0 and one straight to the
    // right gives 0 - 90 = -90.
    const float z = std::atan2(target.y - at.y, target.x - at.x) * 57.29578f + angle - 90;
    e->setEulerAngles({0, 0, z});
}
void LookAt2D(eng::Node* e, const eng::Node* target, float angle) {
    // Only the target is tested here; the element is tested by the overload this calls.
    if (!Present(target, "PluginExtension.LookAt2D")) return;
    LookAt2D(e, target->position(), angle);
}

float Delta(float number, float delta) { return number + eng::Random::range(-delta, delta); }
// The percent is a fraction, not a number out of 100: number 200 with percent 0.1 draws from 180
// to 220.
float DeltaPercent(float number, float percent) { return Delta(number, number * percent); }

} // namespace PluginExtension

namespace Vector2Extension {
eng::Vector2 Rotate(eng::Vector2 v, float degrees) { return WordGame::Utilities::Rotate(v, degrees); }
} // namespace Vector2Extension

namespace CExtension {

void SetText(eng::Node* obj, const std::string& value) {
    if (Present(obj, "CExtension.SetText")) NumberTexts::SetText(obj, value);
}

void SetText(eng::ui::Text* objText, const std::string& value) {
    if (Present(objText, "CExtension.SetText")) objText->setText(value);
}

void SetTimeText(eng::ui::Text* text, std::string_view preFix, double time) {
    if (!Present(text, "CExtension.SetTimeText")) return;
    if (!std::isfinite(time)) {
        eng::log::warning("CExtension.SetTimeText: the time is not a finite number");
        return;
    }
    // A span keeps whole milliseconds; its components truncate towards zero.
    const long long ms = std::llround(time * 1000.0);
    const long long seconds = ms / 1000;
    // For 3725.5 seconds, ms is 3725500 and seconds 3725, giving 62 % 60 = 2 minutes and 5
    // seconds. Rounding happens at the millisecond, so 59.9996 becomes 60000 ms and shows as one
    // full minute.
    const int minutes = int((seconds / 60) % 60);
    const int secs = int(seconds % 60);
    text->setText(std::string(preFix) + NumberTexts::D2(minutes) + ":" + NumberTexts::D2(secs));
}

} // namespace CExtension
